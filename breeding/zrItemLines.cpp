#include "breeding/zrItemLines.h"

#include "core/CommonConst.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrIFormBase.h"

namespace zrItemLines {

namespace {
constexpr int32_t kFirstName = 61;  // speed; genetic is 67
}

void Stars(zrIFormBase& f, int32_t first, int32_t iStar, int32_t iMaxStar, plat::Node* parent) {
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
        if (v > 0) f.Set_Field(first + n++, Line(fmt, s, v), parent);
    }
    return n;
}

}  // namespace zrItemLines
