// The player's breeding horses, in the order the server sent them, with the
// selection and the age reply of the mating actions.
#pragma once

#include <cstdint>
#include <string>

#include "stable/zrHorseList.h"

class zrBHorseManager : public zrHorseList {
public:
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    using zrIManager::On_RecvMsg;

private:
    void _Recv_List(int32_t iFlag, const std::string* StrJson);
    void _Recv_Add(const std::string* StrJson);
    void _Recv_Age(int32_t id, const std::string* StrJson);
};
