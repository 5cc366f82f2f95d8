// The loading cover (form 4200): the progress slider 4200 of a scene load,
// which the scene loader moves (Set_Slider). The server's loading message (15)
// hides it in the interface; the message is taken in every mode.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "platform/engine/Node.h"
#include "ui/zrIFormBase.h"

class zrFormLoading : public zrIFormBase {
public:
    zrFormLoading() : zrIFormBase(Common::ZR_FORM_LOADING) {}

    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override {
        (void)dwDa1, (void)usData, (void)StrJson;
        if (usType != Common::ZRS_CHAR_LOADING) return false;
        auto* om = zrReach::OM();
        if (plat::Node* n = Get_FormNode(); n && om && om->Get_Mode() == 2) n->setActive(false);
        return true;
    }
};
