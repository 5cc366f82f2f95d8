// Interface form 8600; a skeleton until its screen is built.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormLineage : public zrIFormBase {
public:
    zrFormLineage() : zrIFormBase(Common::ZR_FORM_LINEAGE) {}
};
