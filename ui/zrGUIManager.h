// The interface forms: event routing, refresh codes, the debug line.
#pragma once

#include <string>

#include "core/zrIManager.h"

class zrGUIManager : public zrIManager {
public:
    bool On_ButtonClick(plat::Node* Button, int32_t iID, bool& bSound) override {
        (void)Button, (void)iID, (void)bSound;
        return false;
    }
    bool On_Escape() override { return false; }
    // A list row's tween trigger was played; iID is the number in its name.
    virtual bool On_TweenPlay(int32_t iID, plat::Node* PlayTween) {
        (void)iID, (void)PlayTween;
        return false;
    }
    // Refresh-code broadcast to every form.
    virtual void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* StrJson) {
        (void)iTypeID, (void)dwDa1, (void)StrJson;
    }
    // Debug line of the top bar: first line only, texts over 128 characters ignored.
    virtual void Display(const std::string& str);
    const std::string& Get_Display() const { return _stDisplay; }
    // True when a timed pop-up may open now.
    bool Check_PopForm() const { return true; }

private:
    std::string _stDisplay;
};
