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
    std::string kind;    // "label", "button", ... (uiKindName)
    std::string name;    // full widget name looked for
    std::string scope;   // where it was looked for: "row IT_..", "panel IT_..", "all"
    std::string caller;  // the caller's tag ("" when none was given)
    bool hit = false;
};

class LookupAudit {
public:
    static LookupAudit& Instance();

    void Record(LookupRecord rec);
    // The newest records, at most getLimit() of them (oldest dropped first).
    const std::deque<LookupRecord>& Records() const { return _Records; }
    std::vector<LookupRecord> Misses() const;
    void Clear() {
        _Records.clear();
        total_ = missTotal_ = 0;
    }
    // Lookups and misses since the last Clear, dropped records included.
    size_t Total() const { return total_; }
    size_t missTotal() const { return missTotal_; }
    // Bounds the memory of long runs; at least 1.
    void setLimit(size_t n) { limit_ = n ? n : 1; }
    size_t getLimit() const { return limit_; }

    // Recording is on by default (tests rely on it); the client executable
    // switches it off unless asked, as a long run would keep every record.
    void setEnabled(bool b) { enabled_ = b; }
    bool isEnabled() const { return enabled_; }

    // Optional observer, called for every record (after it is stored).
    std::function<void(const LookupRecord&)> OnRecord;

private:
    std::deque<LookupRecord> _Records;
    size_t limit_ = 100000;
    size_t total_ = 0, missTotal_ = 0;
    bool enabled_ = true;
};

// Up to `count` names of `names` closest to `name` by edit distance, nearest
// first (ties keep the order of `names`).
std::vector<std::string> nearestNames(const std::string& name, const std::vector<std::string>& names,
                                      size_t count = 3);

}  // namespace plat
