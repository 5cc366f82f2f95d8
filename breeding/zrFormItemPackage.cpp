/*
 * Offers item packages for points: it fetches the list, draws one row per package and sends the
 * purchase after a confirmation. Opening the page sends the list request, and the reply replaces
 * the held array and the rows, each row being stored with its package's JSON. A tapped button is
 * traced back to its row and so to that JSON, from which price and id are read. ReLoad must have
 * found the row template first, because a list reply without it is dropped. The wait box raised on
 * confirming stays up until the buy reply closes it.
 */
#include "breeding/zrFormItemPackage.h"

#include "breeding/zrItemLines.h"
#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrCharManager.h"
#include "stable/zrItemManager.h"
#include "stable/zrStallText.h"
#include "ui/zrBGManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"
#include "ui/zrRowCap.h"

namespace {

namespace C = Common;
using plat::Node;

constexpr int32_t kBackground = 13;

// Builds the numbered field names of a package: Key("n", 3) is "n3", the third item number, and
// Key("c", 3) is "c3", its count.
std::string Key(const char* prefix, int k) {
    return prefix + std::to_string(k);
}

}  // namespace

// Joins the filled positions of a package into one coloured line. With n1=5, c1=2, n2=0, n3=7,
// c3=1 the middle reads name(5), "x2", message 28, name(7), "x1": position 2 is skipped and leaves
// no separator behind. A filled position without a count shows x0.
std::string zrFormItemPackage::Description(const plat::Json& pkg) {
    using zrStallText::Fill_Text;
    std::string desc = zrFormSteps::Message(480) + "[00f6ff]";
    for (int k = 1; k <= 6; ++k) {
        const int32_t n = zrPayload::Int<int32_t>(pkg, Key("n", k).c_str()).value_or(0);
        if (n == 0) continue;
        const std::string c = std::to_string(zrPayload::Int<int32_t>(pkg, Key("c", k).c_str()).value_or(0));
        desc += k == 1 ? Fill_Text("{0}x{1}", {zrItemLines::Name(n), c})
                       : Fill_Text("{0}{1}x{2}", {zrFormSteps::Message(28), zrItemLines::Name(n), c});
    }
    return desc + "[-]";
}

// Prepares for a new scene. The template is hidden because it serves only as the source of the
// copies made in _Recv_List, which switches each copy on itself.
void zrFormItemPackage::ReLoad() {
    zrIFormBase::ReLoad();
    Node* form = Get_FormNode();
    _WI04101P = form ? zrObjectManager::FindEx("WI_04101P", plat::Handle<Node>(form)) : plat::Handle<Node>();
    if (Node* t = _WI04101P.get()) t->setActive(false);
    _iSelID = 0;
    _WItem.clear();
    // The rows went with the old scene: the next opening asks for the list again.
    _Array.reset();
}

void zrFormItemPackage::On_Visible() {
    zrIFormBase::On_Visible();
    if (auto* bg = zrReach::BG()) bg->Display(kBackground);
    const int64_t now = zrObjectManager::Get_Second();
    // The age counts from the sending of the last request, not from its reply. With a request sent
    // at second 1000, an opening at 1060 reuses the rows and one at 1061 asks again. While no list
    // is held, every opening asks.
    if (_Array && now - _iSecond <= LIST_SECONDS) return;
    _iSecond = now;
    zrFormSteps::Send(C::ZRC_PACKAGE_ITEM_LIST, 0, 0);
}

bool zrFormItemPackage::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                   const std::string* StrJson) {
    (void)usData;
    if (usType == C::ZRS_PACKAGE_ITEM_LIST) {
        _Recv_List(StrJson);
        return true;
    }
    if (usType == C::ZRS_PACKAGE_ITEM_BUY) {
        _Recv_Buy(dwDa1);
        return true;
    }
    return false;
}

