/*
 * Lets the player claim mail gifts and open the results that mails point to. A list action fills
 * the rows, a click turns a row back into its gift record, and the request goes out under a wait
 * box. The claimed id stays in _iGiftID from the click to the reply, because the reply handlers
 * take no id of their own and remove whatever gift that field names. A gift leaves the mail
 * manager first and the rows second. Claims that can change the inventory also raise _bRecvItem,
 * which is acted on when the page is hidden.
 */
#include "social/zrFormMailGift.h"

#include <string_view>

#include "competitions/zrSMatchManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrProfile.h"
#include "core/zrReach.h"
#include "core/zrSetting.h"
#include "core/zrSocketManager.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiPopupList.h"
#include "race/zrRaceData.h"
#include "social/zrMailManager.h"
#include "social/zrMailRows.h"
#include "social/zrSocialSteps.h"
#include "stable/zrChItemManager.h"
#include "stable/zrCharManager.h"
#include "stable/zrFormHorseName.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using plat::Node;

constexpr int32_t kMsgMany = 196;  // the owned count would reach 200
constexpr int32_t kSoundGet = 19;
constexpr int32_t kOwnedCap = 200;

// A reply's payload that is present and does not parse: logged, the reply dropped.
bool Broken(const std::string* StrJson, const char* stFunc) {
    // A missing payload is not broken: false lets the caller go on to the reply code, so a refusal
    // without a body still gets its message. On a parse error the wait box is closed here, since
    // callers return before they reach Accepted.
    if (!StrJson) return false;
    std::string why;
    if (zrPayload::Parse(*StrJson, &why)) return false;
    zrObjectManager::Error_Log(std::string(stFunc) + " parse error: " + why);
    if (auto* m = zrReach::Message()) m->Close_Wait();
    return true;
}

// Closes the wait box; false for a refusal, whose message the box of bEx shows.
bool Accepted(int32_t iCode, bool bEx) {
    // The wait box goes before the message is shown. Without a message manager the verdict still
    // comes from iCode alone.
    auto* m = zrReach::Message();
    if (m) m->Close_Wait();
    if (iCode == 0) return true;
    if (m) {
        if (bEx)
            m->Show_MessageEx(0, iCode);
        else
            m->Show_Message(0, iCode, false);
    }
    return false;
}

void Keep_Result(const zrRaceData& r) {
    // Both result handlers call this before opening their form, so the race data is in place by
    // the time the form appears.
    if (auto* sm = zrReach::SMatch()) sm->Set_RaceResult(r);
}

void Set_CPJson(const std::string* StrJson) {
    if (auto* ch = zrReach::Char()) ch->Set_CPJson(StrJson);
}

// The request a result mail's "json" names ("Race:n", "CRace:n", "Bet:n"), 0 for none.
uint16_t Result_Request(std::string_view prefix) {
    // The match is exact and case-sensitive, so "CRace" does not fall under "Race". 0 serves as
    // "no request", and _On_Detail then does nothing.
    if (prefix == "Race") return C::ZRC_MATCH_RESULT_MAIL;
    if (prefix == "CRace") return C::ZRC_CL_RACE_RESULT_MAIL;
    if (prefix == "Bet") return C::ZRC_BET_RESULT_MAIL;
    return 0;
}

}  // namespace

// ---------------------------------------------------------------- binding

void zrFormMailGift::ReLoad() {
    // _Recv_GiftList makes the same test, so in another mode the rows are neither made nor filled.
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _iGiftID = 0;
    // Cleared first, so that a load which finds no panel or popup leaves a null handle, which
    // _On_SortChange checks, and not the one from the load before.
    _PL7599 = {};
    _WI7501P = zrMailRows::Make(_GiftList, *this, "WI_07501P", "WI_07501", kMaxObj);
    Node* panel = Get_FormNode();
    if (!panel) return;
    if (auto pl = zrObjectManager::FindEx("PL_07599", plat::Handle<Node>(panel)))
        _PL7599 = plat::Handle<plat::UiPopupList>(pl->getComponent<plat::UiPopupList>());
    auto* pl = _PL7599.get();
    if (!pl) return;
    const zrProfile* prof = zrFormSteps::Profile();
    // The saved order is selected before the caption handler is attached, so restoring it does not
    // run this load's handler. A missing profile counts as order 0.
    const bool bKnown = pl->Select(prof ? prof->Get_GiftSort() : 0);
    // The caption (LA_07599) reports every choice.
    if (auto* l = pl->getLabel()) l->OnChange.Set([this](plat::UiLabel&) { _On_SortChange(); });
    if (!bKnown) {
        // A saved order the popup does not offer: its first item, saved and asked for.
        pl->Select(0);
        // Called directly, so the choice is saved even if the caption did not change. If the
        // caption already ran the handler, this second run finds the index equal to the saved one
        // and returns.
        _On_SortChange();
    }
}

