// One fuzz input through the race record, course catalogue and race message
// readers. The first byte picks the reader (even: a race record text with one of
// the callers' tags; 1 modulo 4: a catalogue text; 15 modulo 16: the gauge
// values (1017); other 3 modulo 4: a result place (904) or the runner abilities
// (658) for the race manager's race), the rest is the text. Aborts when a
// record breaks what the race scene relies on (every result place names a slot
// 0..11) or a gauge value read is not finite.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "race/zrPathList.h"
#include "race/zrRaceData.h"
#include "race/zrRaceManager.h"
#include "race/zrRaceMsg.h"

namespace race_fuzz {

inline void Run_One(const uint8_t* data, size_t size) {
    if (size == 0) return;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0) {
        static const char* const funcs[] = {"Match info", "Match result", "Remind", "Match dare"};
        zrRaceData r;
        r.Set_Data(&text, funcs[(data[0] / 2) % 4]);
        for (int16_t slot : r.ResLoc)
            if (slot < 0 || slot >= zrRaceData::MAX) std::abort();
        if (r.To_String().empty()) std::abort();
        (void)r.Find_Index(int32_t(size), true);
    } else if (data[0] % 16 == 15) {
        auto b = zrRaceMsg::Read_BoidBar(&text);
        if (b && (!std::isfinite(b->fCurSpeed) || !std::isfinite(b->fCurEnergy))) std::abort();
    } else if (data[0] % 4 == 3) {
        zrRaceManager race;
        auto r = std::make_shared<zrRaceData>();
        r->RaceInfo->iRaceNo = 1;
        race.Set_RaceData(r);
        race.On_RecvMsg((data[0] / 4) % 2 ? 658 : 904, 1, 0, &text);
        for (int16_t slot : r->ResLoc)
            if (slot < 0 || slot >= zrRaceData::MAX) std::abort();
    } else {
        zrPathList list;
        const bool ok = list.Load_Text(text);
        if (ok != (list.Get_Count() > 0)) std::abort();
        for (const auto& p : list.Get_List())
            if (list.Get_PathInfo(p->iMapNo, p->iWayNo) == nullptr) std::abort();
    }
}

}  // namespace race_fuzz
