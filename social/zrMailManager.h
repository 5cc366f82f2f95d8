// Mail letters and gifts: both lists as the server last sent them, asked for
// at every interface load, announced with refresh codes 7, 8 and 9; the
// letter popup (20700) and the top bar's mail badge. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/zrIManager.h"
#include "platform/io/Json.h"

class zrMailManager : public zrIManager {
public:
    // Drops both lists; in the interface (mode 2) asks for letters (451), gifts
    // in the saved sort order (453) and the loading report (14).
    void ReLoad() override;
    // 452 (letters) and 454 (gifts); every other type is left.
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // Asks for the gift list (453) in the profile's gift sort order.
    void Check_Gift();

    // The lists (arrays of records), null until a list arrives. Pointers into
    // them last until the next list or deletion: look a record up by id
    // where it is used and keep only the id.
    const plat::Json* Get_GiftArray() const { return _GiftArray ? &*_GiftArray : nullptr; }
    const plat::Json* Get_LetterArray() const { return _LetterArray ? &*_LetterArray : nullptr; }
    plat::Json* Get_LetterArray() { return _LetterArray ? &*_LetterArray : nullptr; }
    // The first gift record with that id, or null.
    const plat::Json* Gel_Gift(int32_t iGiftID) const;
    // Erases the first gift record with that id; false for none (logged when
    // the list holds records).
    bool Del_Gift(int32_t iGiftID);
    void Del_AllLetter();

    // Fills the letter popup 20700 (title, age, body with line breaks) and opens it.
    void Show_Message(const plat::Json* j);
    // The top bar's mail badge: hidden at 0, else the number.
    void Set_BadgeNumber(int32_t iBadges);

private:
    // Replaces one list from a payload; code iCode (7 or 8) for a non-empty list
    // in the interface, 9 for an empty one in any mode.
    void _Recv_List(std::optional<plat::Json>& list, int32_t iCode, const char* stFunc,
                    const std::string* StrJson);

    std::optional<plat::Json> _GiftArray;
    std::optional<plat::Json> _LetterArray;
};
