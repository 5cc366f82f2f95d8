/*
 * Draws one letter into the widgets of an existing row and can carry a drawn letter over to
 * another row. Set_Data reads the record once and picks pictures and layout by its type; after
 * that only the id, the creation stamp and the unread flag are kept, which is enough for
 * Refresh_Date to renew the age. Copy takes the rest from the source row's widgets, so the source
 * must still hold its letter when it is called. Id 0 marks a free row.
 */
#include "social/zrLetterObject.h"

#include <string>

#include "core/zrFaces.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTexture.h"
#include "social/zrFace.h"
#include "social/zrMailManager.h"
#include "social/zrSocialGroup.h"
#include "stable/zrItemManager.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrIFormBase.h"

namespace {

constexpr uint32_t kWhite = 0xffffffffu, kGrey = 0x808080ffu;
constexpr plat::Vec3 kAgeFace{296, -20, 0}, kAgeOther{348, -20, 0};

using zrFormSteps::Set_Text;
using zrFormSteps::Text_Of;

template <class T>
void Show(const plat::Handle<T>& h, bool b) {
    // Does nothing when the widget is gone or already in the wanted state.
    auto* p = h.get();
    if (p && p->node()->activeSelf() != b) p->node()->setActive(b);
}

template <class T>
bool Shown(const plat::Handle<T>& h) {
    auto* p = h.get();
    return p && p->node()->activeSelf();
}

}  // namespace

zrLetterObject::zrLetterObject(plat::Node* Obj, zrIFormBase* f) : _Obj(Obj) {
    if (!Obj || !f) return;
    _LA7201 = f->Find_Label(7201, Obj);
    _LA7202 = f->Find_Label(7202, Obj);
    _LA7203 = f->Find_Label(7203, Obj);
    _PN7202 = f->Find_Sprite(7202, Obj);
    _BU7202 = f->Find_Button(7202, Obj);
    _PN7201 = f->Find_Sprite(7201, Obj);
    _TE7201 = f->Find_Texture(7201, Obj, true);
}

plat::UiButton* zrLetterObject::Get_Button() const {
    return _BU7202.get();
}
plat::UiSprite* zrLetterObject::Get_Sprite() const {
    return _PN7201.get();
}
plat::UiTexture* zrLetterObject::Get_Texture() const {
    return _TE7201.get();
}

void zrLetterObject::Clear(bool bSetAct) {
    // The id must be tested before it is zeroed below, since it tells whether the row was showing
    // a letter.
    if (bSetAct && _Obj.get() && _id != 0) Set_Active(false);
    _id = 0;
    _iCreated = 0;
}

void zrLetterObject::Set_Active(bool bActive) {
    auto* n = _Obj.get();
    if (n && n->activeSelf() != bActive) n->setActive(bActive);
}

void zrLetterObject::Set_Enable() {
    _bUnread = true;
    Show(_PN7202, true);
    if (auto* l = _LA7203.get()) l->dwColour = kWhite;
}

void zrLetterObject::Set_Disable() {
    _bUnread = false;
    Show(_PN7202, false);
    if (auto* l = _LA7203.get()) l->dwColour = kGrey;
}

