/*
 * Keeps two columns of cloned message rows, world and group, in step with the chat manager's
 * buffers. ReLoad finds the templates and views of the new scene and replays both buffers;
 * On_Action replays one of them; lines the player enters are drawn at once and added to the buffer
 * as well. Rows of both channels go through _Put_Row, which stacks them downward and keeps the
 * channel's next y, total height and highest message id. Update then counts down the highlights of
 * the channel in front and renews the group ages.
 */
#include "social/zrFormChat.h"

#include <algorithm>

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrProfile.h"
#include "core/zrReach.h"
#include "core/zrSocketManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"
#include "social/zrChatManager.h"
#include "social/zrFace.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrStallText.h"
#include "stable/zrTitleManager.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

using plat::Node;
namespace C = Common;

constexpr int32_t kEmpty = 314;
constexpr int32_t kLength = 315;
constexpr int32_t kLevel = 316;
// Both limits count UTF-16 units, not bytes or visible characters: an emoji outside the basic
// plane counts as two.
constexpr size_t kMinUnits = 4;
constexpr size_t kMaxUnits = 80;
constexpr int32_t kWorldLevel = 4;  // at or below it the world channel is closed
constexpr int32_t kSpringMs = 10;

zrCharData* Me() {
    auto* cm = zrReach::Char();
    return cm ? cm->Get_PData() : nullptr;
}

int32_t My_ID() {
    const zrCharData* d = Me();
    return d ? d->iCharID : 0;
}

void Show(int32_t iNo) {
    if (auto* mm = zrReach::Message()) mm->Show_MessageEx(0, iNo);
}

// The text with every byte that starts no valid UTF-8 sequence replaced by U+FFFD.
std::string Valid_Utf8(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length: 0x41 is 1, 0xC3 is 2, 0xE2 is 3, 0xF0 is 4. A
        // stray continuation byte such as 0x80 gives 0 and is refused.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool ok = n > 0 && i + n <= s.size();
        uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (size_t k = 1; ok && k < n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            ok = (d & 0xC0) == 0x80;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are no characters either.
        if (ok && ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) ||
                   (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF))
            ok = false;
        if (ok) {
            out.append(s, i, n);
            i += n;
        } else {
            // One byte is skipped, not the length the lead byte promised, so good text after a
            // broken lead survives: C3 41 becomes U+FFFD followed by "A".
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

// The wire text of a chat line: valid UTF-8, each double quote a single one.
std::string Payload(const std::string& s) {
    std::string out = Valid_Utf8(s);
    // Replacing byte by byte cannot split a character, because the bytes of a multi-byte UTF-8
    // sequence are all 0x80 or above.
    std::replace(out.begin(), out.end(), '"', '\'');
    return out;
}

}  // namespace

// One channel's state, so that the drawing code is written once. The members are references into
// the form: a Channel passed by value still moves the form's own y, height and highest id. Build
// it for the call at hand and don't store it.
struct zrFormChat::Channel {
    std::vector<zrCObject>& list;
    int32_t& y;
    int32_t& height;
    int32_t& maxID;
    Node* sv;
};

zrFormChat::Channel zrFormChat::_World() {
    return {_WList, _iWy, _iWHeight, _iMaxWID, _SV15710.get()};
}

zrFormChat::Channel zrFormChat::_Group() {
    return {_GList, _iGy, _iGHeight, _iMaxGID, _SV15770.get()};
}

void zrFormChat::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    // The old rows went with the old scene.
    _WList.clear();
    // The lists are cleared without Destroy, unlike in _Del_WList. The highest ids are left alone,
    // so messages already drawn before the load come back without a highlight.
    _GList.clear();
    _iMode = 0;
    Node* form = Get_FormNode();
    _ED15700 = plat::Handle<Node>();
    if (auto* ed = Find_Edit(15700)) _ED15700 = plat::Handle<Node>(ed->node());
    if (form && Find_Object(form, plat::uiName("WI_", 15710)))
        if (auto* w = Find_Widget(15710)) _iSHeight = w->height;
    // The templates are hidden and serve as sources for copies; _Put_Row switches each copy on. A
    // template that isn't found leaves an empty handle, and its rows are then not drawn.
    auto tpl = [&](const char* name) {
        Node* n = form ? zrObjectManager::FindEx(name, plat::Handle<Node>(form)).get() : nullptr;
        if (n) n->setActive(false);
        return plat::Handle<Node>(n);
    };
    auto view = [&](int32_t id) {
        auto* sv = Find_ScrollView(id);
        return plat::Handle<Node>(sv ? sv->node() : nullptr);
    };
    // The positions are reset here too, because the replay below returns before its own reset when
    // the buffer is empty.
    _iWy = ST_Y;
    _iWHeight = 0;
    _SV15710 = view(15710);
    _BC15711P = tpl("BC_15711P");
    _BC15712P = tpl("BC_15712P");
    _BC15713P = tpl("BC_15713P");
    _iGy = ST_Y;
    _iGHeight = 0;
    _SV15770 = view(15770);
    _BC15771P = tpl("BC_15771P");
    _BC15772P = tpl("BC_15772P");
    // The replays come last: they need the templates and views found above, and the view height
    // for scrolling.
    _Recv_ChatWAll();
    _Recv_ChatGAll();
}

