// Content patching: patch lists, downloads, extraction.
#pragma once

#include "core/zrIManager.h"

class zrPatchManager : public zrIManager {
public:
    bool On_ButtonClick(plat::UiButton* Button, int32_t iID, bool& bSound) override {
        (void)Button, (void)iID, (void)bSound;
        return false;
    }
    // Local patch list, the server patch list, and the downloads.
    virtual void Load_CPatchList() {}
    virtual void Load_SPatchList() {}
    virtual void Start_Patch() {}
};
