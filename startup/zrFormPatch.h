// Patch form (form 100): download progress, the download prompt, the server
// chooser and touch-to-start.
#pragma once

#include <cstdint>

#include "ui/zrIFormBase.h"

class zrPatchManager;

class zrFormPatch : public zrIFormBase {
public:
    explicit zrFormPatch(zrPatchManager* pPatch);

    void On_Visible() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    void Ref_ServerList();
    void Set_TouchStart();
    int32_t Get_SerID() const { return _iSerID; }

private:
    int32_t _iSerID = 0;
    zrPatchManager* _pPatch;
};
