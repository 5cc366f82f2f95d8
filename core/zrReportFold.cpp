/*
 * Limits repeated lines by keeping one window per key. Add emits or counts a line, Flush ends the
 * windows that have run out, and both use _Close, whose false return means nothing was counted and
 * the entry can be erased.
 */
#include "core/zrReportFold.h"

#include <algorithm>
#include <string>

bool zrReportFold::_Close(Entry& e, int64_t iNow, const Emit& emit) {
    if (e.iCount == 0) return false;
    emit(e.stLast + " count=" + std::to_string(e.iCount));
    e.iStart = iNow;
    e.iCount = 0;
    e.stLast.clear();
    return true;
}

void zrReportFold::Add(uint32_t iKey, int64_t iNow, std::string line, const Emit& emit) {
    auto it = _Kinds.find(iKey);
    // With a line at second 0, two more by second 20 and no Flush since, a line at 65 first emits
    // count=2, then is counted as 1 in the window starting at 65.
    if (it != _Kinds.end() && iNow >= it->second.iStart + WINDOW_SEC && !_Close(it->second, iNow, emit)) {
        _Kinds.erase(it);
        it = _Kinds.end();
    }
    if (it == _Kinds.end()) {
        emit(line);
        _Kinds.emplace(iKey, Entry{iNow, 0, {}});
        _iNextDue = std::min(_iNextDue, iNow + WINDOW_SEC);
        return;
    }
    ++it->second.iCount;
    it->second.stLast = std::move(line);
    _iNextDue = std::min(_iNextDue, it->second.iStart + WINDOW_SEC);
}

void zrReportFold::Flush(int64_t iNow, const Emit& emit) {
    if (iNow < _iNextDue) return;
    // Rebuilt below from the entries that stay; the early return above needs it to be no later
    // than the earliest window end.
    _iNextDue = INT64_MAX;
    for (auto it = _Kinds.begin(); it != _Kinds.end();) {
        Entry& e = it->second;
        if (iNow >= e.iStart + WINDOW_SEC && !_Close(e, iNow, emit)) {
            it = _Kinds.erase(it);
            continue;
        }
        _iNextDue = std::min(_iNextDue, e.iStart + WINDOW_SEC);
        ++it;
    }
}