void zrFormChat::On_Visible() {
    zrIFormBase::On_Visible();
    const zrCharData* d = Me();
    Set_Enable("button", 15703, d && !d->stGroupName.empty());
    // The move to the bottom runs from a callback after the form is shown. It captures this, so
    // the form must still exist when it fires.
    if (auto* cb = zrReach::CB()) cb->Add_CallBack(kSpringMs, [this] { _Spring_Panel(); });
}

bool zrFormChat::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    Play(false, false, true);
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    return true;
}

bool zrFormChat::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)bSound;
    switch (iFID) {
        case 15700:
            Play(false, false, true);
            return true;
        case 15701:
            // The mode is 0 for world and 2 for group. It decides where _On_Enter sends and which
            // list Update watches.
            _iMode = 0;
            return true;
        case 15703:
            _iMode = 2;
            return true;
        case 15704:
            _On_Enter();
            return true;
        case 15711:
            _On_WButton(Button);
            return true;
        case 15771:
            _On_GButton(Button);
            return true;
        default:
            return false;
    }
}

void zrFormChat::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)str;
    if (zrFormSteps::Mode() != 2 || !Get_FormPanel()) return;
    if (iTypeID == C::ZRA_RF_CHAT_GROUP) {
        // A non-zero value becomes the highest seen id and must be set before the redraw, which
        // compares against it: with 120, rows up to id 120 are drawn plain and 121 gets a
        // highlight. Zero keeps the present mark.
        if (dwDa1 != 0) _iMaxGID = dwDa1;
        _Recv_ChatGAll();
    } else if (iTypeID == C::ZRA_RF_CHAT_WORLD) {
        if (dwDa1 != 0) _iMaxWID = dwDa1;
        _Recv_ChatWAll();
    }
}

bool zrFormChat::Check_Texture(plat::UiTexture* Tex) {
    // The null test matters: the player's own rows and system posts have no icon, so a null
    // texture would match them below.
    if (!Tex) return false;
    for (auto* l : {&_WList, &_GList})
        for (auto& o : *l)
            if (o.Get_Icon() == Tex) return true;
    return false;
}

void zrFormChat::Update() {
    if (zrFormSteps::Mode() != 2 || !Get_Active()) return;
    // Highlights of the other channel stand still until its tab is chosen, so they are not used up
    // unseen.
    if (_iMode == 0)
        _Check_List(_WList, _SV15710.get(), false);
    else
        _Check_List(_GList, _SV15770.get(), true);
    const int32_t now = zrObjectManager::Get_Second();
    // The comparison is strict: after a refresh at second 100 the next one comes at 131. If the
    // form was inactive for longer than that, its first update refreshes at once.
    if (_iSecond + AGE_EVERY < now) {
        _iSecond = now;
        _Refresh_Time();
    }
}

// ---------------------------------------------------------------- rebuilding

