/*
 * Takes a name for a new team, checks it locally and sends it to the server as a small JSON
 * object. The click on 22002 runs _On_Create, which passes the text through Name_Rule and
 * Create_Text before the request leaves. The reply comes back through On_RecvMsg, which swaps this
 * form for the team menu on success and keeps it open on a refusal.
 */
#include "groups/zrFormTeamCreate.h"

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "groups/zrGroupSteps.h"
#include "platform/io/Json.h"
#include "platform/ui/UiInput.h"
#include "stable/zrCreateManager.h"
#include "ui/zrEmojiManager.h"

using namespace zrGroupSteps;

namespace {
namespace C = Common;
constexpr int32_t kNameEmpty = 486, kNameLength = 485;
constexpr int32_t kHelpTeam = 14;
}  // namespace

void zrFormTeamCreate::ReLoad() {
    if (zrFormSteps::Mode() == 2) zrIFormBase::ReLoad();
}

bool zrFormTeamCreate::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    Play(false, false, true);
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    return true;
}

bool zrFormTeamCreate::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    switch (iFID) {
        case 22002:
            _On_Create();
            return true;
        case 22001:
            Broadcast(C::ZRA_RF_HELP_MODE, kHelpTeam);
            Play(true, C::ZR_FORM_HELP, false, true);
            return true;
        case 22000:
            Play(false, false, true);
            if (auto* gui = zrReach::GUI()) gui->Add_CloseList(C::ZR_FORM_MAIN_MAP);
            return true;
        default:
            return false;
    }
}

bool zrFormTeamCreate::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                  const std::string* StrJson) {
    (void)usData, (void)StrJson;
    if (usType != C::ZRS_TEAM_CREATE) return false;
    Close_Wait();
    // A refusal leaves the form open with its message, so the name can be changed and sent again.
    if (dwDa1 != 0) {
        zrFormSteps::Show_MessageEx(0, dwDa1);
        return true;
    }
    Play(false, false, true);
    Play(true, C::ZR_FORM_TEAM_MENU, false, true);
    return true;
}

// The checks run from cheap to specific, and the first failure decides the message: an empty name
// gives 486, a name of 1 or 13 UTF-16 units gives 485. What Check_Char returns is passed on
// unchanged, so its 0 is what lets a name through.
int32_t zrFormTeamCreate::Name_Rule(const std::string& name) {
    if (name.empty()) return kNameEmpty;
    const size_t n = zrEmojiManager::To_Utf16(name).size();
    if (n < 2 || n > 12) return kNameLength;
    return zrCreateManager::Check_Char(name);
}

std::string zrFormTeamCreate::Create_Text(const std::string& name) {
    plat::OrderedJson j = plat::OrderedJson::object();
    j["name"] = name;
    return plat::dumpJson(j);
}

void zrFormTeamCreate::_On_Create() {
    auto* edit = Find_Edit(22001);
    if (!edit) {
        zrObjectManager::Error_Log("Find Edit 22001 error");
        return;
    }
    const std::string name = edit->getValue();
    // A nonzero result is both the failure flag and the number of the message to show.
    if (int32_t c = Name_Rule(name)) {
        zrFormSteps::Show_MessageEx(0, c);
        return;
    }
    const std::string text = Create_Text(name);
    Request(C::ZRC_TEAM_CREATE, 0, 0, &text);
}
