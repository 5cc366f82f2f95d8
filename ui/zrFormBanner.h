// The banner (form 1500): the notice the server sends after login, with a
// text and up to two pictures that open web pages. Entering frees its panel
// (and the sign-in calendar's) until the next interface load.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "ui/zrIFormBase.h"

namespace plat {
class UiLabel;
class UiTexture;
}  // namespace plat

class zrFormBanner : public zrIFormBase {
public:
    // Entering frees the panels this long after closing.
    static constexpr int32_t DELETE_DELAY_MS = 800;

    zrFormBanner();
    ~zrFormBanner() override;

    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    void _Recv_Banner(const std::string* StrJson);
    // Starts loading one picture into one texture widget through the running
    // object manager's HTTP client (none: no download); the banner does not wait.
    void _Set_Banner(const std::string& stUrl, plat::UiTexture* Tex);
    void _On_Enter();
    void _Del_Form();

    // "\/" stands for "/" in the banner's addresses.
    static std::string Unescape_Url(const std::string& s);
    // "\n" (backslash, n) is a line break in the notice text.
    static std::string Unescape_Text(const std::string& s);

    // Pictures asked for so far: address and texture widget name.
    struct Request {
        std::string stUrl;
        std::string stTexture;
    };
    const std::vector<Request>& Get_Requests() const { return _Requests; }

    const std::string& Get_B1() const { return _stB1; }
    const std::string& Get_B2() const { return _stB2; }
    const std::string& Get_B1Link() const { return _stB1Link; }
    const std::string& Get_B2Link() const { return _stB2Link; }

private:
    void _Open_Url(const std::string& url);

    std::string _stB1, _stB2, _stB1Link, _stB2Link;
    plat::Handle<plat::UiLabel> _LA1501;
    // Downloaded pictures stay owned here while a texture shows them.
    std::vector<std::shared_ptr<plat::Object>> _Pictures;
    std::shared_ptr<int> _Alive;
    std::vector<Request> _Requests;
};
