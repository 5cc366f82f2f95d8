// What the interface shows of the player record, read through the character
// manager: a copy taken on the main thread.
#pragma once

#include <cstdint>
#include <string>

struct zrUiCharView {
    std::string stName;
    std::string stGroupName;  // empty without a group
    int64_t iCash = 0;        // paid plus free
    int32_t iFreeCash = 0;
    int32_t iPoint = 0;
    int32_t iFreePoint = 0;
    int32_t iLevel = 0;
    int32_t iTuState = 0;  // tutorial step
    int32_t iTitleNo = 0;
};

class zrUiChar {
public:
    virtual ~zrUiChar() = default;
    virtual zrUiCharView Get_View() const = 0;
};