// The claim flag starts afresh with each showing, so closing the page reacts to claims made since
// it opened.
void zrFormMailGift::On_Visible() {
    zrIFormBase::On_Visible();
    _bRecvItem = false;
    _Reset_Scroll();
    _Refresh_Date();
}

void zrFormMailGift::On_Invisible() {
    // The flag is raised when a claim is sent, not when it succeeds, so a refused claim also leads
    // to an inventory request. It is lowered before sending, so hiding the page again without a
    // new claim asks for nothing.
    if (!_bRecvItem) return;
    _bRecvItem = false;
    zrFormSteps::Send(C::ZRC_CHAR_ITEM, 0, 0);
    if (auto* gui = zrReach::GUI()) gui->On_Action(C::ZRA_RF_TRAIN_CLEAR, 0, nullptr);
}

void zrFormMailGift::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)dwDa1, (void)str;
    if (iTypeID == C::ZRA_RF_MAIL_GIFT_LIST) _Recv_GiftList();
}

bool zrFormMailGift::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)usData;
    switch (usType) {
        case C::ZRS_MAIL_GIFT_RECV:
            _Recv_Gift(dwDa1, StrJson);
            return true;
        case C::ZRS_MAIL_GIFT_RECV_ALL:
            _Recv_GiftAll(dwDa1, StrJson);
            return true;
        case C::ZRS_MAIL_GIFT_HORSE_RECV:
            _Recv_GiftHorseRecv(dwDa1);
            return true;
        case C::ZRS_MATCH_RESULT_MAIL:
            _Recv_RaceResult(dwDa1, false, StrJson);
            return true;
        case C::ZRS_CL_RACE_RESULT_MAIL:
            _Recv_RaceResult(dwDa1, true, StrJson);
            return true;
        case C::ZRS_BET_RESULT_MAIL:
            _Recv_BetMail(dwDa1, StrJson);
            return true;
        default:
            return false;
    }
}

bool zrFormMailGift::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)bSound;
    // The sound in cases 7500 and 7502 belongs to the click: it plays without waiting for the
    // reply, and also when _On_Receive returned without sending.
    switch (iFID) {
        case 7500:
            _On_GiftAll();
            zrFormSteps::Play_Sound(kSoundGet);
            return true;
        case 7501:
            _On_Detail(Button ? Button->node() : nullptr);
            return true;
        case 7502:
            _On_Receive(Button);
            zrFormSteps::Play_Sound(kSoundGet);
            return true;
        default:
            return false;
    }
}

// ---------------------------------------------------------------- rows

void zrFormMailGift::_Recv_GiftList() {
    if (zrFormSteps::Mode() != 2) return;
    auto* mail = zrReach::Mail();
    // The handle is tested at fill time because the template belongs to the loaded interface; Fill
    // receives the outcome together with the names for its reports.
    zrMailRows::Fill(_GiftList, mail ? mail->Get_GiftArray() : nullptr, _WI7501P.get() != nullptr,
                     "WI_07501P", "Recv_GiftList");
}

int32_t zrFormMailGift::_Find_Row(const Node* Obj) const {
    return zrMailRows::Find(_GiftList, Obj);
}

void zrFormMailGift::_Refresh_Date() {
    zrMailRows::Refresh_Dates(_GiftList);
}

void zrFormMailGift::_Reset_Scroll() {
    zrMailRows::Reset_Scroll(_Find_Transform("SV_07501"));
}

// ---------------------------------------------------------------- claims

