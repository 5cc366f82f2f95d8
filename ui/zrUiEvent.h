// True once the event list arrived.
#pragma once

class zrUiEvent {
public:
    virtual ~zrUiEvent() = default;
    virtual bool Get_ListIn() const = 0;
};
