// The start screens' own forms, which answer form ids before the interface runs.
#pragma once

#include <cstddef>
#include <cstdint>

class zrIFormBase;

class zrUiStart {
public:
    virtual ~zrUiStart() = default;
    virtual zrIFormBase* Get_Form(int32_t iFormID) const = 0;
    virtual size_t Get_FormCount() const = 0;
};