void zrFormMailGift::_On_Receive(plat::UiButton* Button) {
    auto* mail = zrReach::Mail();
    const plat::Json* g = mail ? mail->Get_GiftArray() : nullptr;
    if (!Button || _GiftList.empty() || !g || g->empty()) return;
    const plat::Json* gift = nullptr;
    // While the tutorial runs the clicked row is ignored: the first gift whose p1 is the tutorial
    // item is taken, with 1003 as the item when there are no settings. If no gift matches, the
    // click ends here.
    if (zrFormSteps::Tutorial_Runs()) {
        const zrSetting* s = zrReach::Setting();
        const int32_t tu = s ? s->iTuItem : 1003;
        for (const auto& e : *g)
            if (zrSocialSteps::Number(e, "p1") == tu) {
                gift = &e;
                break;
            }
        if (!gift) return;
    } else {
        // The claim button sits inside its row, so its parent node is what identifies the row. The
        // row click in _On_Detail passes the button's own node instead.
        gift = zrMailRows::Listed(_GiftList, Button->node() ? Button->node()->parent() : nullptr, g,
                                  "On_Receive");
        if (!gift) return;
    }
    // Without its kind a gift is neither an item nor a horse: nothing to claim.
    const std::optional<int32_t> kind = zrPayload::Int<int32_t>(*gift, "p1", zrPayload::NUMBER);
    if (!kind) {
        zrObjectManager::Error_Log("On_Receive p1 missing id = " +
                                   std::to_string(zrSocialSteps::Number(*gift, "id")));
        return;
    }
    // Stored before the paths part, because the confirm box, the name form and the later reply all
    // come back without an id.
    _iGiftID = zrSocialSteps::Number(*gift, "id");
    const int32_t p1 = *kind;
    // p1 decides the path: from 100 up it is an item id, below that the gift is a horse and needs
    // a name. So 1003 is looked up among the owned items, while 7 opens the name form.
    if (p1 >= 100) {
        auto* items = zrReach::ChItem();
        const zrPItemData* owned = items ? items->Get_Item(p1) : nullptr;
        // The sum is taken in 64 bits so that two large counts cannot overflow. Owning 150, a gift
        // of 49 makes 199 and is claimed at once; a gift of 50 makes 200 and asks first. An item
        // not owned yet skips the question whatever its amount.
        if (owned && int64_t(owned->iCnt) + zrSocialSteps::Number(*gift, "p2") >= kOwnedCap) {
            if (auto* m = zrReach::Message()) m->Show_Message(1, kMsgMany, [this] { _CB_Receive(); });
            return;
        }
        _CB_Receive();
        return;
    }
    auto* gui = zrReach::GUI();
    if (!gui) return;
    // The title action and the callback both come before the form is shown, so it opens ready to
    // report to this page. Nothing is sent to the server until a name comes back through
    // _CB_NameEnter.
    gui->On_Action(C::ZRA_RF_NAME_TITLE, 1, nullptr);
    if (auto* f = gui->Get_Form<zrFormHorseName>()) {
        f->Set_CallBack([this](const std::string& name) { _CB_NameEnter(name); });
        Play(true, f, false);
    }
}

// Reached directly or from the confirm box; it relies on _iGiftID having been set by _On_Receive.
void zrFormMailGift::_CB_Receive() {
    _bRecvItem = true;
    zrFormSteps::Show_Wait();
    zrFormSteps::Send(C::ZRC_MAIL_GIFT_RECV, _iGiftID);
}

// Unlike the item claims this leaves _bRecvItem alone, so naming a horse does not by itself cause
// an inventory request on closing.
void zrFormMailGift::_CB_NameEnter(const std::string& name) {
    zrFormSteps::Show_Wait();
    if (auto* s = zrReach::Socket()) s->Send(C::ZRC_MAIL_GIFT_HORSE_RECV, _iGiftID, 0, name);
}

void zrFormMailGift::_On_GiftAll() {
    _bRecvItem = true;
    zrFormSteps::Show_Wait();
    zrFormSteps::Send(C::ZRC_MAIL_GIFT_RECV_ALL);
}

void zrFormMailGift::_Recv_Gift(int32_t iCode, const std::string* StrJson) {
    // The order matters: an unreadable payload drops the reply whole, a readable one goes to the
    // character manager whatever the code says, and the gift is removed on code 0 alone.
    if (Broken(StrJson, "Recv_Gift")) return;
    if (StrJson) Set_CPJson(StrJson);
    if (Accepted(iCode, true)) _Del_Gift();
}

void zrFormMailGift::_Recv_GiftHorseRecv(int32_t iCode) {
    if (!Accepted(iCode, true)) return;  // the name form stays for another name
    // The gift is removed before the name form closes; from here on the name has been accepted.
    _Del_Gift();
    Play(false, C::ZR_FORM_HORSE_NAME, false, true);
}

void zrFormMailGift::_Recv_GiftAll(int32_t iCode, const std::string* StrJson) {
    if (Broken(StrJson, "Recv_GiftAll")) return;
    if (StrJson) Set_CPJson(StrJson);
    if (!Accepted(iCode, true)) return;
    // The manager's list and the badges stay until the next list arrives.
    _Del_GiftList();
    _Reset_Scroll();
}

void zrFormMailGift::_Del_GiftList() {
    // The row objects stay in the vector with their contents cleared, ready for the next fill.
    for (auto& r : _GiftList) r.Clear(true);
}

