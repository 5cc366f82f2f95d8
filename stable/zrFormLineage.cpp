/*
 * Shows thirty ancestor names by path, each further letter of a path going one generation back.
 * Set_Horse or Set_Josn stores a copy before the page opens; On_Visible draws from the one that is
 * held, or blanks the labels when there is none. _Draw pairs names with Paths() by position, so
 * Paths, Label_ID and the field list in _Set_HData must keep the same order.
 */
#include "stable/zrFormLineage.h"

#include <algorithm>
#include <cctype>

#include "core/CommonConst.h"
#include "core/zrPayload.h"
#include "platform/ui/UiLabel.h"
#include "stable/zrHorse.h"
#include "ui/zrFormSteps.h"

namespace {

constexpr int32_t kCloseButton = 8601;

std::string Lower(std::string s) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 are where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

}  // namespace

int32_t zrFormLineage::Label_ID(const std::string& stPath) {
    // g counts the letters after the p. An empty text subtracts nothing, so the unsigned size
    // cannot wrap, and is refused on the next line.
    const size_t g = stPath.size() - (stPath.empty() ? 0 : 1);
    if (stPath.empty() || stPath[0] != 'p' || g < 1 || g > 4) return 0;
    int32_t v = 0;
    for (size_t i = 1; i < stPath.size(); ++i) {
        if (stPath[i] != 'm' && stPath[i] != 'f') return 0;
        // The letters form a binary number with f as 1: pfm gives v = 2, and with g = 2 the label
        // is 8600 + 4 - 1 + 2 = 8605.
        v = v * 2 + (stPath[i] == 'f' ? 1 : 0);
    }
    return 8600 + (1 << g) - 1 + v;
}

const std::vector<std::string>& zrFormLineage::Paths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> out;
        for (int32_t g = 1; g <= 4; ++g)
            for (int32_t v = 0; v < (1 << g); ++v) {
                std::string p = "p";
                // The highest bit comes first, which makes this the inverse of Label_ID: g = 3 and
                // v = 4 give pfmm.
                for (int32_t k = g - 1; k >= 0; --k) p += (v >> k & 1) ? 'f' : 'm';
                out.push_back(p);
            }
        return out;
    }();
    return paths;
}

void zrFormLineage::Set_Horse(const zrHorse* h) {
    _Json.reset();
    if (h)
        _Horse = *h->Get_HorseData();
    else
        _Horse.reset();
}

void zrFormLineage::Set_Josn(const plat::Json& j) {
    _Horse.reset();
    _Json = j;
}

void zrFormLineage::On_Visible() {
    zrIFormBase::On_Visible();
    if (_Json)
        _Set_JData();
    else if (_Horse)
        _Set_HData();
    else
        _Clear();
}

void zrFormLineage::_Clear() {
    for (int32_t i = 1; i <= ANCESTORS; ++i) Set_Field(8600 + i, "");
}

void zrFormLineage::_Set_JData() {
    std::vector<std::string> names;
    // A missing key, or a source that is no object, still adds an empty name, so the positions
    // keep matching Paths().
    for (const std::string& p : Paths())
        names.push_back(_Json->is_object() ? zrPayload::Text(*_Json, p.c_str()).value_or("") : "");
    _Draw(names);
}

void zrFormLineage::_Set_HData() {
    const zrHorseData& d = *_Horse;
    _Draw({d.stParentM,    d.stParentF,    d.stParentMM,   d.stParentMF,   d.stParentFM,   d.stParentFF,
           d.stParentMMM,  d.stParentMMF,  d.stParentMFM,  d.stParentMFF,  d.stParentFMM,  d.stParentFMF,
           d.stParentFFM,  d.stParentFFF,  d.stParentMMMM, d.stParentMMMF, d.stParentMMFM, d.stParentMMFF,
           d.stParentMFMM, d.stParentMFMF, d.stParentMFFM, d.stParentMFFF, d.stParentFMMM, d.stParentFMMF,
           d.stParentFMFM, d.stParentFMFF, d.stParentFFMM, d.stParentFFMF, d.stParentFFFM, d.stParentFFFF});
}

void zrFormLineage::_Draw(const std::vector<std::string>& names) {
    std::vector<zrPList> m, f;
    const auto& paths = Paths();
    for (size_t i = 0; i < paths.size() && i < names.size(); ++i)
        _Add_List(paths[i].back() == 'm' ? m : f, Label_ID(paths[i]), names[i]);
    _Set_LabelColor(m, f);
}

void zrFormLineage::_Add_List(std::vector<zrPList>& l, int32_t iFID, const std::string& s) {
    // The plain colour is set again on each draw, or a label would stay red from the horse shown
    // before.
    if (auto* lab = Set_Field(iFID, s)) lab->dwColour = COLOUR_NAME;
    l.push_back({iFID, s});
}

void zrFormLineage::_Set_LabelColor(const std::vector<zrPList>& m, const std::vector<zrPList>& f) {
    for (const auto* l : {&m, &f}) {
        std::vector<std::string> low;
        for (const auto& e : *l) low.push_back(Lower(e.stParent));
        // The count includes the name itself, hence more than 1. Empty names match each other too,
        // but an empty label has no text to colour.
        for (size_t i = 0; i < l->size(); ++i)
            if (std::count(low.begin(), low.end(), low[i]) > 1)
                if (auto* lab = Find_Label((*l)[i].iFID)) lab->dwColour = COLOUR_REPEAT;
    }
}

bool zrFormLineage::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    return iFID == kCloseButton && zrFormSteps::Close_Button(this, bSound);
}

bool zrFormLineage::On_Escape() {
    return Escape_Close(true);
}
