// Buttons and toggles. A click delivers the button and its object name to
// the entry sink (UiEvents.h), a press delivers the button; code may listen
// too. A toggle keeps an on/off value; toggles of one group above 0 act as
// radio buttons.
#pragma once

#include "platform/ui/UiComponent.h"

namespace plat {

class UiButton : public Cloneable<UiButton, UiComponent> {
public:
    std::string kind() const override { return "button"; }

    bool clickable = true;          // a disabled button takes no click or press
    bool notify = true;             // reports clicks and presses to the entry sink
    uint32_t hover = 0xffffffff;    // tint under the pointer, RRGGBBAA
    uint32_t pressed = 0xffffffff;  // tint while held down, RRGGBBAA

    Listeners<UiButton&> OnClick;
    Listeners<UiButton&> OnPress;

protected:
    void Props(PropIO& io) override;
};

class UiToggle : public Cloneable<UiToggle, UiComponent> {
public:
    std::string kind() const override { return "toggle"; }

    bool getValue() const { return value_; }
    // Sets the value; OnChange runs when it changed. Switching a grouped
    // toggle on switches the others of its group (under the same panel) off.
    void setValue(bool b);

    int group = 0;
    Listeners<UiToggle&> OnChange;

protected:
    void Props(PropIO& io) override;

private:
    bool value_ = false;
};

// Box collider: what makes a node touchable. Switched off with the
// component's enabled flag.
class UiCollider : public Cloneable<UiCollider, UiComponent> {
public:
    std::string kind() const override { return "collider"; }
    Vec3 vSize{100, 100, 0};
    Vec3 vCentre;

protected:
    void Props(PropIO& io) override;
};

}  // namespace plat