void zrFormChat::_Del_WList() {
    for (auto& o : _WList) Destroy(o.Get_Object());
    _WList.clear();
    _iWy = ST_Y;
    _iWHeight = 0;
}

void zrFormChat::_Del_GList() {
    for (auto& o : _GList) Destroy(o.Get_Object());
    _GList.clear();
    _iGy = ST_Y;
    _iGHeight = 0;
}

void zrFormChat::_Recv_ChatWAll() {
    auto* cm = zrReach::Chat();
    // An empty buffer leaves the present rows standing; they are removed only when there is
    // something to draw in their place.
    if (!cm || cm->Get_WList().empty()) return;
    _Del_WList();
    const int32_t me = My_ID();
    for (const auto& j : cm->Get_WList()) {
        // Own lines are told apart by the character id, which is why _On_Enter stores it with the
        // text.
        if (zrPayload::IntOr(j, "char_id") == me)
            _Print_WSelf(zrStallText::Line_Breaks(zrPayload::TextOr(j, "msg")));
        else
            Print_WOther(j);
    }
}

void zrFormChat::_Recv_ChatGAll() {
    auto* cm = zrReach::Chat();
    if (!cm || cm->Get_GList().empty()) return;
    _Del_GList();
    const int32_t me = My_ID();
    for (const auto& j : cm->Get_GList()) {
        if (zrPayload::IntOr(j, "char_id") == me)
            _Print_GSelf(zrStallText::Line_Breaks(zrPayload::TextOr(j, "msg")));
        else
            Print_GOther(j);
    }
}

// ---------------------------------------------------------------- drawing

zrCObject* zrFormChat::_Put_Row(Channel c, Node* tpl, int32_t iBubble, const plat::Json* j, int32_t iGlow,
                                const std::function<void(Node*, Node*)>& fill) {
    // The steps shared by all row kinds: copy the template at the channel's next y, let fill write
    // the texts, measure, record, and move the channel on. The result points into the row vector,
    // so it holds only until that list next changes.
    if (!tpl) return nullptr;
    Node* row = Duplicate(tpl, float(ST_X), float(c.y));
    if (!row) return nullptr;
    std::string name = tpl->name();
    // The copy is named after its template without the final P: "BC_15712P" gives "BC_15712".
    if (!name.empty() && name.back() == 'P') name.pop_back();
    row->setName(name);
    row->setActive(true);
    auto* col = row->getComponent<plat::UiCollider>();
    auto* bubble = Find_Sprite(iBubble, row);
    if (!col || !bubble) {
        // The unusable copy is destroyed because it isn't in the list yet, and nothing else would
        // remove it.
        Destroy(row);
        return nullptr;
    }
    // The texts must be in before fitToText, since the bubble's height follows from them and the
    // row's height from the bubble. A bubble of 70 makes a row of 80, with the collider 80 high
    // and centred at -40 because a row extends downward from its origin.
    fill(row, bubble->node());
    bubble->fitToText();
    const int32_t h = bubble->height + 10;
    col->vSize.y = float(h);
    col->vCentre.y = -float(h) / 2;
    int32_t count = 0;
    plat::UiTexture* icon = nullptr;
    if (j) {
        // System posts have no face. _Check_List relies on this missing icon to tell a post from a
        // speaker's row.
        if (iBubble != 15713)
            icon = _Find_Texture(plat::uiName("BU_", iBubble == 15712 ? 15711 : 15771), row, true);
        const int32_t id = zrPayload::IntOr(*j, "id");
        // With a highest id of 100, a message with id 100 was drawn before and its glow is hidden,
        // while 101 starts the countdown and raises the mark to 101. Id 0 means unnumbered: it
        // gets the highlight and leaves the mark as it is.
        if (id != 0 && id <= c.maxID) {
            Set_Active("sprite", iGlow, false, bubble->node());
        } else {
            count = _iCount;
            c.maxID = std::max(c.maxID, id);
        }
    }
    c.list.emplace_back(count, h, bubble, icon, row, j ? std::optional<plat::Json>(*j) : std::nullopt);
    // The new row is already in the list here. Above 49 rows the oldest goes and the rest are laid
    // out again from the top, the new one included: heights 80 and 60 put the first rows at 275
    // and 195 and the third at 135. A full manager buffer of 50 messages therefore shows its
    // latest 49.
    if (c.list.size() > size_t(MAX_ROWS)) {
        Destroy(c.list.front().Get_Object());
        c.list.erase(c.list.begin());
        c.y = ST_Y;
        c.height = 0;
        for (auto& o : c.list) {
            if (Node* r = o.Get_Object()) r->setLocalPosition({float(ST_X), float(c.y), 0});
            c.y -= o.Get_Height();
            c.height += o.Get_Height();
        }
    } else {
        c.y -= h;
        c.height += h;
    }
    return &c.list.back();
}

