// The sign-in calendar event (type 1): every fill asks for its calendar (803);
// the answer (804) for its own number goes to the calendar form, which opens.
#pragma once

#include "events/zrIEvType.h"

class zrEvType1 : public zrIEvType {
public:
    void Set_Data(const plat::Json& j) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
};
