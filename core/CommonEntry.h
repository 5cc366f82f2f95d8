// One named id of an id family (core/CommonForms.h, CommonRefresh.h,
// CommonMessages.h), for lookups and for walking a whole family.
#pragma once

#include <span>

struct zrConstEntry {
    const char* stName;
    int iValue;
};
