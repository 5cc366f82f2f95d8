// A race form that writes down every refresh code it gets, for the race
// tests that check what the race broadcast.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zrIFormBase.h"

namespace zr::test {

class RaceListener : public zrIFormBase {
public:
    RaceListener() : zrIFormBase(39999) {}
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override {
        (void)dwDa1, (void)str;
        got.push_back(iTypeID);
    }
    int count(int32_t code) const { return int(std::count(got.begin(), got.end(), code)); }
    std::vector<int32_t> got;
};

}  // namespace zr::test
