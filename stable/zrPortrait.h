// The face of a player on a texture widget: the social picture when the
// player has a social id ("" and "0" are none) and social faces are on
// (setting bFBIcon); otherwise the friend manager's shirt-pattern face.
#pragma once

#include <cstdint>
#include <string>

namespace plat {
class UiTexture;
}  // namespace plat

namespace zrPortrait {

// Social picture: the texture is cleared and queued with the social picture
// loader, which fills it at once from its cache or after the download. Else
// Set_FriendIcon(iPaShirt, Tex, iDefIcon). Nothing for a null texture.
void Paint(plat::UiTexture* Tex, const std::string& stFB, int32_t iPaShirt, int32_t iDefIcon = 0);

}  // namespace zrPortrait
