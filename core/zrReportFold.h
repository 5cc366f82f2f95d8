// Folds repeated error lines of one kind (a message type nobody takes): the
// first of a kind goes out at once; later ones within the next minute are
// only counted, and when that minute is over one line carries their count
// and the last one's text, and the next minute counts again. A kind quiet
// for a whole minute is forgotten, so its next line goes out at once. At
// most one line per kind a minute; the table holds only kinds seen in the
// last minute. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class zrReportFold {
public:
    static constexpr int64_t WINDOW_SEC = 60;
    using Emit = std::function<void(const std::string& line)>;

    // One line of kind iKey at second iNow: emitted now, or counted.
    void Add(uint32_t iKey, int64_t iNow, std::string line, const Emit& emit);
    // Emits the counts of the kinds whose minute is over (every frame).
    void Flush(int64_t iNow, const Emit& emit);

private:
    struct Entry {
        int64_t iStart = 0;  // second the kind's last line went out
        int64_t iCount = 0;  // lines counted since
        std::string stLast;  // the last counted one
    };
    // Ends the minute of e: true when e stays (it emitted its count).
    static bool _Close(Entry& e, int64_t iNow, const Emit& emit);

    std::map<uint32_t, Entry> _Kinds;  // by key, so a flush emits in a fixed order
    int64_t _iNextDue = INT64_MAX;     // earliest end of a minute in the table
};
