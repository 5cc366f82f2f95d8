/*
 * Turns a profile answer into the texts, face and race rows of a popup with two views. The payload
 * is parsed before anything on the form changes; then the view is chosen, the old race rows are
 * hidden and the fields are filled, with _Refresh_List showing up to three rows. Two of the
 * buttons close the popup and pass a decision on as a GUI action, for the class itself keeps
 * nothing of the profile.
 */
#include "social/zrFormFriendInfo.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include "core/CommonConst.h"
#include "core/CommonRefresh.h"
#include "core/zrConvert.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiText.h"
#include "race/zrPathList.h"
#include "race/zrRaceManager.h"
#include "social/zrFace.h"
#include "social/zrSocialSteps.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

constexpr int32_t kNoGroup = 269;
constexpr int32_t kCourse = 30;
constexpr int32_t kFace = 13901;

// A whole number of 1 to 4 digits at s[i], moving i past it.
std::optional<int> Number(const std::string& s, size_t& i) {
    int v = 0;
    auto r = std::from_chars(s.data() + i, s.data() + std::min(s.size(), i + 4), v);
    // from_chars also takes a minus sign; Month_Day turns such parts away by asking for at least 1
    // in each.
    if (r.ec != std::errc() || r.ptr == s.data() + i) return std::nullopt;
    i = size_t(r.ptr - s.data());
    return v;
}

}  // namespace

// Walks the text with one index, part by part. "2024-3-7 10:20" gives 2024, 3 and 7 with the index
// on the space, and so "03/07"; "2024-3/7" gives "" because the second separator has to equal the
// first.
std::string zrFormFriendInfo::Month_Day(const std::string& stDate) {
    size_t i = 0;
    auto y = Number(stDate, i);
    if (!y || i >= stDate.size() || (stDate[i] != '-' && stDate[i] != '/')) return {};
    const char sep = stDate[i++];
    auto m = Number(stDate, i);
    if (!m || i >= stDate.size() || stDate[i] != sep) return {};
    ++i;
    auto d = Number(stDate, i);
    if (!d || *y < 1 || *m < 1 || *m > 12 || *d < 1 || *d > 31) return {};
    if (i < stDate.size() && stDate[i] != ' ' && stDate[i] != 'T') return {};
    // The checks above hold both parts to two digits, so the five characters and the end mark fit.
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d/%02d", *m, *d);
    return buf;
}

void zrFormFriendInfo::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    if (iTypeID == Common::ZRA_RF_FRIEND_INFO) _Recv_FriendInfo(dwDa1, str);
}

bool zrFormFriendInfo::Check_Texture(plat::UiTexture* Tex) {
    // Without the null test, a missing face texture would match a null Tex.
    return Tex && Tex == Find_Texture(kFace);
}

void zrFormFriendInfo::_Clear_History() {
    for (int32_t k = 0; k < MAX_RACES; ++k) Set_Active("widget", 13911 + 10 * k, false);
}

