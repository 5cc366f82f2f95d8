// The player's race horses: the list as the server sent it, sorted by the stable's
// sort choice; the selection; candidates for a race entry; and the throttled queue
// that fetches finished race results horse by horse.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "stable/zrHorseList.h"

// A horse whose race result is still to be fetched.
struct zrHResult {
    int32_t iHorID = 0;
    int32_t iSecond = 0;  // device second it was queued or last asked for
};

// Row holder of horse list forms.
class zrHObject {
public:
    zrHObject(int32_t ID, plat::Handle<plat::Node> Obj) : _id(ID), _Obj(std::move(Obj)) {}
    int32_t Get_ID() const { return _id; }
    const plat::Handle<plat::Node>& Get_Object() const { return _Obj; }
    bool bDisable = false;  // the row may not be chosen

private:
    int32_t _id;
    plat::Handle<plat::Node> _Obj;
};

// Row record of the lineage form: widget id and ancestor name.
struct zrPList {
    zrPList(int32_t id, std::string s = std::string()) : iFID(id), stParent(std::move(s)) {}
    int32_t iFID;
    std::string stParent;
};

class zrRHorseManager : public zrHorseList {
public:
    // Interface loads: the sort mode from the profile (applied at the next sort).
    void ReLoad() override;
    void Update() override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    using zrIManager::On_RecvMsg;

    using zrHorseList::Get_HorseList;
    // Sorts by iMode first when it differs from the current mode.
    const List& Get_HorseList(int32_t iMode);
    // 0 by age, 1 by score, 2 by shortest distance; other values: unsorted.
    int32_t Get_Mode() const { return _iMode; }

    // Horses that may enter the special race, then in three groups in list order:
    // free and trained, free and untrained, busy.
    std::vector<zrHorse*> Select_Horse(int32_t iSpRace) const;
    // The same groups without the test; a server race takes only horses of iLevel.
    std::vector<zrHorse*> Select_Horse(bool bClServer, int32_t iLevel) const;
    const std::vector<zrHResult>& Get_HResult() const { return _HResult; }

private:
    void _Sort();
    void _Recv_List(int32_t iFlag, const std::string* StrJson);
    void _Recv_Add(const std::string* StrJson);
    void _Recv_Train(int32_t id, const std::string* StrJson);
    void _Recv_Result(int32_t id, const std::string* StrJson);
    void _Drop_Result(int32_t id);
    bool _Check_Horse(int32_t iSpRace, const zrHorse* h) const;
    template <class Take>
    std::vector<zrHorse*> _Groups(Take take) const;

    int32_t _iMode = -1;
    std::vector<zrHResult> _HResult;
};
