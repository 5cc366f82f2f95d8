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
    UiSinkRecorder() { uiSetEntrySink(this); }
    ~UiSinkRecorder() override {
        if (uiGetEntrySink() == this) uiSetEntrySink(nullptr);
    }
    void onButtonClick(UiButton& b, const std::string& name) override {
        (void)b;
        Events.push_back("click " + name);
    }
    void onButtonPress(UiButton& b) override { Events.push_back("press " + b.node()->name()); }
    void onTweenPlay(UiPlayTween& t) override { Events.push_back("tween " + t.node()->name()); }

    std::vector<std::string> Events;
};

}  // namespace plat::test
