// One fuzz input through the stable managers' message handlers: the first byte
// picks the message type, the second its 32-bit argument (a list part flag, a
// horse id or a result code), the rest is the JSON text. The stall pages' replies
// (deletion, retirement, rest, special training), the choice of a horse for a
// personal battle and the race-result marks come the same way. A gelding reply (573) finds
// the first race horse selected, as the race-horse page that asked for it would.
// Everything runs on one object manager in the interface mode, so the records carry
// over from input to input.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "stable/zrRHorseManager.h"
#include "tests/fuzz/FuzzInterface.h"
#include "tests/fuzz/FuzzKit.h"
#include "ui/zrGUIManager.h"

namespace stable_fuzz {

inline constexpr uint16_t kTypes[] = {
    Common::ZRS_CHAR_DATA,          Common::ZRS_CHAR_RESULT,      Common::ZRS_CHAR_CASH_POINT,
    Common::ZRS_CHAR_GROUP,         Common::ZRS_REGULAR_DATA,     Common::ZRS_RACE_HORSE,
    Common::ZRS_RACE_HORSE_ADD,     Common::ZRS_HORSE_TRAIN,      Common::ZRS_RACE_HRESULT_DATA,
    Common::ZRS_BREED_HORSE,        Common::ZRS_BREED_HORSE_ADD,  Common::ZRS_BREED_HORSE_AGE,
    Common::ZRS_CHAR_ITEM,          Common::ZRS_MATCH_JOCKEY,     Common::ZRS_CHAR_CREATE_HORSE_LIST,
    Common::ZRS_HORSE_SPAY,         Common::ZRS_RACE_HORSE_DEL,   Common::ZRS_RACE_HORSE_RETIRE,
    Common::ZRS_BREED_HORSE_DEL,    Common::ZRS_HORSE_RESTORE_AP, Common::ZRS_HORSE_SP_TRAIN,
    Common::ZRS_PRO_CHOOSE_HORSE,   Common::ZRS_PRO_CHORSE_LIST,  Common::ZRS_RACE_HRESULT_ID,
    Common::ZRS_RACE_HRESULT_CLEAR,
};

// Returns true when a manager took the message.
inline bool Run_One(const uint8_t* data, size_t size) {
    // The forms without panels: the race-horse page takes 573.
    static zrObjectManager* om = fuzz::Manager_With_Forms("stable");
    if (size < 2) return false;
    const uint16_t type = fuzz::Pick(kTypes, data[0]);
    const int32_t da1 = data[1] % 8;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    if (type == Common::ZRS_HORSE_SPAY)
        if (auto* rm = om->Get_RHorseManager(); rm && rm->Get_NumHorse() > 0)
            rm->Set_SelID(rm->Get_Horse(0)->Get_ID());
    return fuzz::Took(type, om->On_RecvMsg(type, da1, 0, size > 2 ? &text : nullptr));
}

}  // namespace stable_fuzz
