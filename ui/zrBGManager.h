// Background manager: owns the background form behind every page.
#pragma once

#include <cstdint>
#include <memory>

#include "core/zrIManager.h"

class zrFormBG;

class zrBGManager : public zrIManager {
public:
    zrBGManager();
    ~zrBGManager() override;
    // Makes the background form (bound at once when its panel is loaded).
    void Create() override;
    // Binds the form again after a scene load.
    void ReLoad() override;
    // Shows background iBG and opens the form (forward, no children, tween).
    void Display(int32_t iBG);
    zrFormBG* Get_FormBG() const { return _FormBG.get(); }

private:
    std::unique_ptr<zrFormBG> _FormBG;
};
