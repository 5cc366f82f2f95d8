// What the interface asks of the tutorial: whether it runs, its steps and
// their parts, and showing the current step.
#pragma once

#include <cstdint>

class zrUiTutorial {
public:
    virtual ~zrUiTutorial() = default;
    virtual bool Get_Tutorial() const = 0;
    virtual int32_t Get_MaxState() const = 0;
    virtual int32_t Get_BGNo(int32_t iState) const = 0;
    virtual int32_t Get_PanelNo(int32_t iState) const = 0;
    virtual int32_t Get_MsgNo(int32_t iState) const = 0;
    virtual int32_t Get_Action(int32_t iState) const = 0;
    virtual void Show_Tutorial() = 0;
};
