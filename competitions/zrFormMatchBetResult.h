// Interface form 13000; a skeleton until its screen is built.
#pragma once

#include <cstdint>
#include <string>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormMatchBetResult : public zrIFormBase {
public:
    zrFormMatchBetResult() : zrIFormBase(Common::ZR_FORM_MATCH_BET_RESULT) {}

    // The result text the form shows; only kept until the form is built.
    void Set_Data(const std::string& StrJson) override { _stData = StrJson; }
    const std::string& Get_Data() const { return _stData; }

private:
    std::string _stData;
};
