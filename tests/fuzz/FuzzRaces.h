// One fuzz input through the race-list and reminder handlers: the first byte
// picks the message type, the second its level or code, the rest is the JSON
// text (for a runner of the race card, 506, the second byte is the slot as a
// signed byte, and the card shows a known race). After each message the lookup is asked for every race number
// held and the reminder manager's queries run over its lists, so wrong-typed entries that a handler kept are
// read back too. One object manager in the interface mode: lists carry over from input to input.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

#include "competitions/zrRemindManager.h"
#include "competitions/zrSMatchManager.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "tests/fuzz/FuzzInterface.h"
#include "tests/fuzz/FuzzKit.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace races_fuzz {

inline constexpr uint16_t kTypes[] = {
    Common::ZRS_RACE_LIST,        Common::ZRS_MATCH_CHECK,      Common::ZRS_MATCH_GET_DATA,
    Common::ZRS_REMIND_RACE_LIST, Common::ZRS_REMIND_VIEW_LIST, Common::ZRS_MAINTAIN_MESS,
    Common::ZRS_MATCH_INFO,
};

// The card shows the first race held; with none, a fixed level-0 race is
// listed first so the runner reaches drawing.
inline int32_t Card_Race(zrObjectManager* om) {
    auto* sm = om->Get_SMatchManager();
    if (sm->Get_List().empty()) {
        const std::string list = R"({"s_race":[{"no":9001,"lv":0,"ma":12,"se":2000000000}]})";
        om->On_RecvMsg(Common::ZRS_RACE_LIST, 0, 0, &list);
    }
    const int32_t no = sm->Get_List().empty() ? 0 : sm->Get_List().front()->iRaceNo;
    om->Get_GUIManager()->On_Action(Common::ZRA_RF_RACE_NO, no, nullptr);
    return no;
}

inline bool Run_One(const uint8_t* data, size_t size) {
    static zrObjectManager* om = fuzz::Manager_With_Forms("races");
    if (size < 2) return false;
    const uint16_t type = fuzz::At(kTypes, data[0]);
    const int32_t da1 = data[1] % 8;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    bool took;
    if (type == Common::ZRS_MATCH_INFO) {
        const auto slot = static_cast<uint16_t>(static_cast<int8_t>(data[1]));
        took = om->On_RecvMsg(type, Card_Race(om), slot, size > 2 ? &text : nullptr);
    } else {
        took = om->On_RecvMsg(type, da1, 0, size > 2 ? &text : nullptr);
    }
    auto* sm = om->Get_SMatchManager();
    auto* rm = om->Get_RemindManager();
    sm->Get_RDList(da1);
    for (const auto& r : sm->Get_List()) {
        if (sm->Get_RaceInfo(r->iRaceNo) == nullptr) std::abort();
        rm->Check_Signup(r->iRaceNo);
        int32_t min = 0;
        sm->Before_Race(da1, r->iRaceNo, min);
        sm->After_Race(da1, r->iRaceNo, min);
    }
    rm->Fixed_Update();
    om->Get_MessageManager()->Answer_Message2(20302);
    return took;
}

}  // namespace races_fuzz
