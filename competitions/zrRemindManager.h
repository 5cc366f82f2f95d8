// Race reminders: the races the player rides or watches, the prompt shortly
// before each start and the trip into the race scene; maintenance notices.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/zrIManager.h"

class zrRemindManager : public zrIManager {
public:
    // One reminder; keys a server entry lacks, or holds in another kind, read 0.
    struct Remind {
        int32_t iType = 0;
        int32_t iRaceNo = 0;
        int32_t iSpRace = 0;
        int64_t iStSec = 0;
        int32_t iHorID = 0;
        int32_t iRun = 0;  // 1 once prompted
    };
    using List = std::vector<Remind>;

    void Create() override;
    // Once per local second in the interface while nothing is in the way:
    // the ride check, then the watch check when the ride check prompted nothing.
    void Fixed_Update() override;
    // 752, 754, 514, 63 and 64.
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    using zrIManager::On_RecvMsg;

    // The ride check, then the watch check when the ride check prompted
    // nothing; true when a prompt shows.
    bool Check_Remind();

    bool Check_List(int32_t iRaceNo) const;
    bool Check_RList(int32_t iRaceNo) const;
    // Entered as rider, or as owner of a horse a jockey rides.
    bool Check_Signup(int32_t iRaceNo) const;
    void Add_RList(int32_t iRaceNo, int32_t iHorID);
    void Add_VList(int32_t iRaceNo, int32_t iHorID);

    // The name a prompt gives the race: its own name, else course name and length.
    static std::string Race_Name(int32_t iRaceNo);

    const List& Get_RList() const { return _RemRList; }
    const List& Get_VList() const { return _RemVList; }
    int32_t Get_RaceNo() const { return _iRaceNo; }

private:
    // Prompts the first due reminder of a list; true when it did.
    bool _Check(List& Reminds, int iLead, int32_t iWithHorse, int32_t iPlain, bool bViewer);
    void _Add(List& Reminds, int32_t iRaceNo, int32_t iHorID, const char* func);
    void _Set_List(List& Reminds, const std::string* StrJson, const char* func, bool& bGot);
    void _Request(bool bViewer);
    void _Recv_Data(int32_t iCode, const std::string* StrJson);

    List _RemRList;  // ride reminders
    List _RemVList;  // watch reminders
    int32_t _iRaceNo = 0;
    int32_t _iSecond = 0;
};
