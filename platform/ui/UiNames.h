// Widget kinds and their name prefixes: a widget is named by a kind prefix and
// a five-digit, zero-padded id ("LA_00300"); row templates add a trailing "P".
#pragma once

#include <string>
#include <string_view>

namespace plat {

enum class UiKind {
    Label,          // LA_
    Button,         // BU_
    Toggle,         // BU_ (shares the button prefix)
    Input,          // ED_
    Grid,           // Grid_
    Sprite,         // PN_
    Texture,        // TE_
    Widget,         // WI_ (any drawable)
    ScrollView,     // SV_
    Slider,         // PB_
    Transform,      // TR_ (any node)
    Panel,          // IT_
    Animation,      // AN_ (play-animation trigger)
    ProgressBar,    // BA_
    BoxCollider,    // full name only
    PopupList,      // PL_ (full name only in the game)
    CenterOnChild,  // full name only
    PlayTween,      // full name only
};

// "LA_", "Grid_", ... ; "" for kinds looked up by full name only.
const char* uiPrefix(UiKind kind);
// Short kind name used in logs and the lookup audit ("label", "button", ...).
const char* uiKindName(UiKind kind);
// Prefix + id written with five digits: uiName(UiKind::Label, 300) == "LA_00300".
std::string uiName(UiKind kind, int id);
std::string uiName(std::string_view prefix, int id);
// True when the node name marks a hidden row template (ends in "P").
bool isRowTemplate(std::string_view name);
// The number after the first `prefix` in `name` ("BU_02402" -> 2402); 0 when
// the prefix is missing or what follows is not a decimal number.
int uiIdAfter(std::string_view name, std::string_view prefix);

}  // namespace plat
