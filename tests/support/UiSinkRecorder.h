// Entry sink for tests: records every click, press and tween-play it gets
// as one line ("click BU_00201", "press BU_00201", "tween WI_02101") and
// installs itself while it lives.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiPlayTween.h"

namespace plat::test {

class UiSinkRecorder : public UiEntrySink {
public:
    UiSinkRecorder() { Ui_SetEntrySink(this); }
    ~UiSinkRecorder() override {
        if (Ui_GetEntrySink() == this) Ui_SetEntrySink(nullptr);
    }
    void On_ButtonClick(UiButton& b, const std::string& name) override {
        (void)b;
        Events.push_back("click " + name);
    }
    void On_ButtonPress(UiButton& b) override { Events.push_back("press " + b.node()->name()); }
    void On_TweenPlay(UiPlayTween& t) override { Events.push_back("tween " + t.node()->name()); }

    std::vector<std::string> Events;
};

}  // namespace plat::test
