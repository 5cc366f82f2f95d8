// The flock's finish, ranks and group gaps: who crossed the line this step,
// the order of those still running, the gaps to the leader and to the group
// ahead, and the leaders' weighted mean step.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/zrSetting.h"
#include "race/zrAiFlock.h"
#include "race/zrPathList.h"

// Equal distances fall back to the lower slot, so the result doesn't depend on how the list was
// ordered before, even though std::sort is not stable.
void zrAiFlock::_Sort_ByDistance(std::vector<zrAiBoid*>& list) const {
    std::sort(list.begin(), list.end(), [](const zrAiBoid* a, const zrAiBoid* b) {
        if (a->Get_Distance() != b->Get_Distance()) return a->Get_Distance() > b->Get_Distance();
        return a->Get_Index() < b->Get_Index();
    });
}

// A runner finishes when two tests agree: its race distance has reached the course total, and its
// x has passed the finish line on the side given by the sign of fx. Runners that already finished
// are skipped, so nobody enters the finishing order twice here.
void zrAiFlock::_Check_FinishRace() {
    const float fx = _PathInfo->FinishPos[0];
    const float L = float(_PathInfo->iTotalDistance);
    _Finisher.clear();
    for (const auto& b : _AiBoid) {
        if (b->Get_FinishRace() || !(b->Get_Distance() >= L)) continue;
        const float x = b->Get_PosX();
        if ((fx < 0 && x <= fx) || (fx > 0 && x >= fx)) _Finisher.push_back(b.get());
    }
    if (_Finisher.empty()) return;
    for (zrAiBoid* b : _Finisher) {
        // Zero stands for "not set yet", so only the first finisher fixes the sector.
        // _Check_LastSector then ends steering 8 sectors beyond it.
        if (_iFinishSID == 0) _iFinishSID = b->Get_SID();
        b->Set_FinishRace(true);
        _bRankFinish = true;
    }
    std::sort(_Finisher.begin(), _Finisher.end(), [fx](const zrAiBoid* a, const zrAiBoid* b) {
        const float xa = a->Get_PosX(), xb = b->Get_PosX();
        if (xa != xb) return fx < 0 ? xa > xb : xa < xb;
        return a->Get_Index() < b->Get_Index();
    });
    // Places carry on from earlier steps: with 3 slots already listed, the next one gets place 4.
    // The leader's slot is fixed by the first entry, and _Refresh_Rank leaves it alone after that.
    for (zrAiBoid* b : _Finisher) {
        const size_t n = _RankList.size();
        if (n == 0) _iRank1 = b->Get_Index();
        _RankList.push_back(b->Get_Index());
        b->Set_Rank(int32_t(n + 1));
    }
}

bool zrAiFlock::_Sort_Order() {
    const size_t n = _AiBoid.size();
    // The distances side by side for the sort's compares.
    _Dist.resize(n);
    // This check runs before _Order is touched, so a false return leaves the last good order in
    // place for a later step.
    for (size_t k = 0; k < n; ++k)
        if (std::isnan(_Dist[k] = _AiBoid[k]->Get_Distance())) return false;
    // A changed runner count makes the old slots meaningless, so the order restarts from plain
    // slot order.
    if (_Order.size() != n) {
        _Order.resize(n);
        for (size_t k = 0; k < n; ++k) _Order[k] = uint32_t(k);
    }
    // Without a distance that is not a number the order is strict and total, so it has one
    // sorted form: from the last step's order, which the step changes little.
    auto before = [this](uint32_t a, uint32_t b) {
        const float da = _Dist[a], db = _Dist[b];
        return da != db ? da > db : a < b;
    };
    // Insertion sort costs little more than one pass when few runners have swapped. Distances 10,
    // 30, 20 from order 0, 1, 2 give 1, 0, 2 and then 1, 2, 0.
    for (size_t k = 1; k < n; ++k) {
        const uint32_t v = _Order[k];
        size_t j = k;
        for (; j > 0 && before(v, _Order[j - 1]); --j) _Order[j] = _Order[j - 1];
        _Order[j] = v;
    }
    return true;
}

// Rebuilds the running order and the places of those still running. Once all have finished, the
// list stays empty and the places stay as they are.
void zrAiFlock::_Refresh_Rank() {
    _BoidList.clear();
    if (_AiBoid.empty()) return;
    if (_bRankFinish && _RankList.size() >= _AiBoid.size()) return;
    // The runners still running in the order of all of them (the same as sorting them alone).
    if (_Sort_Order()) {
        for (uint32_t k : _Order)
            if (!_bRankFinish || !_AiBoid[k]->Get_FinishRace()) _BoidList.push_back(_AiBoid[k].get());
    } else {
        for (const auto& b : _AiBoid)
            if (!_bRankFinish || !b->Get_FinishRace()) _BoidList.push_back(b.get());
        _Sort_ByDistance(_BoidList);
    }
    // Before a finish nobody is filtered out and the flock is not empty, so front() exists and is
    // the current leader.
    if (!_bRankFinish) {
        _iRank1 = _BoidList.front()->Get_Index();
        for (size_t k = 0; k < _BoidList.size(); ++k) _BoidList[k]->Set_Rank(int32_t(k + 1));
        return;
    }
    // Runners still on the course rank behind the finishers: with 2 finished, the first of them
    // gets place 3.
    for (size_t k = 0; k < _BoidList.size(); ++k) _BoidList[k]->Set_Rank(int32_t(_RankList.size() + k + 1));
}

