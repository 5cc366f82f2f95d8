// One named id of an id family (core/CommonForms.h, CommonRefresh.h,
// CommonMessages.h), for lookups and for walking a whole family.
#pragma once

#include <span>

// X(name, value) of a family's list as a member of namespace Common.
#define ZR_COMMON_CONSTANT(name, value) inline constexpr int name = value;

struct zrConstEntry {
    const char* stName;
    int iValue;
};