void zrFormChat::_Scroll(Channel c, bool bOwn) {
    Node* n = c.sv;
    auto* sv = n ? n->getComponent<plat::UiScrollView>() : nullptr;
    // Rows that fit into the view need no scrolling.
    if (!sv || c.height <= _iSHeight) return;
    const plat::Vec3 p = n->localPosition();
    // Someone else's message moves the view only when the reader is near the bottom. With rows of
    // 1000 in a view of 580, the limit is 1000 - 580 - 320 = 100: a reader scrolled by more than
    // 100 follows, one further up is left reading. The player's own line moves the view
    // regardless.
    if (!bOwn && !(p.y - float(_iScTop) > float(c.height - _iSHeight - 320))) return;
    sv->springTo({p.x, float(Bottom_Y(c.height)), p.z}, SPRING);
}

void zrFormChat::_Spring_Panel() {
    // Both channels are moved, whatever the mode, so the other tab is at its newest row too when
    // it is opened.
    for (Channel c : {_World(), _Group()}) {
        auto* sv = c.sv ? c.sv->getComponent<plat::UiScrollView>() : nullptr;
        if (!sv || c.height <= _iSHeight) continue;
        const plat::Vec3 p = c.sv->localPosition();
        sv->springTo({p.x, float(Bottom_Y(c.height)), p.z}, SPRING);
    }
}

void zrFormChat::_Print_WSelf(const std::string& str) {
    Channel c = _World();
    // Own rows pass no message object, so they have no face, no highlight and nothing for the face
    // buttons to open.
    if (_Put_Row(c, _BC15711P.get(), 15711, nullptr, 0,
                 [&](Node*, Node* b) { Set_Field(15711, plat::escapeMarkup(str), b); }))
        _Scroll(c, true);
}

void zrFormChat::_Print_GSelf(const std::string& str) {
    Channel c = _Group();
    if (_Put_Row(c, _BC15771P.get(), 15771, nullptr, 0,
                 [&](Node*, Node* b) { Set_Field(15771, plat::escapeMarkup(str), b); }))
        _Scroll(c, true);
}

void zrFormChat::Print_WOther(const plat::Json& j) {
    if (zrPayload::IntOr(j, "char_id") == 0)
        _Print_WPost(j);
    else
        _Print_WOther(j);
}

void zrFormChat::_Print_WOther(const plat::Json& j) {
    Channel c = _World();
    zrCObject* o = _Put_Row(c, _BC15712P.get(), 15712, &j, 15714, [&](Node* row, Node* b) {
        // Names, group and text are other players' words: printed literally.
        const std::string name = plat::escapeMarkup(zrPayload::TextOr(j, "name"));
        const std::string group = plat::escapeMarkup(zrPayload::TextOr(j, "group"));
        // With a group the line reads like "Ann (Wolves)", without one just "Ann".
        Set_Field(15713, group.empty() ? name : zrStallText::Fill_Text("{0} ({1})", {name, group}), b);
        zrFace::Paint(_Find_Texture(plat::uiName("BU_", 15711), row, true), zrPayload::TextOr(j, "fb"),
                      zrPayload::IntOr(j, "pa_shirt"), 1);
        Set_Field(15715, zrStallText::Fill("Lv {0}", {zrPayload::IntOr(j, "level")}), b);
        Set_Field(15714, plat::escapeMarkup(zrStallText::Line_Breaks(zrPayload::TextOr(j, "msg"))), b);
    });
    if (!o) return;
    _Set_Title(o->Get_Object(), 15712, j);
    _Scroll(c, false);
}

