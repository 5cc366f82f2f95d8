/*
 * Turns a name, an aim and a logo into a new group. The logo arrives by broadcast and is kept in
 * _iIcon, while the two texts stay in their edit fields. _On_Create checks the texts and opens the
 * confirm box, _CB_Group checks the cost and sends the request, and _Recv_Create handles the
 * answer. The player's own data changes only after a result of 0.
 */
#include "groups/zrFormGroupCreate.h"

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "groups/zrGroupSteps.h"
#include "platform/io/Json.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrCharData.h"
#include "stable/zrCreateManager.h"
#include "stable/zrStallText.h"
#include "ui/zrEmojiManager.h"

using namespace zrGroupSteps;

namespace {

constexpr int32_t kConfirmGroup = 9;
constexpr int32_t kMsgLevel = 308;
constexpr int32_t kNameEmpty = 309, kNameLength = 310, kAimEmpty = 311, kAimLength = 312;
constexpr int32_t kBrace = 135, kQuote = 333;

// The forms' own character rule: braces and backslashes, then double quotes.
int32_t Own_Check(const std::string& s) {
    // The first kind found decides the message, so a text with both a brace and a quote is refused
    // for the brace.
    if (s.find_first_of("{}\\") != std::string::npos) return kBrace;
    if (s.find('"') != std::string::npos) return kQuote;
    return 0;
}

// Lengths are counted in UTF-16 units, not bytes. An accented letter counts as 1 even where it
// takes two bytes, and a character outside the basic plane counts as 2.
size_t Units(const std::string& s) {
    return zrEmojiManager::To_Utf16(s).size();
}

}  // namespace

void zrFormGroupCreate::ReLoad() {
    zrIFormBase::ReLoad();
    _iIcon = 1;
}

void zrFormGroupCreate::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)str;
    // Logos count from 1, so a 0 is ignored and the current choice stays.
    if (iTypeID != Common::ZRA_RF_GROUP_ICON || dwDa1 == 0) return;
    _iIcon = dwDa1;
    zrGroupManager::Set_Logo(Find_Sprite(11101), _iIcon);
}

bool zrFormGroupCreate::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    Play(false, false, true);
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    return true;
}

bool zrFormGroupCreate::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    switch (iFID) {
        case 11102:
        case 11103:
            // The mode goes out before the picker opens. In mode 0 the picker broadcasts the
            // choice back to this form; in any other mode it would ask for payment.
            Broadcast(Common::ZRA_RF_GROUP_ICON_MODE, 0);
            Play(true, Common::ZR_FORM_GROUP_ICON, false, true);
            return true;
        case 11101:
            _On_Create();
            return true;
        case 11100:
            return Back_To_GroupMenu(this, bSound);
        default:
            return false;
    }
}

// The first broken rule wins: empty, then length, then characters. A name of 2 or 12 units passes
// the length check, one of 13 does not. Names also go through Check_Char, which aims do not.
int32_t zrFormGroupCreate::Name_Rule(const std::string& name) {
    if (name.empty()) return kNameEmpty;
    const size_t n = Units(name);
    if (n < 2 || n > 12) return kNameLength;
    if (int32_t c = zrCreateManager::Check_Char(name)) return c;
    return Own_Check(name);
}

int32_t zrFormGroupCreate::Aim_Rule(const std::string& aim) {
    if (aim.empty()) return kAimEmpty;
    const size_t n = Units(aim);
    if (n < 10 || n > 40) return kAimLength;
    return Own_Check(aim);
}

std::string zrFormGroupCreate::Create_Text(int32_t iIcon, const std::string& aim, const std::string& name) {
    // The ordered object keeps the keys as they are inserted, so these assignments must stay in
    // this order.
    plat::OrderedJson j = plat::OrderedJson::object();
    j["icon"] = iIcon;
    j["aim"] = aim;
    j["name"] = name;
    return plat::dumpJson(j);
}

void zrFormGroupCreate::_On_Create() {
    auto* name = Find_Edit(11101);
    if (!name) {
        zrObjectManager::Error_Log("Find Edit 11101 error");
        return;
    }
    if (int32_t c = Name_Rule(name->getValue())) {
        zrFormSteps::Show_MessageEx(0, c);
        return;
    }
    auto* aim = Find_Edit(11102);
    if (!aim) {
        zrObjectManager::Error_Log("Find Edit 11102 error");
        return;
    }
    if (int32_t c = Aim_Rule(aim->getValue())) {
        zrFormSteps::Show_MessageEx(0, c);
        return;
    }
    const zrSetting& st = Setting();
    Confirm(this, kConfirmGroup, st.iGrNeCash, st.iGrNePoint, [this] { _CB_Group(); });
}

void zrFormGroupCreate::_CB_Group() {
    const zrSetting& st = Setting();
    // The cost is checked on confirmation, not when the button is clicked. The edits are looked up
    // again as well, so the request carries what they hold now.
    if (!Check_Cost(st.iGrNeCash, st.iGrNePoint)) return;
    auto* name = Find_Edit(11101);
    auto* aim = Find_Edit(11102);
    if (!name || !aim) return;
    const std::string text = Create_Text(_iIcon, aim->getValue(), name->getValue());
    Request(Common::ZRC_GROUP_CREATE, 0, 0, &text);
}

bool zrFormGroupCreate::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                   const std::string* StrJson) {
    (void)usData, (void)StrJson;
    if (usType != Common::ZRS_GROUP_CREATE) return false;
    _Recv_Create(dwDa1);
    return true;
}

void zrFormGroupCreate::_Recv_Create(int32_t iCode) {
    // The wait ends before the code is looked at, so a refusal does not leave it open.
    Close_Wait();
    // This refusal has a placeholder for the required level, so it cannot take the plain path for
    // other codes below.
    if (iCode == kMsgLevel) {
        if (auto* m = zrReach::Message())
            m->Show_MessageEx(0, zrStallText::Fill(zrFormSteps::Message(kMsgLevel), {Setting().iGrNeLevel}));
        return;
    }
    if (iCode != 0) {
        zrFormSteps::Show_MessageEx(0, iCode);
        return;
    }
    auto* cm = zrReach::Char();
    // The local data is brought up to date before the group page opens, since the group forms take
    // the leader's rights from iGPos and the name from stGroupName.
    if (zrCharData* d = cm ? cm->Get_PData() : nullptr) {
        d->iGPos = 1;
        if (auto* name = Find_Edit(11101)) d->stGroupName = name->getValue();
    }
    Open_Page(this, Common::ZR_FORM_GROUP_MAIN);
    zrFormSteps::Send(Common::ZRC_MAIN_MODE, 0, uint16_t(Common::ZR_FORM_GROUP_MAIN));
}