void zrFormFriendInfo::_Recv_FriendInfo(int32_t iMode, const std::string* StrJson) {
    std::optional<plat::Json> j;
    if (StrJson) {
        // A profile that does not read leaves the popup as it was.
        std::string why;
        j = zrPayload::Parse(*StrJson, &why);
        if (!j || !j->is_object()) {
            zrObjectManager::Error_Log("Recv_FriendInfo error : " +
                                       (why.empty() ? std::string("not an object") : why));
            return;
        }
    }
    Set_Active("widget", 13901, iMode == 0);
    Set_Active("widget", 13902, iMode != 0);
    // Hidden before the new races are read: a profile with one race would otherwise keep the
    // second and third row of the player shown before.
    _Clear_History();
    if (!j) return;
    Set_Field(13901, plat::escapeMarkup(zrPayload::TextOr(*j, "name")));
    Set_Field(13902, zrPayload::IntOr(*j, "level"));
    const std::string group = zrPayload::TextOr(*j, "group_name");
    Set_Field(13904, group.empty() ? zrFormSteps::Message(kNoGroup) : plat::escapeMarkup(group));
    Set_Field(13905, zrConvert::Convert_UID(zrPayload::IntOr(*j, "user_id")));
    Set_Field(13906, zrPayload::IntOr(*j, "r_win"));
    Set_Field(13907, zrPayload::IntOr(*j, "num_zr"));
    Set_Field(13908, zrPayload::IntOr(*j, "num_zs"));
    Set_Field(13909, zrPayload::IntOr(*j, "num_h1"));
    Set_Field(13910, zrPayload::IntOr(*j, "b_win"));
    zrFace::Paint(Find_Texture(kFace), zrPayload::TextOr(*j, "fb"), zrPayload::IntOr(*j, "pa_shirt"));
    Set_Field(13903, zrStallText::Age_Text(zrPayload::IntOr(*j, "fupdated")));
    _Refresh_List(zrPayload::Array(*j, "c_h"));
}

void zrFormFriendInfo::_Refresh_List(const plat::Json* Ar) {
    if (!Ar || Ar->empty()) return;
    auto* rm = zrReach::Race();
    // The form has three rows; later races have none to show in.
    const size_t n = std::min(Ar->size(), size_t(MAX_RACES));
    for (size_t k = 0; k < n; ++k) {
        const plat::Json& e = (*Ar)[k];
        // The number of the date, with the row's other parts counted back from it: for k = 1 it is
        // 13924, the row and race name are 13921, the horse 13922 and the place 13923.
        const int32_t b = 13914 + 10 * int32_t(k);
        Set_Active("widget", b - 3, true);
        if (!e.is_object()) continue;
        std::string name = zrPayload::TextOr(e, "name");
        // A race without a name is called after its course: map 2 takes message 32, and the
        // distance is added when the path is found.
        if (name.empty()) {
            const int32_t map = zrPayload::IntOr(e, "map_no");
            name = zrFormSteps::Message(kCourse + map);
            auto path = rm ? rm->Get_PathList().Get_PathInfo(map, zrPayload::IntOr(e, "way_no")) : nullptr;
            if (path) name = zrStallText::Fill_Text("{0} {1}M", {name, std::to_string(path->iTotalDistance)});
        }
        Set_Field(b - 3, name);
        Set_Field(b - 2, plat::escapeMarkup(zrPayload::TextOr(e, "horse_name")));
        const int32_t place = zrPayload::IntOr(e, "re_loc");
        // Places below 4 have a picture, place 1 being CO_0046 and place 3 CO_0048; later ones get
        // a text such as 4th. Each branch clears what the other one sets, as the rows are reused
        // from profile to profile.
        if (place < 4) {
            Set_Field(b - 1, "");
            Set_Active("sprite", b - 1, true);
            Set_Sprite(b - 1, "CO_00" + std::to_string(place + 45));
        } else {
            Set_Active("sprite", b - 1, false);
            Set_Field(b - 1, std::to_string(place) + "th");
        }
        Set_Field(b, Month_Day(zrPayload::TextOr(e, "date")));
    }
}

bool zrFormFriendInfo::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    Play(false, false, true);
    return true;
}

bool zrFormFriendInfo::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    auto* gui = zrReach::GUI();
    switch (iFID) {
        case 13901:
        case 13910:
            return zrFormSteps::Close_Button(this, bSound);
        case 13902:
            Play(false, false, true);
            // No id goes along, so whoever takes this code must know the application by itself.
            if (gui) gui->On_Action(Common::ZRA_RF_MAIL_GROUP_APPLY, 0, nullptr);
            return true;
        case 13903:
            Play(false, false, true);
            if (gui) gui->On_Action(Common::ZRA_RF_MAIL_NOTE_DELETE, 0, nullptr);
            return true;
        default:
            return false;
    }
}