void zrFormChat::_Print_WPost(const plat::Json& j) {
    Channel c = _World();
    if (_Put_Row(c, _BC15713P.get(), 15713, &j, 15716, [&](Node*, Node* b) {
            // Unlike a speaker's words, the text of a post is not escaped, so markup in it takes
            // effect.
            Set_Field(15717, zrStallText::Line_Breaks(zrPayload::TextOr(j, "msg")), b);
        }))
        _Scroll(c, false);
}

void zrFormChat::Print_GOther(const plat::Json& j) {
    Channel c = _Group();
    zrCObject* o = _Put_Row(c, _BC15772P.get(), 15772, &j, 15774, [&](Node* row, Node* b) {
        Set_Field(15773, plat::escapeMarkup(zrPayload::TextOr(j, "name")), b);
        zrFace::Paint(_Find_Texture(plat::uiName("BU_", 15771), row, true), zrPayload::TextOr(j, "fb"),
                      zrPayload::IntOr(j, "pa_shirt"), 1);
        _Set_Age(b, j);
        Set_Field(15774, plat::escapeMarkup(zrStallText::Line_Breaks(zrPayload::TextOr(j, "msg"))), b);
    });
    if (!o) return;
    _Set_Title(o->Get_Object(), 15772, j);
    _Scroll(c, false);
}

void zrFormChat::_Set_Title(Node* row, int32_t iLabel, const plat::Json& j) {
    Set_Active("label", iLabel, true, row);
    const int32_t no = zrPayload::IntOr(j, "title_no");
    if (no == 0) {
        Set_Field(iLabel, std::string(), row);
        return;
    }
    auto* tm = zrReach::Title();
    const plat::Json* t = tm ? tm->Get_Title(no) : nullptr;
    if (!t) return;
    Set_Field(iLabel, zrPayload::TextOr(*t, zrProfile::Get_Region() != 0 ? "title_en" : "title_tw"), row);
}

void zrFormChat::_Set_Age(Node* bubble, const plat::Json& j) {
    Set_Field(15775, zrStallText::Age_Text(zrPayload::Int64(j, "second").value_or(0)), bubble);
}

void zrFormChat::_Refresh_Time() {
    // Own rows carry no message object and are passed over.
    for (auto& o : _GList)
        if (o.Get_Json() && o.Get_Sprite()) _Set_Age(o.Get_Sprite()->node(), *o.Get_Json());
}

// ---------------------------------------------------------------- highlight

void zrFormChat::_Check_List(std::vector<zrCObject>& list, Node* sv, bool bGroup) {
    auto* panel = sv ? sv->getComponent<plat::UiPanel>() : nullptr;
    if (!panel) return;
    // Top and bottom of the visible strip in row coordinates, following the panel's clip offset.
    // At offset 0 and a view height of 580 they are 280 and -310. A row counts when its whole
    // bubble lies between them.
    const float top = panel->vClipOffset.y + float(ST_Y) + 5;
    const float bottom = top - float(_iSHeight) - 10;
    for (auto& o : list) {
        Node* row = o.Get_Object();
        plat::UiSprite* bubble = o.Get_Sprite();
        if (o.iCount <= 0 || !row || !bubble) continue;
        const float y = row->localPosition().y;
        if (y < bottom || y > top || y - float(bubble->height) < bottom) continue;
        // The count falls by one per update in view and pauses, without starting over, while the
        // row is out of view. The glow plays on the last step, so a count of 45 needs 45 updates
        // in view, and 0 then keeps it from playing again.
        if (o.iCount == 1) {
            const int32_t glow = bGroup ? 15774 : o.Get_Icon() ? 15714 : 15716;
            if (Node* s = Find_Object(bubble->node(), plat::uiName("PN_", glow))) Play_Object(s, true, false);
        }
        --o.iCount;
    }
}

// ---------------------------------------------------------------- sending