void zrFormItemPackage::_Recv_List(const std::string* StrJson) {
    Node* tpl = _WI04101P.get();
    // Needs a body, the template and mode 2; otherwise the reply changes nothing, so the old rows
    // stay.
    if (!StrJson || !tpl || zrFormSteps::Mode() != 2) return;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j) {
        // A list that does not read keeps the rows and the list held.
        zrObjectManager::Error_Log("Recv_PackageList json error: " + why);
        return;
    }
    // Rows and selection go only after the text has parsed, and before _Array is replaced.
    Drop_Rows(_WItem);
    _iSelID = 0;
    const plat::Json* ar = zrPayload::Array(*j, "package_item");
    if (ar)
        _Array = *ar;
    else
        _Array.reset();  // the next opening asks again
    if (!_Array) return;
    const size_t n = zrRowCap::Rows(_Array->size(), MAX_ROWS, "Recv_PackageList");
    for (size_t i = 0; i < n; ++i) {
        const plat::Json& pkg = (*_Array)[i];
        // Rows stack downwards from ROW_Y in steps of 260: the first at y 260, the second at 0,
        // the third at -260. A failed copy leaves its gap, since the place follows the index in
        // the array.
        Node* row = Duplicate(tpl, ROW_X, ROW_Y - ROW_STEP * float(i));
        if (!row) continue;
        row->setName("WI_04101");
        row->setActive(true);
        _Set_Row(row, pkg);
        _WItem.emplace_back(pkg, row);
    }
}

// Fills one row. Cell k has id 4100 + k, so k=2 looks for "PN_04102" and writes its count into
// field 4102 inside that cell. Positions without an item are hidden rather than left with the
// template's look.
void zrFormItemPackage::_Set_Row(Node* row, const plat::Json& pkg) {
    auto* items = zrReach::Item();
    for (int k = 1; k <= 6; ++k) {
        const int32_t id = 4100 + k;
        char name[16];
        std::snprintf(name, sizeof name, "PN_%05d", id);
        Node* cell = Find_Object(row, name);
        if (!cell) continue;
        const int32_t n = zrPayload::Int<int32_t>(pkg, Key("n", k).c_str()).value_or(0);
        if (n == 0) {
            cell->setActive(false);
            continue;
        }
        cell->setActive(true);
        if (items) items->Set_ItemIcon(cell->getComponent<plat::UiSprite>(), n, 0);
        const int64_t c = zrPayload::Int<int32_t>(pkg, Key("c", k).c_str()).value_or(0);
        Set_Field(id, zrStallText::Fill("x{0}", {c}), cell);
    }
    Set_Field(4111, Description(pkg), row);
    Set_Field(4107, zrPayload::TextOr(pkg, "name"), row);
    Set_Field(4108, zrPayload::IntOr(pkg, "point"), row);
    Set_Field(4109, zrPayload::TextOr(pkg, "da1"), row);
    Set_Field(4110, zrPayload::TextOr(pkg, "da2"), row);
}

// Finds the package through the node tree: the button's parent must be the very node stored with a
// _WItem entry. Then it checks the points and asks; nothing is sent until the player confirms.
void zrFormItemPackage::_Buy(plat::UiButton* Button) {
    Node* row = Button && Button->node() ? Button->node()->parent() : nullptr;
    const zrJObject* hit = nullptr;
    for (const auto& o : _WItem)
        if (row && o.Get_Object() == row) hit = &o;
    if (!hit) {
        zrObjectManager::Error_Log("On_Enter j == null");
        return;
    }
    const plat::Json& pkg = hit->Get_Json();
    _iSelID = zrPayload::IntOr(pkg, "id");
    const int32_t price = zrPayload::IntOr(pkg, "point");
    auto* ch = zrReach::Char();
    auto* m = zrReach::Message();
    if (!m) return;
    // Points equal to the price are enough; fewer, or no character data, give message 139 and no
    // question.
    if (!ch || ch->Get_Point() < price) {
        m->Show_Message(0, 139, false);
        return;
    }
    const std::string text = zrStallText::Fill_Text(zrFormSteps::Message(479),
                                                    {std::to_string(price), zrPayload::TextOr(pkg, "name")});
    // The id is copied for the callback, because a list reply arriving while the question is open
    // resets _iSelID to 0.
    const int32_t id = _iSelID;
    m->Show_Message(1, text, [id] {
        if (auto* mm = zrReach::Message()) mm->Show_Wait(103);
        zrFormSteps::Send(C::ZRC_PACKAGE_ITEM_BUY, id, 0);
    });
}

void zrFormItemPackage::_Recv_Buy(int32_t iCode) {
    auto* m = zrReach::Message();
    // The wait box closes whatever the result, so a refused purchase does not leave it up; a
    // non-zero code is itself the number of the message shown.
    if (m) m->Close_Wait();
    if (iCode != 0 && m) m->Show_Message(0, iCode, false);
}

bool zrFormItemPackage::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    if (iFID == 4101) {
        _Buy(Button);
        return true;
    }
    if (iFID == 4100) {
        bSound = true;
        Back();
        return true;
    }
    return false;
}
