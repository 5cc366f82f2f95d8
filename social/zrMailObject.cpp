/*
 * Fills one gift row from a gift record and keeps its id, stamp and icon numbers, so the row can
 * renew its age text or pass its gift to another row without the list. An id of 0 marks a free
 * row, which Clear(true) does not hide and Refresh_Date skips.
 */
#include "social/zrMailObject.h"

#include <string>

#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrItemManager.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrIFormBase.h"

namespace {

using zrFormSteps::Set_Text;
using zrFormSteps::Text_Of;

}  // namespace

zrMailObject::zrMailObject(plat::Node* Obj, zrIFormBase* f) : _Obj(Obj) {
    if (!Obj || !f) return;
    _LA7501 = f->Find_Label(7501, Obj);
    _LA7502 = f->Find_Label(7502, Obj);
    _LA7503 = f->Find_Label(7503, Obj);
    _LA7505 = f->Find_Label(7505, Obj);
    _PN7501 = f->Find_Sprite(7501, Obj);
}

void zrMailObject::Clear(bool bSetAct) {
    // Tested before the id is reset below, since the id tells whether the row showed a gift.
    if (bSetAct && _Obj.get() && _id != 0) Set_Active(false);
    _id = 0;
    _iP1 = _iP3 = 0;
    _iCreated = 0;
}

void zrMailObject::Set_Active(bool bActive) {
    auto* n = _Obj.get();
    if (n && n->activeSelf() != bActive) n->setActive(bActive);
}

void zrMailObject::Set_Data(const plat::Json* j) {
    // The id falls to 0 first, so a null record leaves a free row.
    _id = 0;
    if (!j) return;
    using namespace zrPayload;
    _id = Int<int32_t>(*j, "id", NUMBER).value_or(0);
    _iP1 = Int<int32_t>(*j, "p1", NUMBER).value_or(0);
    _iP3 = Int<int32_t>(*j, "p3", NUMBER).value_or(0);
    _iCreated = Int64(*j, "created_at", NUMBER).value_or(0);
    // Absent texts are written as empty, or a reused row would keep the last gift's words.
    Set_Text(_LA7501, zrPayload::Text(*j, "title").value_or(""));
    Set_Text(_LA7503, zrPayload::Text(*j, "message").value_or(""));
    Set_Text(_LA7505, zrPayload::Text(*j, "expiry_date").value_or(""));
    _Set_Icon();
    if (auto* l = _LA7502.get()) l->iValue = static_cast<int32_t>(_iCreated);
    Refresh_Date();
}

void zrMailObject::Refresh_Date() {
    if (_id == 0) return;
    Set_Text(_LA7502, zrStallText::Age_Text(_iCreated));
}

// The texts come from the source's labels because a row keeps no record. Visibility is not copied.
void zrMailObject::Copy(const zrMailObject& Src) {
    _id = Src._id;
    _iP1 = Src._iP1;
    _iP3 = Src._iP3;
    _iCreated = Src._iCreated;
    Set_Text(_LA7501, Text_Of(Src._LA7501));
    Set_Text(_LA7502, Text_Of(Src._LA7502));
    Set_Text(_LA7503, Text_Of(Src._LA7503));
    Set_Text(_LA7505, Text_Of(Src._LA7505));
    if (auto* l = _LA7502.get()) l->iValue = static_cast<int32_t>(_iCreated);
    _Set_Icon();
}

void zrMailObject::_Set_Icon() {
    auto* im = zrReach::Item();
    if (im) im->Set_ItemIcon(_PN7501.get(), _iP1, _iP3);
}
