/*
 * Shows the letters, opens the one clicked in the way its type asks for, and deletes letters
 * singly or together. Opening a letter records its row in _iSelect and its id in _iSelectID; the
 * later delete and apply actions and the invitation replies carry no letter, so they work on that
 * selection. The id decides which letter is meant, while the row index serves as a check that
 * something was selected. Single deletions end in _Del_Row, which keeps rows, server, mail manager
 * and selection in step.
 */
#include "social/zrFormMailLetter.h"

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiPanel.h"
#include "social/zrMailManager.h"
#include "social/zrMailRows.h"
#include "social/zrSocialSteps.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using plat::Node;

constexpr int32_t kMsgDeleteAll = 165;

// Null when there is no mail manager. The pointer is not const because _On_Detail writes the read
// mark into the record.
plat::Json* Letters() {
    auto* mail = zrReach::Mail();
    return mail ? mail->Get_LetterArray() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- binding

void zrFormMailLetter::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    // -1 and 0 together mean that nothing is selected. They are reset with the rows, since an
    // index into the earlier rows says nothing about the new ones.
    _iSelect = -1;
    _iSelectID = 0;
    _WI7201P = zrMailRows::Make(_LetterList, *this, "WI_07201P", "WI_07201", kMaxObj);
}

void zrFormMailLetter::On_Visible() {
    zrIFormBase::On_Visible();
    _Reset_Scroll();
    _Refresh_Date();
}

// The arguments are ignored: the delete and apply actions concern the letter opened last, as held
// in the selection.
void zrFormMailLetter::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)dwDa1, (void)str;
    switch (iTypeID) {
        case C::ZRA_RF_MAIL_NOTE_LIST:
            _Recv_MailList();
            break;
        case C::ZRA_RF_MAIL_NOTE_DELETE:
            _Recv_MailDel();
            break;
        case C::ZRA_RF_MAIL_GROUP_APPLY:
            _Recv_Apply();
            break;
        default:
            break;
    }
}

bool zrFormMailLetter::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                  const std::string* StrJson) {
    (void)usData, (void)StrJson;
    switch (usType) {
        // The three replies are handled alike; the text passed along differs so that the log tells
        // an answered invitation from an answered application.
        case C::ZRS_TEAM_INVITE_REPLY:
        case C::ZRS_GROUP_INVITE_REPLY:
            _Recv_InviteReply(dwDa1, "Recv_InviteReply");
            return true;
        case C::ZRS_GROUP_APPLY_REPLY:
            _Recv_InviteReply(dwDa1, "Recv_ApplyReply");
            return true;
        default:
            return false;
    }
}

bool zrFormMailLetter::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)bSound;
    switch (iFID) {
        case 7200:
            // Nothing is deleted by the click itself; _CB_DeleteAll runs from the message box.
            if (auto* m = zrReach::Message()) m->Show_Message(1, kMsgDeleteAll, [this] { _CB_DeleteAll(); });
            return true;
        case 7201:
            _On_Detail(Button ? Button->node() : nullptr);
            return true;
        case 7202:
            _On_Reply(Button);
            return true;
        case 7203:
            _On_Delete(Button);
            return true;
        default:
            return false;
    }
}

bool zrFormMailLetter::Check_Texture(plat::UiTexture* Tex) {
    // Null is turned away first, because it would otherwise equal the texture of a row that has
    // none.
    if (!Tex) return false;
    for (const auto& r : _LetterList)
        if (r.Get_Texture() == Tex) return true;
    return false;
}

// ---------------------------------------------------------------- rows

void zrFormMailLetter::_Recv_MailList() {
    // Same condition as in ReLoad, so a list arriving in another mode is not written to rows that
    // were not made for it.
    if (zrFormSteps::Mode() != 2) return;
    zrMailRows::Fill(_LetterList, Letters(), _WI7201P.get() != nullptr, "WI_07201P", "Recv_MailList");
}

void zrFormMailLetter::_Refresh_Date() {
    zrMailRows::Refresh_Dates(_LetterList);
}

void zrFormMailLetter::_Reset_Scroll() {
    zrMailRows::Reset_Scroll(_Find_Transform("SV_07201"));
}

// ---------------------------------------------------------------- opening and replying