void zrLetterObject::Set_Data(const plat::Json* j) {
    // Cleared first, so a null record leaves the row free. Its widgets keep their old content, and
    // hiding the row is left to the caller.
    _id = 0;
    if (!j) return;
    using namespace zrPayload;
    auto num = [&](const char* k) { return Int<int32_t>(*j, k, NUMBER).value_or(0); };
    _id = num("id");
    const bool bPlayer = zrMailManager::From_Player(*j);
    // Markup in text from a player is escaped so that it appears as typed; other letters keep
    // theirs. Line breaks are converted before the escaping.
    auto shown = [&](std::string s) { return bPlayer ? plat::escapeMarkup(s) : s; };
    Set_Text(_LA7201, shown(zrPayload::Text(*j, "title").value_or("")));
    Set_Text(_LA7203, shown(zrStallText::Line_Breaks(zrPayload::Text(*j, "message").value_or(""))));
    const int32_t type = num("type");
    auto* lage = _LA7202.get();
    // Types 4 and 6 show a face, but only type 4 also shows button 7202, and the age label then
    // sits at x 296 instead of 348.
    if (type == 4 || type == 6) {
        zrFace::Paint(_TE7201.get(), zrPayload::Text(*j, "json").value_or(""), num("p1"));
        Show(_TE7201, true);
        Show(_PN7201, false);
        Show(_BU7202, type == 4);
        if (lage) lage->node()->setLocalPosition(type == 4 ? kAgeFace : kAgeOther);
    } else {
        if (auto* s = _PN7201.get()) {
            // Types 7 and 8 paint the logo of the group whose id is in p1. Other types name a
            // sprite in the mail atlas: type 3 uses mail_type_03, and type 11 shares mail_type_12.
            if (type == 7 || type == 8) {
                if (auto* g = zrReach::Face<zrSocialGroup>()) g->Paint_Logo(s, num("p1"));
            } else {
                auto* im = zrReach::Item();
                if (auto* at = im ? im->Get_MailIcon() : nullptr; at && s->atlas != at->node()->name())
                    s->atlas = at->node()->name();
                s->sprite = zrStallText::Fill("mail_type_{0:00}", {type == 11 ? 12 : type});
            }
        }
        Show(_TE7201, false);
        Show(_PN7201, true);
        Show(_BU7202, false);
        if (lage) lage->node()->setLocalPosition(kAgeOther);
    }
    _iCreated = Int64(*j, "created_at", NUMBER).value_or(0);
    if (lage) lage->iValue = static_cast<int32_t>(_iCreated);
    // Has to follow the id and the stamp, because Refresh_Date skips a row with id 0 and computes
    // the age from _iCreated.
    Refresh_Date();
    if (num("enable") != 0)
        Set_Enable();
    else
        Set_Disable();
}

void zrLetterObject::Refresh_Date() {
    if (_id == 0) return;
    Set_Text(_LA7202, zrStallText::Age_Text(_iCreated));
}

void zrLetterObject::Copy(const zrLetterObject& Src) {
    _id = Src._id;
    _iCreated = Src._iCreated;
    Set_Text(_LA7201, Text_Of(Src._LA7201));
    Set_Text(_LA7202, Text_Of(Src._LA7202));
    Set_Text(_LA7203, Text_Of(Src._LA7203));
    if (auto* l = _LA7202.get()) {
        l->iValue = static_cast<int32_t>(_iCreated);
        // The label's place depends on the letter's type, which is not kept, so it is copied from
        // the source row.
        if (auto* s = Src._LA7202.get()) l->node()->setLocalPosition(s->node()->localPosition());
    }
    if (_BU7202.get() && Src._BU7202.get()) Show(_BU7202, Shown(Src._BU7202));
    if (_TE7201.get() && Src._TE7201.get()) {
        Show(_TE7201, Shown(Src._TE7201));
        // Tested after Show, so the picture is copied only when the source displays one; a hidden
        // texture keeps its old picture.
        if (Shown(_TE7201)) _TE7201.get()->setMainTexture(Src._TE7201.get()->getMainTexture());
    }
    if (_PN7201.get() && Src._PN7201.get()) {
        Show(_PN7201, Shown(Src._PN7201));
        if (Shown(_PN7201)) {
            auto* d = _PN7201.get();
            const auto* s = Src._PN7201.get();
            if (d->atlas != s->atlas) d->atlas = s->atlas;
            d->sprite = s->sprite;
        }
    }
    // Going through these setters changes the flag, the mark and the message colour together.
    if (Src._bUnread)
        Set_Enable();
    else
        Set_Disable();
}
