// One letter row of the mail letter page: the row object, its widgets, and the
// letter it shows. Like the gift rows it keeps the id and the values it needs
// to redraw, never a pointer into the mail manager's list.
#pragma once

#include <cstdint>

#include "platform/engine/Node.h"
#include "platform/io/Json.h"

namespace plat {
class UiButton;
class UiLabel;
class UiSprite;
class UiTexture;
}  // namespace plat
class zrIFormBase;

class zrLetterObject {
public:
    // Finds labels 7201-7203, sprites 7201 and 7202, button 7202 and texture 7201 in the row.
    zrLetterObject(plat::Node* Obj, zrIFormBase* f);

    int32_t Get_ID() const { return _id; }
    plat::Node* Get_Object() const { return _Obj.get(); }
    plat::UiButton* Get_Button() const;
    plat::UiSprite* Get_Sprite() const;
    plat::UiTexture* Get_Texture() const;

    // Forgets the letter (id 0); bSetAct hides a row that showed one.
    void Clear(bool bSetAct);
    void Set_Active(bool bActive);
    // Unread look (mark shown, white message) and read look (hidden, grey).
    void Set_Enable();
    void Set_Disable();
    // Shows a letter record (null: the row is free).
    void Set_Data(const plat::Json* j);
    // Renews the age text from the remembered stamp.
    void Refresh_Date();
    // Takes over another row's letter: id, texts, positions, pictures and read look.
    void Copy(const zrLetterObject& Src);

private:
    int32_t _id = 0;
    int64_t _iCreated = 0;
    bool _bUnread = false;
    plat::Handle<plat::Node> _Obj;
    plat::Handle<plat::UiLabel> _LA7201, _LA7202, _LA7203;
    plat::Handle<plat::UiSprite> _PN7201, _PN7202;
    plat::Handle<plat::UiTexture> _TE7201;
    plat::Handle<plat::UiButton> _BU7202;
};