void zrFormMailLetter::_On_Detail(Node* Row) {
    if (!Row || _LetterList.empty()) return;
    int32_t index = -1;
    plat::Json* rec = zrMailRows::Listed(_LetterList, Row, Letters(), "On_Detail", &index);
    if (!rec || !rec->is_object()) return;  // a malformed entry opens nothing
    plat::Json& j = *rec;
    // Recorded before anything opens, so that an answer given in the opened form finds its letter.
    _iSelect = index;
    _iSelectID = zrSocialSteps::Number(j, "id");
    // Types 6, 7 and 12 ask the server for details under a wait box: 6 by the sender's src_id, 7
    // and 12 by the group or team id in p2, with their form opened before the request. Other types
    // need no request, and the manager shows the letter from its record.
    switch (zrSocialSteps::Number(j, "type")) {
        case 6:
            zrFormSteps::Show_Wait();
            zrFormSteps::Send(C::ZRC_FRIEND_INFO, zrSocialSteps::Number(j, "src_id"), 1);
            break;
        case 7:
            zrFormSteps::Show_Wait();
            zrFormSteps::Broadcast(C::ZRA_RF_INVITE_MODE, 0);
            Play(true, C::ZR_FORM_GROUP_INVITE, false, true);
            zrFormSteps::Send(C::ZRC_GROUP_GET_DATA, zrSocialSteps::Number(j, "p2"), 1);
            break;
        case 12:
            zrFormSteps::Show_Wait();
            Play(true, C::ZR_FORM_TEAM_INVITE, false, true);
            zrFormSteps::Send(C::ZRC_TEAM_DATA, zrSocialSteps::Number(j, "p2"), 0);
            break;
        default:
            if (auto* mail = zrReach::Mail()) mail->Show_Message(&j);
            break;
    }
    // Opening counts as reading, whatever the type and whatever is answered later. The record, the
    // server and the row get the mark before the count action goes out.
    j["enable"] = 0;
    zrFormSteps::Send(C::ZRC_MAIL_NOTE_ENABLE, _iSelectID, 0);
    _LetterList[size_t(index)].Set_Disable();
    zrFormSteps::Broadcast(C::ZRA_RF_MAIL_COUNT, 0);
}

void zrFormMailLetter::_On_Reply(plat::UiButton* Button) {
    Node* n = Button ? Button->node() : nullptr;
    const plat::Json* a = Letters();
    // Replying looks up the row from the button's parent and leaves the selection as it is.
    const plat::Json* rec = zrMailRows::Listed(_LetterList, n ? n->parent() : nullptr, a, "On_Reply");
    if (!rec) return;
    const plat::Json& j = *rec;
    const int32_t src = zrSocialSteps::Number(j, "src_id");
    if (src == 0) {
        zrObjectManager::Error_Log("On_Reply iSrcID = 0");
        return;
    }
    const std::string title = zrPayload::Text(j, "title").value_or("");
    // The sender's id and the title go out before the message form opens. The title is a local
    // string, so a receiver that needs it after this call has to copy it.
    zrFormSteps::Broadcast(C::ZRA_RF_FRIEND_NAME, src, &title);
    Play(true, C::ZR_FORM_FRIEND_MSG, false, true);
}

// ---------------------------------------------------------------- deleting

void zrFormMailLetter::_Del_Row(int32_t a) {
    // The id is read first, because Shift_Up puts the next letter's contents into row a. The
    // caller must pass a valid row index.
    const int32_t id = _LetterList[size_t(a)].Get_ID();
    zrMailRows::Shift_Up(_LetterList, size_t(a));
    zrFormSteps::Send(C::ZRC_MAIL_NOTE_DEL, id, 0);
    if (auto* mail = zrReach::Mail()) mail->Del_Letter(id);
    // The selected row follows its letter up.
    if (_iSelectID != 0 && _iSelectID != id && _iSelect > a) --_iSelect;
    zrFormSteps::Broadcast(C::ZRA_RF_MAIL_COUNT, 0);
}

void zrFormMailLetter::_On_Delete(plat::UiButton* Button) {
    if (!Button || _LetterList.empty()) return;
    Node* n = Button->node();
    int32_t index = -1;
    if (zrMailRows::Listed(_LetterList, n ? n->parent() : nullptr, Letters(), "On_Delete", &index))
        _Del_Row(index);
}

