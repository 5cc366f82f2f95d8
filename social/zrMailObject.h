// One gift row of the mail gift page: the row object, its widgets, and the id
// of the gift it shows. The row keeps the id and the few values it needs to
// redraw (stamp, item and icon numbers), never a reference into the mail
// manager's list, which a deletion or a new list changes under it.
#pragma once

#include <cstdint>

#include "platform/engine/Node.h"
#include "platform/io/Json.h"

namespace plat {
class UiLabel;
class UiSprite;
}  // namespace plat
class zrIFormBase;

class zrMailObject {
public:
    // Finds labels 7501, 7502, 7503, 7505 and sprite 7501 in the row through f.
    zrMailObject(plat::Node* Obj, zrIFormBase* f);

    int32_t Get_ID() const { return _id; }
    plat::Node* Get_Object() const { return _Obj.get(); }
    int64_t Get_Created() const { return _iCreated; }

    // Forgets the gift (id 0); bSetAct hides a row that showed one.
    void Clear(bool bSetAct);
    void Set_Active(bool bActive);
    // Shows a gift record (null: the row is free).
    void Set_Data(const plat::Json* j);
    // Renews the age text from the remembered stamp.
    void Refresh_Date();
    // Takes over another row's gift: id, texts, stamp and icon.
    void Copy(const zrMailObject& Src);

private:
    void _Set_Icon();

    int32_t _id = 0;
    int32_t _iP1 = 0, _iP3 = 0;  // item number and icon parameter of the gift shown
    int64_t _iCreated = 0;
    plat::Handle<plat::Node> _Obj;
    plat::Handle<plat::UiLabel> _LA7501, _LA7502, _LA7503, _LA7505;
    plat::Handle<plat::UiSprite> _PN7501;
};
