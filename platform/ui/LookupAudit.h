// Record of every widget lookup: kind, name, scope, hit or miss and the
// caller's tag. Tests read it to fail on misses they did not expect; the app
// can dump it to find names a scene lacks. Main thread only.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace plat {

struct LookupRecord {
    std::string stKind;    // "label", "button", ... (Ui_KindName)
    std::string stName;    // full widget name looked for
    std::string stScope;   // where it was looked for: "row IT_..", "panel IT_..", "all"
    std::string stCaller;  // the caller's tag ("" when none was given)
    bool bHit = false;
};

class LookupAudit {
public:
    static LookupAudit& Instance();

    void Record(LookupRecord rec);
    // The newest records, at most Get_Limit() of them (oldest dropped first).
    const std::deque<LookupRecord>& Records() const { return _Records; }
    std::vector<LookupRecord> Misses() const;
    void Clear() {
        _Records.clear();
        _iTotal = _iMissTotal = 0;
    }
    // Lookups and misses since the last Clear, dropped records included.
    size_t Total() const { return _iTotal; }
    size_t Miss_Total() const { return _iMissTotal; }
    // Bounds the memory of long runs; at least 1.
    void Set_Limit(size_t n) { _iLimit = n ? n : 1; }
    size_t Get_Limit() const { return _iLimit; }

    // Recording is on by default (tests rely on it); the client executable
    // switches it off unless asked, as a long run would keep every record.
    void Set_Enabled(bool b) { _bEnabled = b; }
    bool Is_Enabled() const { return _bEnabled; }

    // Optional observer, called for every record (after it is stored).
    std::function<void(const LookupRecord&)> OnRecord;

private:
    std::deque<LookupRecord> _Records;
    size_t _iLimit = 100000;
    size_t _iTotal = 0, _iMissTotal = 0;
    bool _bEnabled = true;
};

// Up to `count` names of `names` closest to `name` by edit distance, nearest
// first (ties keep the order of `names`).
std::vector<std::string> Nearest_Names(const std::string& name, const std::vector<std::string>& names,
                                       size_t count = 3);

}  // namespace plat