// Searches by id because a refilled list may hold the letter in another row than _iSelect says.
// The fields are not corrected here; the caller uses the returned row, or stops on -1.
int32_t zrFormMailLetter::_Selected_Row(const char* stFunc) const {
    for (size_t i = 0; i < _LetterList.size(); ++i)
        if (_LetterList[i].Get_ID() == _iSelectID) return int32_t(i);
    zrObjectManager::Error_Log(std::string(stFunc) + " letter " + std::to_string(_iSelectID) + " is gone");
    return -1;
}

void zrFormMailLetter::_Recv_MailDel() {
    // These tests only establish that a letter was selected and that rows exist. The row deleted
    // comes from the id: selected at row 3 and moved to row 5 by a new list, the letter is deleted
    // from row 5.
    if (_iSelect == -1) {
        zrObjectManager::Error_Log("Recv_MailDel _iSelect = -1");
        return;
    }
    if (_LetterList.empty()) {
        zrObjectManager::Error_Log("Recv_MailDel _LetterList = null");
        return;
    }
    if (size_t(_iSelect) >= _LetterList.size()) {
        zrObjectManager::Error_Log("_iSelect > _MaList.Count");
        return;
    }
    const int32_t row = _Selected_Row("Recv_MailDel");
    if (row >= 0) _Del_Row(row);
}

void zrFormMailLetter::_Recv_Apply() {
    if (_iSelect == -1) {
        zrObjectManager::Error_Log("Recv_Apply _iSelect = -1");
        return;
    }
    if (_LetterList.empty()) {
        zrObjectManager::Error_Log("Recv_Apply _LetterList = null");
        return;
    }
    if (size_t(_iSelect) >= _LetterList.size()) {
        zrObjectManager::Error_Log("_iSelect > _MaList.Count");
        return;
    }
    const plat::Json* a = Letters();
    if (!a || a->empty()) return;
    // The letter must still have a row as well as a record; the row number itself is not needed.
    if (_Selected_Row("Recv_Apply") < 0) return;
    const plat::Json* rec = zrMailManager::Find_Record(a, _iSelectID);
    if (!rec) {
        zrObjectManager::Error_Log("Recv_Apply id = " + std::to_string(_iSelectID) + " not listed");
        return;
    }
    const int32_t src = zrSocialSteps::Number(*rec, "src_id");
    if (src == 0) {
        zrObjectManager::Error_Log("Recv_Apply iSrcID = 0");
        return;
    }
    zrFormSteps::Show_Wait();
    // The applicant's id goes out and the letter stays for now. It is deleted by _Recv_InviteReply
    // once the server answers with code 0.
    zrFormSteps::Send(C::ZRC_GROUP_APPLY_REPLY, src, 0);
}

// A refusal returns before any deletion, so the letter stays in the list and can be answered
// again.
void zrFormMailLetter::_Recv_InviteReply(int32_t iCode, const char* stFunc) {
    auto* m = zrReach::Message();
    if (m) m->Close_Wait();
    if (iCode != 0) {
        if (m) m->Show_MessageEx(0, iCode);
        return;
    }
    if (_iSelect == -1) {
        zrObjectManager::Error_Log(std::string(stFunc) + " _iSelect = -1");
        return;
    }
    if (_LetterList.empty() || size_t(_iSelect) >= _LetterList.size()) {
        zrObjectManager::Error_Log(std::string(stFunc) + " _LetterList error");
        return;
    }
    const int32_t row = _Selected_Row(stFunc);
    if (row >= 0) _Del_Row(row);
}

// Clears the rows alone; the caller deals with the manager and the server.
void zrFormMailLetter::_Del_LetterList() {
    for (auto& r : _LetterList) r.Clear(true);
}

void zrFormMailLetter::_CB_DeleteAll() {
    // The selection goes first, so an invitation reply that arrives afterwards stops at the -1
    // test instead of searching for a deleted letter.
    _iSelect = -1;
    _iSelectID = 0;
    _Del_LetterList();
    if (auto* mail = zrReach::Mail()) mail->Del_AllLetter();
    zrFormSteps::Send(C::ZRC_MAIL_NOTE_DEL_ALL);
    // Sent after the manager has been told to drop its letters, so that receivers of the count
    // action do not run ahead of the deletion.
    zrFormSteps::Broadcast(C::ZRA_RF_MAIL_COUNT, 0);
    _Reset_Scroll();
}
