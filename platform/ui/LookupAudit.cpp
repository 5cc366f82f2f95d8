/*
 * Keeps a bounded log of widget lookups with running totals, and suggests names close to one that
 * was not found. Record is the way in: it counts, drops the oldest records to make room, stores
 * the new one and then tells the observer. The totals therefore go on growing when records are
 * dropped, while Misses sees just the records still held.
 */
#include "platform/ui/LookupAudit.h"

#include <algorithm>

namespace plat {

LookupAudit& LookupAudit::Instance() {
    static LookupAudit audit;
    return audit;
}

void LookupAudit::Record(LookupRecord rec) {
    // While disabled a lookup is not counted either, so the totals cover enabled periods alone.
    if (!enabled_) return;
    ++total_;
    if (!rec.hit) ++missTotal_;
    while (_Records.size() >= limit_) _Records.pop_front();
    _Records.push_back(std::move(rec));
    if (OnRecord) OnRecord(_Records.back());
}

std::vector<LookupRecord> LookupAudit::Misses() const {
    std::vector<LookupRecord> out;
    for (const auto& r : _Records)
        if (!r.hit) out.push_back(r);
    return out;
}

namespace {

size_t editDistance(const std::string& a, const std::string& b) {
    // Two rows of the distance table are enough. prev[j] is the cost of turning the first i - 1
    // characters of a into the first j of b; after the swap it is the finished row.
    std::vector<size_t> prev(b.size() + 1), cur(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) prev[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        cur[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t sub = prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, sub});
        }
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

}  // namespace

std::vector<std::string> nearestNames(const std::string& name, const std::vector<std::string>& names,
                                      size_t count) {
    std::vector<std::pair<size_t, size_t>> scored;  // distance, index
    std::vector<std::string> seen;
    for (size_t i = 0; i < names.size(); ++i) {
        if (std::find(seen.begin(), seen.end(), names[i]) != seen.end()) continue;
        seen.push_back(names[i]);
        scored.emplace_back(editDistance(name, names[i]), i);
    }
    // Equal distances must keep their order, hence the stable sort. For "lbl", the names "lbl2"
    // and "lbx" both score 1 and stay as listed.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (size_t k = 0; k < scored.size() && out.size() < count; ++k) out.push_back(names[scored[k].second]);
    return out;
}

}  // namespace plat