void zrFormMailGift::_Del_Gift() {
    auto* mail = zrReach::Mail();
    // The manager has the first word: if it does not know the id, the rows stay as they are and no
    // count action goes out.
    if (!mail || !mail->Del_Gift(_iGiftID)) return;
    int32_t a = -1;
    for (size_t i = 0; i < _GiftList.size(); ++i)
        if (_GiftList[i].Get_ID() == _iGiftID) {
            a = int32_t(i);
            break;
        }
    if (a < 0) {
        zrObjectManager::Error_Log("Del_Gift index = -1");
        return;
    }
    // With rows holding 11, 12 and 13 and _iGiftID 12, a is 1 and the contents of 13 move up to
    // row 1. The row nodes themselves keep their places.
    zrMailRows::Shift_Up(_GiftList, size_t(a));
    if (auto* gui = zrReach::GUI()) gui->On_Action(C::ZRA_RF_MAIL_COUNT, 0, nullptr);
}

// ---------------------------------------------------------------- result mails

void zrFormMailGift::_On_Detail(Node* Row) {
    const int32_t index = _Find_Row(Row);
    if (index < 0) {
        zrObjectManager::Error_Log("On_Detail index = -1");
        return;
    }
    auto* mail = zrReach::Mail();
    const plat::Json* gift = mail ? mail->Gel_Gift(_GiftList[size_t(index)].Get_ID()) : nullptr;
    if (!gift) return;
    const std::string json = zrPayload::Text(*gift, "json").value_or("");
    const size_t colon = json.find(':');
    // Without a colon the whole text is compared: "Hello" names no request and ends quietly, while
    // a bare "Race" passes and is logged below for its missing number.
    const uint16_t type = Result_Request(std::string_view(json).substr(0, colon));
    if (type == 0) return;
    if (colon == std::string::npos) {
        zrObjectManager::Error_Log("On_Detail json = " + json);
        return;
    }
    const size_t end = json.find(':', colon + 1);
    // For "CRace:45:x" colon is 5 and end is 8, so two characters from position 6 give "45".
    // Without a second colon the rest of the text is taken. If no number comes out of it, 0 is
    // sent.
    const std::string_view num =
        std::string_view(json).substr(colon + 1, end == std::string::npos ? end : end - colon - 1);
    const int32_t no = zrPayload::Narrow<int32_t>(zrPayload::Decimal64(num), zrPayload::Fit::CUT).value_or(0);
    zrFormSteps::Show_Wait();
    zrFormSteps::Send(type, no);
}

void zrFormMailGift::_Recv_RaceResult(int32_t iCode, bool bClServer, const std::string* StrJson) {
    // A payload is demanded for code 0 alone, since a refusal is fully told by its code. Past the
    // Accepted test below, StrJson is therefore present and has parsed.
    if (iCode == 0 && (!StrJson || Broken(StrJson, "Gift result"))) {
        if (!StrJson) zrObjectManager::Error_Log("Set_Data StrJson == null");
        if (auto* m = zrReach::Message()) m->Close_Wait();
        return;
    }
    if (!Accepted(iCode, false)) return;
    zrRaceData r;
    r.Set_Data(StrJson, "Gift result");
    // The flag follows from the message type and not from the payload, so it is set after Set_Data
    // has run.
    if (bClServer) r.RaceInfo->bClServer = true;  // a challenge race run on the device
    Keep_Result(r);
    Play(true, C::ZR_FORM_MATCH_RESULT, false, true);
}

void zrFormMailGift::_Recv_BetMail(int32_t iCode, const std::string* StrJson) {
    if (iCode == 0 && (!StrJson || Broken(StrJson, "Gift bet result"))) {
        if (!StrJson) zrObjectManager::Error_Log("Set_Data StrJson == null");
        if (auto* m = zrReach::Message()) m->Close_Wait();
        return;
    }
    if (!Accepted(iCode, false)) return;
    zrRaceData r;
    r.Set_Data(StrJson, "Gift bet result");
    Keep_Result(r);
    Play(true, C::ZR_FORM_MATCH_BET_RESULT, false, true);
    // The form is looked up after it has been opened and also gets the raw reply, beyond the race
    // data kept above. StrJson cannot be null here, because code 0 without a payload returned at
    // the top.
    if (zrIFormBase* f = Find_FormByMode(C::ZR_FORM_MATCH_BET_RESULT)) f->Set_Data(*StrJson);
}

// ---------------------------------------------------------------- sort order

void zrFormMailGift::_On_SortChange() {
    auto* pl = _PL7599.get();
    zrProfile* prof = zrFormSteps::Profile();
    if (!pl || !prof) return;
    const int32_t index = pl->getIndex();
    // Stops a caption change that leaves the order as it was, which would otherwise repeat the
    // check and the save.
    if (index == prof->Get_GiftSort()) return;
    // The profile takes the new order before Check_Gift runs, so the manager meets the new value
    // there; saving comes last.
    prof->Set_GiftSort(index);
    if (auto* mail = zrReach::Mail()) mail->Check_Gift();
    prof->Save();
}