void zrFormChat::_On_Enter() {
    Node* edn = _ED15700.get();
    auto* ed = edn ? edn->getComponent<plat::UiInput>() : nullptr;
    const zrCharData* d = Me();
    // While the speaking ban runs, Enter does nothing and the text stays in the field.
    if (!ed || !_SV15710.get() || (d && d->iBanSpeak > 0)) return;
    const std::string text = ed->getValue();
    const size_t units = plat::Utf16_Length(text);
    if (text.empty()) return Show(kEmpty);
    if (units < kMinUnits || units > kMaxUnits) return Show(kLength);
    // Level 5 is the first that may use the world channel; missing player data counts as too low.
    // The group channel has no level rule.
    if (_iMode == 0 && (!d || d->iLevel <= kWorldLevel)) return Show(kLevel);
    const plat::Json entry = {{"char_id", My_ID()}, {"msg", text}};
    auto* sm = zrReach::Socket();
    auto* cm = zrReach::Chat();
    if (_iMode == 2) {
        // The line is shown and stored before it is sent, without waiting for an answer. Row and
        // buffer keep the text as typed; Payload changes just the copy that is sent.
        _Print_GSelf(text);
        if (cm) cm->Add_GroupMsg(entry);
        if (sm) sm->Send(C::ZRC_CHAT_GROUP, 0, 0, Payload(text));
    } else {
        _Print_WSelf(text);
        if (cm) cm->Add_WorldMsg(entry);
        if (sm) sm->Send(C::ZRC_CHAT_WORLD, 0, 0, Payload(text));
    }
    // Reached only when the checks have passed, so a refused text can be corrected.
    ed->setValue("");
}

// ---------------------------------------------------------------- faces

int32_t zrFormChat::_Find_Index(const std::vector<zrCObject>& list, const Node* obj) const {
    // Rows hold handles that may have become empty, so a null node must not be allowed to match
    // one.
    if (!obj) return -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Get_Object() == obj) return int32_t(i);
    return -1;
}

void zrFormChat::_On_WButton(plat::UiButton* Button) {
    Node* n = Button ? Button->node() : nullptr;
    // A face button sits directly under its row, so its parent is the node to look for in the
    // list.
    const int32_t i = _Find_Index(_WList, n ? n->parent() : nullptr);
    const plat::Json* j = i >= 0 ? _WList[size_t(i)].Get_Json() : nullptr;
    if (!j) {
        zrObjectManager::Error_Log("On_WButton error");
        return;
    }
    auto* gui = zrReach::GUI();
    if (!gui) return;
    const std::string name = zrPayload::TextOr(*j, "name");
    // The name must go before the mode: the popup sets its mode to 0 when it takes a name, which
    // would wipe a mode sent earlier. Both must arrive before the popup is shown, as it sets up
    // its buttons from them at that point.
    gui->On_Action(C::ZRA_RF_FRIEND_NAME, zrPayload::IntOr(*j, "char_id"), &name);
    gui->On_Action(C::ZRA_RF_FRIEND_MODE, zrPayload::IntOr(*j, "g_id") != 0 ? 1 : 0, nullptr);
    Play(true, C::ZR_FORM_CHAT_CONTROL, false, true);
}

void zrFormChat::_On_GButton(plat::UiButton* Button) {
    Node* n = Button ? Button->node() : nullptr;
    const int32_t i = _Find_Index(_GList, n ? n->parent() : nullptr);
    const plat::Json* j = i >= 0 ? _GList[size_t(i)].Get_Json() : nullptr;
    if (!j) {
        zrObjectManager::Error_Log("On_GButton error");
        return;
    }
    auto* gui = zrReach::GUI();
    if (!gui) return;
    const std::string name = zrPayload::TextOr(*j, "name");
    gui->On_Action(C::ZRA_RF_FRIEND_NAME, zrPayload::IntOr(*j, "char_id"), &name);
    // A speaker in the group channel counts as a group member without a look at "g_id".
    gui->On_Action(C::ZRA_RF_FRIEND_MODE, 1, nullptr);
    Play(true, C::ZR_FORM_CHAT_CONTROL, false, true);
}
