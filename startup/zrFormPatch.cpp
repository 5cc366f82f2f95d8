/*
 * Runs the patch screen's buttons: starting the download, stepping through the servers and logging
 * in. The chosen server is kept here as an index from 0 and in the profile as a number from 1.
 * Each step stores the choice, redraws the chooser and has the start manager refresh the server
 * address.
 */
#include "startup/zrFormPatch.h"

#include <algorithm>

#include "core/CommonForms.h"
#include "core/zrPayload.h"
#include "core/zrProfile.h"
#include "core/zrSetting.h"
#include "platform/engine/Node.h"
#include "startup/zrPatchManager.h"
#include "startup/zrStartManager.h"

namespace {
// Null stands for a missing environment or setting, or a list that is not an array. Callers take
// it as nothing to choose from.
const plat::Json* Server_List(zrPatchManager* p) {
    auto* env = p->Get_Env();
    if (!env || !env->setting || !env->setting->jSerList.is_array()) return nullptr;
    return &env->setting->jSerList;
}
}  // namespace

zrFormPatch::zrFormPatch(zrPatchManager* pPatch) : zrIFormBase(Common::ZR_FORM_PATCH), _pPatch(pPatch) {}

void zrFormPatch::On_Visible() {
    zrIFormBase::On_Visible();
    Set_Active("panel", 101, false);
    Set_Active("button", 101, false);
    auto* env = _pPatch->Get_Env();
    // A stored server 3 becomes index 2; a stored 0 or a missing profile gives index 0.
    _iSerID = env && env->profile ? std::max(env->profile->Get_SerID() - 1, 0) : 0;
}

bool zrFormPatch::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    auto* env = _pPatch->Get_Env();
    switch (iFID) {
        case 105:
            Ref_ServerList();
            Set_Active("label", 103, true);
            Set_Active("label", 106, false);
            Set_Active("button", 105, false);
            Ref_ServerList();
            _pPatch->Start_Patch();
            return true;
        case 102:
        case 103: {
            const plat::Json* list = Server_List(_pPatch);
            if (!list) return true;
            const int32_t count = static_cast<int32_t>(list->size());
            // The step stops at both ends: with three servers, button 103 at index 2 stays at 2
            // and button 102 at index 0 stays at 0.
            _iSerID = iFID == 102 ? std::max(_iSerID - 1, 0) : std::min(_iSerID + 1, count - 1);
            if (env && env->profile) env->profile->Set_SerID(_iSerID + 1);
            Ref_ServerList();
            if (auto* s = _pPatch->Get_StartManager()) s->Ref_ServerIP();
            return true;
        }
        case 101:
            if (env) env->Wait(111);
            if (auto* s = _pPatch->Get_StartManager()) s->Load_NodeList();
            if (env && env->Login) env->Login(0.3);
            return true;
        default:
            return false;
    }
}

void zrFormPatch::Ref_ServerList() {
    const plat::Json* list = Server_List(_pPatch);
    // With one server there is nothing to choose, so the panel that On_Visible hid stays hidden.
    if (!list || list->size() <= 1) return;
    const int32_t count = static_cast<int32_t>(list->size());
    // The stored choice may lie beyond the present list: index 4 with three servers becomes 2.
    // This must come before the index is used below.
    if (_iSerID > count - 1) _iSerID = count - 1;
    Set_Active("panel", 101, true);
    Set_Active("button", 102, _iSerID > 0);
    Set_Active("button", 103, _iSerID < count - 1);
    Set_Active("label", 106, false);
    const plat::Json& e = (*list)[static_cast<size_t>(_iSerID)];
    Set_Field(105, zrPayload::Text(e, "name").value_or(""));
}

void zrFormPatch::Set_TouchStart() {
    Set_Active("button", 101, true);
    if (auto* g = _Find_Transform("GR_00100")) g->setActive(false);
}
