// Mail letters and gifts: both lists as the server last sent them, asked for
// at every interface load, announced with refresh codes 7, 8 and 9; the
// letter popup (20700) and the top bar's mail badge. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "breeding/zrBreedingMail.h"
#include "core/zrIManager.h"
#include "platform/io/Json.h"

class zrMailManager : public zrIManager, public zrBreedingMail {
public:
    // Drops both lists; in the interface (mode 2) asks for letters (451), gifts
    // in the saved sort order (453) and the loading report (14).
    void ReLoad() override;
    // 452 (letters) and 454 (gifts); every other type is left.
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // Asks for the gift list (453) in the profile's gift sort order.
    void Check_Gift() override;

    // The lists (arrays of records), null until a list arrives. Pointers into
    // them last until the next list or deletion: look a record up by id
    // where it is used and keep only the id.
    const plat::Json* Get_GiftArray() const { return _GiftArray ? &*_GiftArray : nullptr; }
    const plat::Json* Get_LetterArray() const { return _LetterArray ? &*_LetterArray : nullptr; }
    plat::Json* Get_LetterArray() { return _LetterArray ? &*_LetterArray : nullptr; }
    // A record's "id"; 0 when it has none.
    static int32_t Record_ID(const plat::Json& j);
    // The record of a list with that id, or null (null list, 0, no match).
    static const plat::Json* Find_Record(const plat::Json* list, int32_t iID);
    static plat::Json* Find_Record(plat::Json* list, int32_t iID);
    // Letters whose texts another player wrote (private message, group
    // application, group notice): shown literally, never as markup.
    static bool From_Player(const plat::Json& letter);

    // The first gift record with that id, or null.
    const plat::Json* Gel_Gift(int32_t iGiftID) const;
    // The letter record with that id, or null.
    plat::Json* Gel_Letter(int32_t iLetterID) { return Find_Record(Get_LetterArray(), iLetterID); }
    // Erases the letter record with that id; false for none.
    bool Del_Letter(int32_t iLetterID);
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
    // in the interface, 9 for an empty one in any mode. Rows are paired with
    // records by id: a record without an id, or with one seen before, is
    // refused (logged).
    void _Recv_List(std::optional<plat::Json>& list, int32_t iCode, const char* stFunc,
                    const std::string* StrJson);

    std::optional<plat::Json> _GiftArray;
    std::optional<plat::Json> _LetterArray;
};
