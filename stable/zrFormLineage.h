// The pedigree overlay (form 8600): the 30 ancestor names of a horse over four
// generations, from one of the player's horse records or from a horse object
// of a market list. A name that occurs more than once among the ancestors of
// the same last letter of their path (compared in lower case) shows in red.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/zrHorseData.h"
#include "platform/io/Json.h"
#include "stable/zrRHorseManager.h"
#include "ui/zrIFormBase.h"

class zrHorse;

class zrFormLineage : public zrIFormBase {
public:
    static constexpr int32_t ANCESTORS = 30;
    static constexpr uint32_t COLOUR_NAME = 0x8FE3FFFF;  // RRGGBBAA
    static constexpr uint32_t COLOUR_REPEAT = 0xFF0000FF;

    zrFormLineage() : zrIFormBase(Common::ZR_FORM_LINEAGE) {}

    // Sources; each copies what it is given and forgets the other.
    void Set_Horse(const zrHorse* h);
    void Set_Josn(const plat::Json& j);

    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    void On_Visible() override;

    // Label id of an ancestor path ("pm", "pfmm", ...): 8600 + 2^g - 1 + v; 0
    // for a text that is no path of one to four generations.
    static int32_t Label_ID(const std::string& stPath);
    // The 30 paths in label order.
    static const std::vector<std::string>& Paths();

private:
    void _Clear();
    void _Add_List(std::vector<zrPList>& l, int32_t iFID, const std::string& s);
    void _Set_JData();
    void _Set_HData();
    void _Draw(const std::vector<std::string>& names);
    void _Set_LabelColor(const std::vector<zrPList>& m, const std::vector<zrPList>& f);

    std::optional<plat::Json> _Json;
    std::optional<zrHorseData> _Horse;
};
