/*
 * Draws the running battle's record, as zrBattleManager holds it, together with the standing the
 * server sends back. Each showing sets the buttons again, while the banner, the text and the over
 * mark are redrawn only along with the timed request for the standing. The reply arrives through
 * On_RecvMsg and fills the fields. The button handler opens the sub-forms or leaves the battle
 * forms for the regular menu.
 */
#include "standings/zrFormBattleMenu.h"

#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrServerManager.h"
#include "platform/ui/UiTexture.h"
#include "stable/zrStallText.h"
#include "standings/zrBattleManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

namespace C = Common;

// A missing or unusable number reads as 0, so a battle without "end_sec" is not open.
int64_t Num(const nlohmann::json& b, const char* key) {
    return zrPayload::Int64(b, key, zrPayload::NUMBER).value_or(0);
}

}  // namespace

// Copies the text in one pass and gives up at the first fault, so the caller gets a complete
// result or none. For example "{0:00}:{1}" with 9 and 21 gives "09:21".
std::optional<std::string> zrFormBattleMenu::Format(const std::string& fmt,
                                                    std::initializer_list<int64_t> args) {
    const std::vector<int64_t> a(args);
    std::string out;
    for (size_t i = 0; i < fmt.size(); ++i) {
        const char c = fmt[i];
        if (c == '}') {
            if (i + 1 < fmt.size() && fmt[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < fmt.size() && fmt[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // All up to the next closing brace is the placeholder: an index, then optionally a colon
        // and a pad.
        const size_t close = fmt.find('}', i + 1);
        if (close == std::string::npos) return std::nullopt;
        const std::string inner = fmt.substr(i + 1, close - i - 1);
        const size_t colon = inner.find(':');
        const std::string index = inner.substr(0, colon);
        const std::string pad = colon == std::string::npos ? std::string() : inner.substr(colon + 1);
        auto n = zrPayload::Decimal<int32_t>(index);
        // Signs are refused before the range test, so "+0" does not count as index 0. With an
        // empty argument list any index is out of range.
        if (index.empty() || index[0] == '-' || index[0] == '+' || !n || *n < 0 || size_t(*n) >= a.size())
            return std::nullopt;
        std::string v = std::to_string(a[size_t(*n)]);
        // A run of zeros pads to its width; other formats show the plain number.
        if (!pad.empty() && pad.find_first_not_of('0') == std::string::npos && v.size() < pad.size())
            v.insert(0, pad.size() - v.size(), '0');
        out += v;
        // Moves to the closing brace; the loop's own step then passes it, so it is not taken for a
        // lone brace.
        i = close;
    }
    return out;
}

std::string zrFormBattleMenu::Description(const nlohmann::json& b) {
    const std::string text = zrStallText::Line_Breaks(zrPayload::Text(b, "desc").value_or(""));
    const int64_t end = Num(b, "end_hour");
    auto filled = end == 24 ? Format(text, {}) : Format(text, {Num(b, "start_hour"), end});
    return filled ? *filled : text;
}

bool zrFormBattleMenu::Is_Open(const nlohmann::json& b, int64_t iNow) {
    // Both ends are excluded: at exactly start_sec or end_sec the battle is closed.
    if (!(Num(b, "start_sec") < iNow && iNow < Num(b, "end_sec"))) return false;
    const int64_t end = Num(b, "end_hour");
    if (end == 24) return true;
    const int32_t h = zrObjectManager::Get_DateTime(iNow).iHour;
    // Only the hour is compared, so the whole last hour counts: 9 to 21 is open from 09:00 through
    // 21:59.
    return Num(b, "start_hour") <= h && h <= end;
}

// Clearing the stamp lets the next showing redraw and ask without waiting out the minute.
void zrFormBattleMenu::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _iSecond = 0;
}

void zrFormBattleMenu::On_Visible() {
    const nlohmann::json* b = zrBattleManager::Current();
    if (!b) return;
    const int32_t type = zrPayload::Int<int32_t>(*b, "type").value_or(0);
    const int32_t now = zrObjectManager::Get_Second();
    // The test is strict: after a request at second 1000, a showing at 1060 sends nothing and one
    // at 1061 asks again. The stamp is set when sending, so a lost reply does not shorten the
    // wait.
    if (_iSecond + CHAR_POLL_SEC < now) {
        _iSecond = now;
        _Refresh_Info(*b);
        zrFormSteps::Send(C::ZRC_BATTLE_CHAR, type, 0);
    }
    Set_Active("widget", 17100, type == 1);
    Set_Active("widget", 17110, type != 1);
    _Refresh_Button(*b);
}

void zrFormBattleMenu::_Refresh_Info(const nlohmann::json& b) {
    _Banner.Set_Icon(b, Find_Texture(17101, nullptr, true));
    Set_Field(17107, Description(b));
    // The mark waits a minute past the end. With end_sec 1000 the enter button is off from 1000
    // on, but the mark first shows at 1061.
    Set_Active("sprite", 17102, Num(b, "end_sec") + 60 < zrReach::Server_Second());
}

// Type 1 shows 17101 and 17102 whatever its reward. Other types show 17101 and 17107 with a reward
// text, or 17102 and 17106 without one.
void zrFormBattleMenu::_Refresh_Button(const nlohmann::json& b) {
    Set_Enable("button", 17105, Is_Open(b, zrReach::Server_Second()));
    const bool one = zrPayload::Int<int32_t>(b, "type").value_or(0) == 1;
    const bool reward = !zrPayload::Text(b, "reward").value_or("").empty();
    Set_Active("button", 17101, one || reward);
    Set_Active("button", 17102, one || !reward);
    Set_Active("button", 17106, !one && !reward);
    Set_Active("button", 17107, !one && reward);
}

bool zrFormBattleMenu::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                  const std::string* StrJson) {
    (void)dwDa1, (void)usData;
    if (usType != C::ZRS_BATTLE_CHAR) return false;
    _Recv_Data(StrJson);
    return true;
}

void zrFormBattleMenu::_Recv_Data(const std::string* StrJson) {
    if (!StrJson) return;
    auto j = zrPayload::Parse(*StrJson);
    // A bad reply is logged, cut to 200 characters, and the fields keep their earlier values.
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Recv_Data error json=" + StrJson->substr(0, 200));
        return;
    }
    auto I = [&](const char* k) { return zrPayload::Int<int32_t>(*j, k).value_or(0); };
    // The points also go to the battle manager, where they can be read apart from this form's
    // field.
    if (auto* bm = zrReach::Battle()) bm->iPT = I("pt");
    Set_Field(17101, I("rank"));
    Set_Field(17102, I("pt"));
    Set_Field(17103, I("race"));
    Set_Field(17104, I("win1"));
    Set_Field(17105, I("win2"));
    Set_Field(17106, I("win3"));
}

void zrFormBattleMenu::_Enter() {
    Play(false, C::ZR_FORM_BATTLE_BG, false, true);
    auto* gui = zrReach::GUI();
    // The close list is emptied before the regular menu opens and is added; clearing it later
    // would drop the new entry.
    if (gui) gui->Clear_CloseList();
    Play(true, C::ZR_FORM_REGULAR_MENU, false, true);
    if (gui) gui->Add_CloseList(C::ZR_FORM_REGULAR_MENU);
}

bool zrFormBattleMenu::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    switch (iFID) {
        case 17101:
            _Open(C::ZR_FORM_BATTLE_REWARD);
            return true;
        case 17103:
            _Open(C::ZR_FORM_BATTLE_RANK);
            return true;
        case 17104:
            _Open(C::ZR_FORM_BATTLE_RECORD);
            return true;
        // Both ids lead to the targets; _Refresh_Button shows at most one of them at a time.
        case 17106:
        case 17107:
            _Open(C::ZR_FORM_BATTLE_TARGET);
            return true;
        case 17105:
            _Enter();
            return true;
        default:
            return false;
    }
}
