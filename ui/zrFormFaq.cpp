/*
 * Builds a list of question and answer rows from a server reply. On_Visible asks for the list
 * while _Array is null, and _Recv_Faq turns the reply into rows. The entries are kept, so later
 * openings ask nothing until ReLoad clears them. Once filled, _TList starts with the scene's own
 * template and goes on with its copies, and _Array[i] is written into _TList[i].
 */
#include "ui/zrFormFaq.h"

#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "ui/zrFormSteps.h"
#include "ui/zrRowCap.h"

namespace S = zrFormSteps;

void zrFormFaq::ReLoad() {
    // Outside mode 2 the base reload is skipped too, and the kept entries stay.
    if (S::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _Array = nullptr;
    _TList.clear();  // the new scene's rows are new objects
}

void zrFormFaq::On_Visible() {
    zrIFormBase::On_Visible();
    if (_Array.is_null()) S::Send(Common::ZRC_MAIN_FAQ, 0, 0);
    plat::Node* panel = Get_FormNode();
    plat::Node* sv = panel ? panel->findChild("SV_06300") : nullptr;
    if (!sv) return;
    // From the top of the list.
    sv->setLocalPosition({-90, 114, 0});
    if (auto* p = sv->getComponent<plat::UiPanel>()) p->vClipOffset = {0, -149.1409f};
}

bool zrFormFaq::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)dwDa1, (void)usData;
    if (usType != Common::ZRS_MAIN_FAQ) return false;
    if (StrJson) _Recv_Faq(StrJson);
    return true;
}

void zrFormFaq::_Drop_Rows() {
    // Copies of an earlier reply go; the template stays for the next build.
    for (size_t i = 1; i < _TList.size(); ++i)
        if (plat::Node* n = _TList[i].get()) {
            n->setActive(false);
            if (auto* e = n->engine()) e->destroy(n);
        }
    _TList.clear();
}

void zrFormFaq::_Recv_Faq(const std::string* StrJson) {
    auto* e = plat::Engine::current();
    plat::Node* tpl = nullptr;
    // The template is taken from the list before _Drop_Rows clears it; the search by name serves
    // the first build.
    if (!_TList.empty()) tpl = _TList[0].get();
    if (!tpl && e) tpl = e->find<plat::Node>("WI_06301");
    if (!tpl) {
        zrObjectManager::Error_Log("Find WI_06301 == null");
        return;
    }
    auto j = zrPayload::Parse(*StrJson);
    nlohmann::json arr;
    if (const plat::Json* list = j ? zrPayload::Array(*j, "faq") : nullptr) arr = *list;
    if (arr.is_null() || arr.empty()) return;  // asked again at the next opening
    // Only a reply with entries gets here, so an unreadable or empty one leaves the rows shown
    // before untouched.
    _Drop_Rows();
    _Array = std::move(arr);
    tpl->setActive(true);
    _TList.emplace_back(tpl);
    const size_t n = zrRowCap::Rows(_Array.size(), MAX_ROWS, "Recv_Faq");
    for (size_t i = 1; i < n; ++i) {
        // The template is row 0; row 1 goes to y = -64 - 2 = -66 and row 2 to -130.
        plat::Node* row = Duplicate(tpl, 0, ROW_STEP * float(i) + ROW_TOP);
        if (row) _TList.emplace_back(row);
    }
    // Both limits count: the row cap or a failed copy can leave fewer rows than entries.
    for (size_t i = 0; i < _Array.size() && i < _TList.size(); ++i) _Set_Data(int32_t(i), _Array[i]);
}

void zrFormFaq::_Set_Data(int32_t index, const nlohmann::json& j) {
    if (index < 0 || size_t(index) >= _TList.size()) return;
    plat::Node* row = _TList[size_t(index)].get();
    if (!row) return;
    // Shown numbers start at 1, so index 0 reads 1; a missing "q" or "a" gives an empty text.
    Set_Field(6300, index + 1, row);
    Set_Field(6301, zrPayload::Text(j, "q").value_or(""), row);
    if (plat::Node* w = row->findChild("WI_06302")) Set_Field(6302, zrPayload::Text(j, "a").value_or(""), w);
}

int32_t zrFormFaq::_Find_Index(const plat::Node* obj) const {
    if (!obj) return -1;
    for (size_t i = 0; i < _TList.size(); ++i)
        if (_TList[i].get() == obj) return int32_t(i);
    return -1;
}

bool zrFormFaq::On_Escape() {
    if (!Get_Active() || S::Tutorial_Runs()) return false;
    S::Play_Sound(1);
    S::Back_To_Menu(this);
    return true;
}

bool zrFormFaq::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    if (iFID != 6300) return false;
    bSound = true;
    S::Play_Sound(1);
    S::Back_To_Menu(this);
    return true;
}
