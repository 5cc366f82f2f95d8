// The banner picture of a battle: a download step routine, run by the entry
// component, that puts the picture at an address into a texture widget. The
// widget is held weakly: one gone (or whose holder is gone) when the download
// ends is not touched. A failed download logs "<error> <address>" and leaves
// the widget's texture as it was. No cache, no retry. Forms keep one holder
// each; it owns the picture its widget shows.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace plat {
class Object;
class UiTexture;
}  // namespace plat

class zrBattleBanner {
public:
    zrBattleBanner();
    ~zrBattleBanner();
    zrBattleBanner(const zrBattleBanner&) = delete;
    zrBattleBanner& operator=(const zrBattleBanner&) = delete;

    // Starts one download through the running object manager's HTTP client
    // (none: nothing happens); nothing for an empty address or no widget.
    void Set_Banner(const std::string& stUrl, plat::UiTexture* Tex);
    // The same with a battle's "icon" address, its escaped slashes undone.
    void Set_Icon(const nlohmann::json& b, plat::UiTexture* Tex);
    // The picture shown last, or null.
    plat::Object* Get_Picture() const;

    struct State;

private:
    std::shared_ptr<State> _State;
};