void zrAiFlock::_Cal_Rank1Distance() {
    if (_iRank1 >= _AiBoid.size()) return;
    const float D1 = _AiBoid[_iRank1]->Get_Distance();
    for (const auto& b : _AiBoid)
        if (b->Get_BoidData().iRunType != 0) b->Cal_BetweenDistance(D1);
}

// Compares each runner with the best distance of the foremost style present and sets its speed-up
// flag when it trails by too much. Style 0 is skipped and keeps its flag.
void zrAiFlock::_Cal_GroupDistance() {
    // Styles outside 0..3 run with the closers.
    auto style = [](const zrAiBoid& b) { return std::min(b.Get_BoidData().iRunType, 3u); };
    int count[4] = {0, 0, 0, 0};
    float top[4] = {0, 0, 0, 0};
    for (const auto& b : _AiBoid) {
        const uint32_t t = style(*b);
        ++count[t];
        top[t] = std::max(top[t], b->Get_Distance());
    }
    const float* G = _Setting->fGroupDist;
    for (const auto& b : _AiBoid) {
        const uint32_t t = style(*b);
        if (t == 0) continue;
        const float d = b->Get_Distance(), g = b->Get_BoidData().fGrDist;
        float gap = 0, limit = 0;
        bool present = true;
        // The limits in G count from style 0, so when another style leads, that style's own limit
        // is subtracted. With G = 10, 20, 30 and g = 1, a style 3 runner may trail style 0 by 31,
        // but style 1 by only 21.
        if (count[0] > 0) {
            gap = top[0] - d;
            limit = G[t - 1] + g;
        } else if (t >= 2 && count[1] > 0) {
            gap = top[1] - d;
            limit = G[t - 1] - G[0] + g;
        } else if (t == 3 && count[2] > 0) {
            gap = top[2] - d;
            limit = G[2] - G[1] + g;
        } else {
            present = false;
        }
        // Written on both outcomes, so the flag drops again once the gap closes or when no style
        // is ahead.
        b->Set_SpeedUp(present && gap > limit);
    }
}

void zrAiFlock::_Mark_LastSector(zrAiBoid& b) {
    // The flag has to be set before the scan, otherwise the last boid to arrive would not complete
    // the flock and the steps would go on.
    b.Set_LastSector(true);
    _bFinish = std::all_of(_AiBoid.begin(), _AiBoid.end(), [](const auto& o) { return o->Get_LastSector(); });
}

// Appends the unfinished runners by distance behind the finishers. They are not marked as
// finished, so this belongs at the end of the race, once.
void zrAiFlock::Cal_EndRank() {
    _BoidList.clear();
    for (const auto& b : _AiBoid)
        if (!b->Get_FinishRace()) _BoidList.push_back(b.get());
    _Sort_ByDistance(_BoidList);
    for (zrAiBoid* b : _BoidList) {
        _RankList.push_back(b->Get_Index());
        b->Set_Rank(int32_t(_RankList.size()));
    }
    _BoidList.clear();
}

// Scans the distances directly instead of using the running order, so it includes finished runners
// and works after that list is emptied.
zrAiBoid* zrAiFlock::Get_R1Boid() {
    if (_AiBoid.empty()) return nullptr;
    size_t best = 0;
    float d = -1;
    for (size_t k = 0; k < _AiBoid.size(); ++k)
        if (_AiBoid[k]->Get_Distance() > d) d = _AiBoid[k]->Get_Distance(), best = k;
    return _AiBoid[best].get();
}

// The front runner counts double: steps of 0.3 and 0.6 average to 0.4. With fewer than two runners
// in the order, the leader's own step is used.
float zrAiFlock::Get_AvgX() const {
    if (_BoidList.size() < 2) return _iRank1 < _AiBoid.size() ? _AiBoid[_iRank1]->Get_AddX() : 0.0f;
    return (2 * _BoidList[0]->Get_AddX() + _BoidList[1]->Get_AddX()) / 3;
}

float zrAiFlock::Get_AvgY() const {
    if (_BoidList.size() < 2) return _iRank1 < _AiBoid.size() ? _AiBoid[_iRank1]->Get_AddY() : 0.0f;
    return (2 * _BoidList[0]->Get_AddY() + _BoidList[1]->Get_AddY()) / 3;
}
