/*
 * Runs the page that lies behind a battle's own pages. When shown it fills in the battle's name
 * and subtitle and opens the battle menu; when hidden it closes the battle pages and reports the
 * main map to the server. Two widget sets share the work, 17000 for type 1 and 17010 for other
 * types, and the button handler answers both.
 */
#include "standings/zrFormBattleBG.h"

#include <cctype>

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "platform/ui/UiText.h"
#include "stable/zrStallText.h"
#include "standings/zrBattleManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

namespace C = Common;

constexpr int32_t kMsgSpan = 442;

// Month and day of a date-time text "yyyy-mm-dd hh:mm:ss" (any separators): its
// second and third runs of digits; 0 for runs that are missing.
std::pair<int64_t, int64_t> Month_Day(const std::string& s) {
    // Holds the first three runs of digits: "7-03-09 10:20:30" gives 7, 3 and 9, so 3 and 9 are
    // returned and the time is never read.
    int64_t v[3] = {0, 0, 0};
    int n = 0;
    for (size_t i = 0; i < s.size() && n < 3;) {
        // The cast matters, as isdigit is undefined for the negative values a plain char can have.
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) {
            ++i;
            continue;
        }
        // Stops growing at six digits so a long run can't overflow; the remaining digits are still
        // skipped as part of the same run.
        int64_t x = 0;
        for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
            if (x < 100000) x = x * 10 + (s[i] - '0');
        v[n++] = x;
    }
    return {v[1], v[2]};
}

}  // namespace

std::string zrFormBattleBG::Subtitle(const nlohmann::json& b) {
    std::string title = zrPayload::Text(b, "title").value_or("");
    // A title of its own wins. Otherwise the span is built from both dates, so a start of 3/9 and
    // an end of 3/15 fill the message with 3, 9, 3, 15.
    if (!title.empty()) return title;
    const auto [m1, d1] = Month_Day(zrPayload::Text(b, "start_at").value_or(""));
    const auto [m2, d2] = Month_Day(zrPayload::Text(b, "end_at").value_or(""));
    return zrStallText::Fill(zrFormSteps::Message(kMsgSpan), {m1, d1, m2, d2});
}

void zrFormBattleBG::_Refresh_Info() {
    const nlohmann::json* b = zrBattleManager::Current();
    // Without a running battle the widgets keep what they showed before.
    if (!b) return;
    const bool one = zrPayload::Int<int32_t>(*b, "type").value_or(0) == 1;
    Set_Active("widget", 17000, one);
    Set_Active("widget", 17010, !one);
    // Both sets number their fields alike: name at base + 1, subtitle at base + 2, so 17001 and
    // 17002 or 17011 and 17012.
    const int32_t base = one ? 17000 : 17010;
    // Escaped so that markup characters in a name show as plain text.
    Set_Field(base + 1, plat::escapeMarkup(zrPayload::Text(*b, "name").value_or("")));
    Set_Field(base + 2, Subtitle(*b));
}

void zrFormBattleBG::On_Visible() {
    _Refresh_Info();
    Play(true, C::ZR_FORM_BATTLE_MENU, false, true);
}

void zrFormBattleBG::On_Invisible() {
    // The menu may have been replaced by another battle page, so all five are closed, not just the
    // one On_Visible opened.
    for (int32_t id : {C::ZR_FORM_BATTLE_RANK, C::ZR_FORM_BATTLE_MENU, C::ZR_FORM_BATTLE_TARGET,
                       C::ZR_FORM_BATTLE_REWARD, C::ZR_FORM_BATTLE_RECORD})
        Play(false, id, false, true);
    zrFormSteps::Send(C::ZRC_MAIN_MODE, 0, uint16_t(C::ZR_FORM_MAIN_MAP));
}

void zrFormBattleBG::_Help(int32_t iTopic) {
    // The topic is sent ahead of opening the help form. Without a running interface the topic is
    // skipped, but the form is still asked to open.
    if (auto* gui = zrReach::GUI()) gui->On_Action(C::ZRA_RF_HELP_MODE, iTopic, nullptr);
    Play(true, C::ZR_FORM_HELP, false, true);
}

bool zrFormBattleBG::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    switch (iFID) {
        case 17000:
        case 17010:
            // The back sound is played here by hand, so the click's own sound is switched off.
            bSound = false;
            Play(false, false, true);
            zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
            return true;
        case 17001:
            _Help(7);
            return true;
        case 17011:
            _Help(9);
            return true;
        default:
            return false;
    }
}

bool zrFormBattleBG::On_Escape() {
    return Escape_Close(true);
}
