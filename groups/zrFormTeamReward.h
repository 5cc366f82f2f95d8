// The team rewards (22500, page 3 of the team menu): the prizes by placing
// range from the setting team_reward, built once per interface load.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "platform/io/Json.h"
#include "ui/zrIFormBase.h"

namespace plat {
class UiSprite;
}

class zrFormTeamReward : public zrIFormBase {
public:
    zrFormTeamReward() : zrIFormBase(Common::ZR_FORM_TEAM_REWARD) {}

    void ReLoad() override;
    void On_Visible() override;

    // The setting's text with every backslash-n pair, then every backslash, removed.
    static std::string Clean(std::string text);
    bool Get_Refresh() const { return _bRefresh; }

    // ---- public for tests ----
    void _Refresh_Info();

private:
    // Adds the item rows of one range from y down; returns the next free y.
    float _Dup_Item(float y, const plat::Json& range);

    bool _bRefresh = false;
    plat::Handle<plat::UiSprite> _PN22511, _PN22512;
};
