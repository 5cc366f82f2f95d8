// All of namespace Common at once, until every file includes the family
// headers it uses.
#pragma once

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
