/*
 * Builds widget names from a kind and an id, and reads ids back out of names. uiName pads the
 * number and puts the kind's prefix before it; uiIdAfter does the reverse for a prefix the caller
 * supplies. The reverse is stricter, since it wants the whole piece after the prefix to be a
 * number, so a row template's name yields no id.
 */
#include "platform/ui/UiNames.h"

#include <charconv>
#include <cstdio>

namespace plat {

const char* uiPrefix(UiKind kind) {
    switch (kind) {
        case UiKind::Label:
            return "LA_";
        case UiKind::Button:
        // Both kinds share one prefix, so the kind cannot be recovered from a name alone.
        case UiKind::Toggle:
            return "BU_";
        case UiKind::Input:
            return "ED_";
        case UiKind::Grid:
            return "Grid_";
        case UiKind::Sprite:
            return "PN_";
        case UiKind::Texture:
            return "TE_";
        case UiKind::Widget:
            return "WI_";
        case UiKind::ScrollView:
            return "SV_";
        case UiKind::Slider:
            return "PB_";
        case UiKind::Transform:
            return "TR_";
        case UiKind::Panel:
            return "IT_";
        case UiKind::Animation:
            return "AN_";
        case UiKind::ProgressBar:
            return "BA_";
        case UiKind::PopupList:
            return "PL_";
        // Covers the kinds looked up by full name. For these uiName(kind, id) yields the bare
        // digits, such as "00300".
        default:
            return "";
    }
}

const char* uiKindName(UiKind kind) {
    switch (kind) {
        case UiKind::Label:
            return "label";
        case UiKind::Button:
            return "button";
        case UiKind::Toggle:
            return "toggle";
        case UiKind::Input:
            return "edit";
        case UiKind::Grid:
            return "grid";
        case UiKind::Sprite:
            return "sprite";
        case UiKind::Texture:
            return "texture";
        case UiKind::Widget:
            return "widget";
        case UiKind::ScrollView:
            return "scroll";
        case UiKind::Slider:
            return "slider";
        case UiKind::Transform:
            return "transform";
        case UiKind::Panel:
            return "panel";
        case UiKind::Animation:
            return "animation";
        case UiKind::ProgressBar:
            return "progress";
        case UiKind::BoxCollider:
            return "collider";
        case UiKind::PopupList:
            return "popup";
        case UiKind::CenterOnChild:
            return "center";
        case UiKind::PlayTween:
            return "playtween";
    }
    return "";
}

// Five digits is a minimum width, not a limit: 300 becomes "00300" and 123456 stays "123456". The
// longest 32-bit int takes 11 characters with its sign, so 16 bytes are enough.
std::string uiName(std::string_view prefix, int id) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%05d", id);
    return std::string(prefix) + buf;
}

std::string uiName(UiKind kind, int id) {
    return uiName(uiPrefix(kind), id);
}

bool isRowTemplate(std::string_view name) {
    return !name.empty() && name.back() == 'P';
}

// Returns 0 for failure as well as for a real id of 0, so callers cannot tell the two apart.
int uiIdAfter(std::string_view name, std::string_view prefix) {
    size_t at = name.find(prefix);
    // An empty prefix is found at position 0 of any name, so it has to be refused explicitly.
    if (prefix.empty() || at == std::string_view::npos) return 0;
    std::string_view rest = name.substr(at + prefix.size());
    // The piece runs to the next occurrence of the prefix.
    size_t next = rest.find(prefix);
    // In "BU_00001BU_00002" this cuts the text down to "00001", giving 1 instead of failing on the
    // second prefix.
    if (next != std::string_view::npos) rest = rest.substr(0, next);
    int v = 0;
    auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v);
    // The number must fill the whole piece: "LA_00300P" stops at the P and gives 0. A value too
    // large for int also gives 0, through ec.
    if (ec != std::errc() || p != rest.data() + rest.size()) return 0;
    return v;
}

}  // namespace plat
