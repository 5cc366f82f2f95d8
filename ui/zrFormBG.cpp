/*
 * Shows one numbered background texture at a time, remembering its number so that Display can hide
 * it before activating the next.
 */
#include "ui/zrFormBG.h"

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiTexture.h"

zrFormBG::zrFormBG() : zrIFormBase(Common::ZR_FORM_BG) {}

void zrFormBG::ReLoad() {
    zrIFormBase::ReLoad();
    // With -1 the next Display hides nothing and does not skip a number equal to the earlier one.
    _iBGNo = -1;
}

void zrFormBG::Display(int32_t iBG) {
    if (plat::Node* n = Get_FormNode(); n && n->layer() != Common::ZR_LAYER_BG)
        n->setLayer(Common::ZR_LAYER_BG);
    if (iBG == _iBGNo) return;
    if (_iBGNo != -1) Set_Active("texture", Common::ZR_FORM_BG + _iBGNo, false);
    _iBGNo = iBG;
    if (auto* t = Find_Texture(Common::ZR_FORM_BG + iBG, nullptr, true)) {
        plat::Node* tn = t->node();
        if (tn->layer() != Common::ZR_LAYER_BG) tn->setLayer(Common::ZR_LAYER_BG);
        tn->setActive(true);
    }
}
