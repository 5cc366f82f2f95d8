// The title table, kept as the parsed JSON array of title objects ("title_no",
// "title_en", "title_tw", "desc_en", "desc_tw", stat bonuses).
#pragma once

#include <cstdint>
#include <string>

#include "core/zrIManager.h"
#include "platform/io/Json.h"
#include "ui/zrUiTitle.h"

class zrTitleManager : public zrIManager, public zrUiTitle {
public:
    // Reads zrTitleInfo.bytes. A missing file logs and keeps the table held;
    // otherwise what was read replaces it (a file that does not parse leaves it
    // empty). True when the table has a title.
    bool Load_Title();
    // "title_en" of the title; "" for 0, an unknown number or no such key.
    std::string Get_Name(int32_t iTitleNo) const;
    // The title object; null for 0 or an unknown number.
    const plat::Json* Get_Title(int32_t iTitleNo) const override;
    size_t Get_TitleCount() const { return _TitleList.size(); }

private:
    plat::Json _TitleList = plat::Json::array();
};
