// The title table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/zrIManager.h"

class zrTitleManager : public zrIManager {
public:
    struct zrTitleInfo {
        int32_t title_no = 0;
        std::string title_en, title_tw;
    };
    // The row of a title number; null for 0, unknown numbers or before the table loads.
    const zrTitleInfo* Get_Title(int32_t iTitleNo) const {
        if (iTitleNo == 0) return nullptr;
        for (const auto& t : _TitleList)
            if (t.title_no == iTitleNo) return &t;
        return nullptr;
    }

private:
    std::vector<zrTitleInfo> _TitleList;
};
