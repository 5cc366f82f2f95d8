/*
 * Shows the group's notice and lets the leader replace it. On_Visible sets the leader's controls
 * and either draws the held text or requests it; the reply is stored and drawn by _Refresh_Note.
 * An edit is sent by _On_Enter, and the held text changes only once _Recv_Change reports success.
 */
#include "groups/zrFormGroupNote.h"

#include "core/CommonMessages.h"
#include "groups/zrGroupSteps.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"
#include "stable/zrCharData.h"
#include "stable/zrStallText.h"

using namespace zrGroupSteps;

namespace {
constexpr int32_t kNoteEmpty = 357;
}  // namespace

void zrFormGroupNote::On_Visible() {
    zrIFormBase::On_Visible();
    auto* cm = zrReach::Char();
    const zrCharData* d = cm ? cm->Get_PData() : nullptr;
    // Position 1 is the leader; without player data the edit controls stay off.
    const bool leader = d && d->iGPos == 1;
    Set_Enable("button", 11703, leader);
    Set_Active("scroll", 11702, leader);
    // A notice belongs to one group: another group's is dropped.
    const std::string group = d ? d->stGroupName : std::string();
    if (group != _stGroup) {
        _stNote.clear();
        _stGroup = group;
    }
    // An empty notice is not remembered as received, so it is requested on each showing.
    if (!_stNote.empty()) {
        _Refresh_Note();
        return;
    }
    zrFormSteps::Send(Common::ZRC_GROUP_NOTE, 0, 0);
}

void zrFormGroupNote::_Refresh_Note() {
    // Line breaks are converted first, then the result is escaped so that markup in the notice
    // shows as plain text.
    Set_Field(11701, plat::escapeMarkup(zrStallText::Line_Breaks(_stNote)));
    if (auto* sv = Find_ScrollView(11701)) sv->updatePosition();
}

bool zrFormGroupNote::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID != 11703) return false;
    _On_Enter();
    return true;
}

void zrFormGroupNote::_On_Enter() {
    auto* in = Find_Edit(11701);
    if (!in) {
        zrObjectManager::Error_Log("Find Edit 11701 error");
        return;
    }
    if (in->getValue().empty()) {
        zrFormSteps::Show_MessageEx(0, kNoteEmpty);
        return;
    }
    const std::string text = in->getValue();
    Request(Common::ZRC_GROUP_NOTE_CHANGE, 0, 0, &text);
}

bool zrFormGroupNote::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                 const std::string* StrJson) {
    (void)usData;
    switch (usType) {
        case Common::ZRS_GROUP_NOTE:
            // The payload is the notice text itself and is not parsed; a null payload counts as an
            // empty notice.
            _stNote = StrJson ? *StrJson : std::string();
            _Refresh_Note();
            return true;
        case Common::ZRS_GROUP_NOTE_CHANGE:
            _Recv_Change(dwDa1);
            return true;
        default:
            return false;
    }
}

void zrFormGroupNote::_Recv_Change(int32_t iCode) {
    Close_Wait();
    if (iCode != 0) {
        if (auto* m = zrReach::Message()) m->Show_Message(0, iCode, false);
        return;
    }
    // The reply is handled by its code alone, so the new text is taken from the edit field.
    if (auto* in = Find_Edit(11701)) _stNote = in->getValue();
    _Refresh_Note();
}
