/*
 * Turns a horse record into the texts and sprite names a form shows. The plain functions only
 * compute a value; Set_Style and Set_Grades push such values into consecutive field numbers of a
 * form, so a caller supplies just the first number.
 */
#include "stable/zrHorseDisplay.h"

#include "core/zrConvert.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrIFormBase.h"

namespace zrHorseDisplay {

std::string Age(const zrHorseData& d) {
    return zrStallText::Age(d.iAge);
}

std::string Distance(const zrHorseData& d) {
    return zrStallText::Fill("{0} - {1}", {d.iDMin, d.iDMax});
}

std::string Growth(const zrHorseData& d) {
    // The growth value is an offset into a run of messages, so 2 reads message 73; it is not
    // range-checked here.
    return zrFormSteps::Message(71 + d.iGrow);
}

std::string Grade(int32_t iLevel) {
    return zrConvert::Get_LevelName(iLevel);
}

std::array<int16_t, 7> Grades(const zrHorseData& d) {
    return {d.iLvGrass, d.iLvMud, d.iLvSpeed, d.iLvPower, d.iLvEnergy, d.iLvTemper, d.iLvGenetic};
}

const char* Sex_Sprite(int32_t iSex) {
    return iSex == 0 ? "CO_0024" : iSex == 2 ? "CO_0025" : "CO_0023";
}

std::string Icon(const zrHorseData& d) {
    return "icon_" + std::to_string(d.iSkin);
}

const char* Style_Sprite(int32_t iRunType) {
    switch (iRunType) {
        case 0:
            return "CO_0026";
        case 1:
            return "CO_0027";
        case 2:
            return "CO_0028";
        default:
            return "CO_0029";
    }
}

void Set_Style(zrIFormBase& f, int32_t iFirstID, int32_t iRunType, plat::Node* Parent) {
    static const char* const plain[] = {"CO_0057", "CO_0058", "CO_0059", "CO_0060"};
    for (int32_t i = 0; i < 4; ++i) f.Set_Sprite(iFirstID + i, plain[i], Parent);
    // Styles outside 0..2 share the fourth marker, matching the default of Style_Sprite. The plain
    // sprites go first because this one overwrites one of them.
    const int32_t at = iRunType >= 0 && iRunType <= 2 ? iRunType : 3;
    f.Set_Sprite(iFirstID + at, Style_Sprite(iRunType), Parent);
}

void Set_Grades(zrIFormBase& f, int32_t iFirstID, const zrHorseData& d, plat::Node* Parent) {
    // Grades fixes the label order, so reordering it moves the texts on screen.
    const auto g = Grades(d);
    for (int32_t i = 0; i < 7; ++i) f.Set_Field(iFirstID + i, Grade(g[i]), Parent);
}

}  // namespace zrHorseDisplay
