// The face of another player on a texture widget: the social picture when the
// player has a social id ("" and "0" are none) and social faces are on
// (setting bFBIcon); otherwise the friend manager's shirt-pattern face. Also
// the player row of the friend pages, painted around that face.
#pragma once

#include <cstdint>
#include <string>

#include "platform/io/Json.h"

class zrIFormBase;
namespace plat {
class Node;
class UiTexture;
}  // namespace plat

namespace zrFace {

// Social picture: the texture is cleared and queued with the social picture
// loader, which fills it at once from its cache or after the download. Else
// Set_FriendIcon(iPaShirt, Tex, iDefIcon). Nothing for a null texture.
void Paint(plat::UiTexture* Tex, const std::string& stFB, int32_t iPaShirt, int32_t iDefIcon = 0);

// What a player row shows.
struct Row {
    std::string stName;
    int32_t iTitleNo = 0;
    int32_t iLevel = 0;
    std::string stFB;
    int32_t iPaShirt = 0;
    int32_t iUpdated = 0;  // last active, UTC seconds
};
// The row of a player record ("fname", "ftitle", "flevel", "ffb", "fpa_shirt",
// "fupdated"; missing or of another kind: empty, 0).
Row Read_Row(const plat::Json& j);
// Name, title name, level and age into labels iLabel .. iLabel + 3 under row,
// the face on Tex.
void Paint_Row(zrIFormBase& form, plat::Node* row, int32_t iLabel, plat::UiTexture* Tex, const Row& r);

}  // namespace zrFace
