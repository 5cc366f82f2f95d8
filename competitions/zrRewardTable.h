// The reward table family: a column of blocks drawn once per interface load,
// each a header row (a place, a range of places, or a points target) and one
// row per reward item. The block drawing is shared with every prize table
// that draws the same blocks.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/Object.h"
#include "ui/zrIFormBase.h"

struct zrRewardDesc {
    enum class Header { Places, Honor, Points };
    const char* stKey = "reward";
    const char* stHeadTpl = "";
    int32_t iHeadLabel = 0;
    const char* stItemTpl = "";
    int32_t iIcon = 0;
    int32_t iItemLabel = 0;
    float fFirstY = -25;
    Header eHeader = Header::Places;
    bool bUnlimited = false;  // a count of 255 is written as one
    int32_t iMenu = 0;
};

namespace zrRewardBlocks {
// The most blocks a table shows, and the most items a block shows.
constexpr size_t MAX_BLOCKS = 100, MAX_ITEMS = 100;
constexpr float HEAD_STEP = 25, ITEM_STEP = 90, BLOCK_GAP = 20;
// A nested table text made parseable: every backslash-n removed, then every backslash.
std::string Clean(std::string s);
// A block's header text.
std::string Header_Text(zrRewardDesc::Header h, const nlohmann::json& e);
// "{name} x {cnt}" ("{name} x 1" for 255 when bUnlimited); "" for an item without a table row.
std::string Item_Text(int32_t iItemNo, int32_t iCnt, bool bUnlimited);
// Draws every block of Ary from the desc's first header y on, copying the two templates
// under their parent, the header label and the item icon and label set in each copy.
void Draw(zrIFormBase& f, const zrRewardDesc& d, plat::Node* Head, plat::Node* Item,
          const nlohmann::json& Ary);
// The item rows of one block from y on (y moves down by one item step per item).
void Dup_Item(zrIFormBase& f, const zrRewardDesc& d, plat::Node* Item, float& y, const nlohmann::json* e);
}  // namespace zrRewardBlocks

class zrFormRewardTable : public zrIFormBase {
public:
    zrFormRewardTable(int32_t iFormID, const zrRewardDesc& d) : zrIFormBase(iFormID), _D(d) {}

    void ReLoad() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool Get_Refresh() const { return _bRefresh; }

protected:
    // Parses a nested table text and draws it; false (one error line) when the array is missing.
    bool _Draw_Text(const std::string& stText, const nlohmann::json** Ary = nullptr);
    bool _Templates() const { return _Head.get() && _Item.get(); }

    zrRewardDesc _D;
    bool _bRefresh = false;
    plat::Handle<plat::Node> _Head, _Item;
    nlohmann::json _Table;
};
