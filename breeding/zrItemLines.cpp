/*
 * Looks up items through the managers, which may be absent, and writes star rows and stat lines
 * into a form's numbered fields. Bonus builds each line with Line, taking its value from Stat.
 */
#include "breeding/zrItemLines.h"

#include "core/CommonConst.h"
#include "core/zrReach.h"
#include "stable/zrChItemManager.h"
#include "stable/zrItemManager.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrIFormBase.h"

namespace zrItemLines {

namespace {
constexpr int32_t kFirstName = 61;  // speed; genetic is 67
}

zrPItemData* Owned(int32_t iItemNo) {
    auto* c = zrReach::ChItem();
    return c ? c->Get_Item(iItemNo) : nullptr;
}

std::shared_ptr<const zrItemData> Row(int32_t iItemNo) {
    auto* m = zrReach::Item();
    return m ? m->Get_ItemData(iItemNo) : nullptr;
}

std::string Name(int32_t iItemNo) {
    auto row = Row(iItemNo);
    return row ? row->stName : std::string();
}

void Stars(zrIFormBase& f, int32_t first, int32_t iStar, int32_t iMaxStar, plat::Node* parent) {
    // Whole stars only: at 6 per star, iStar 13 gives level 2, so with iMaxStar 3 two sprites are
    // full, one is blank and two are hidden.
    const int32_t level = iStar / Common::ZR_STAR_CRYSTAL;
    for (int32_t i = 0; i < STARS; ++i) {
        f.Set_Active("sprite", first + i, i < iMaxStar, parent);
        f.Set_Sprite(first + i, i < level ? "star_s" : "star_blank_s", parent);
    }
}

std::string Line(const std::string& fmt, int stat, int32_t value) {
    return zrStallText::Fill_Text(fmt, {zrFormSteps::Message(kFirstName + stat), std::to_string(value)});
}

int Bonus(zrIFormBase& f, int32_t first, const zrItemAbility& Ab, const std::string& fmt, int iBlank,
          plat::Node* parent) {
    for (int i = 0; i < iBlank; ++i) f.Set_Field(first + i, std::string(), parent);
    int n = 0;
    for (int s = 0; s < STATS; ++s) {
        const int32_t v = Stat(Ab, s);
        // n grows only when a line is written, so speed 5 and power 3 fill first and first + 1
        // without a gap. Labels past iBlank keep their old text unless a line reaches them.
        if (v > 0) f.Set_Field(first + n++, Line(fmt, s, v), parent);
    }
    return n;
}

}  // namespace zrItemLines
