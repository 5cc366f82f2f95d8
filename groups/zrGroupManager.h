// Groups: the group level table and the invitation reply.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/zrIManager.h"
#include "platform/io/Json.h"

class zrGroupManager : public zrIManager {
public:
    // Loads zrGroupInfo.bytes into the group level table; a failure only logs.
    void Load_Group();
    // 316: closes the wait box and shows the code's message, or 342 on success.
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    using zrIManager::On_RecvMsg;
    const std::vector<plat::Json>& Get_GroupList() const { return _GroupList; }

private:
    std::vector<plat::Json> _GroupList;  // rows in file order
};
