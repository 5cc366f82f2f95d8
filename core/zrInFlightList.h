// Requests that go out with the wait box up and whose reply changes what the
// player owns. One line each: the request, its reply, the form the exchange
// leaves open (0: none) and up to three reads that ask again for what the
// request could have changed (0: none). A line lost with the connection is
// applied after the relogin (core/zrInFlight.h).
#pragma once

#include "core/CommonForms.h"
#include "core/CommonMessages.h"

// clang-format off
#define ZR_INFLIGHT_EXCHANGES(X) \
    X(ZRC_MAIL_GIFT_RECV,    ZRS_MAIL_GIFT_RECV,    ZR_FORM_MAIL_GIFT,    ZRC_CHAR_LOADING, ZRC_MAIL_GIFT_LIST, ZRC_CHAR_ITEM) \
    X(ZRC_MARKET_HORSE_NAME, ZRS_MARKET_HORSE_NAME, ZR_FORM_HORSE_NAME,   ZRC_CHAR_LOADING, ZRC_MARKET_LIST,    ZRC_RACE_HORSE) \
    X(ZRC_IAP_BUY,           ZRS_IAP_BUY,           0,                    ZRC_CHAR_LOADING, ZRC_PRODUCT_DATA,   0) \
    X(ZRC_MAT_DATA,          ZRS_MAT_DATA,          ZR_FORM_MAT,          ZRC_CHAR_LOADING, ZRC_BREED_HORSE,    ZRC_RACE_HORSE) \
    X(ZRC_TRAIN_EXEC,        ZRS_TRAIN_EXEC,        ZR_FORM_TRAIN_SELECT, ZRC_CHAR_LOADING, ZRC_RACE_HORSE,     ZRC_CHAR_ITEM) \
    X(ZRC_GROUP_CREATE,      ZRS_GROUP_CREATE,      ZR_FORM_GROUP_CREATE, ZRC_CHAR_LOADING, 0,                  0) \
    X(ZRC_TRACE_ROULETTE,    ZRS_TRACE_ROULETTE,    ZR_FORM_TRACE_MENU,   ZRC_CHAR_LOADING, ZRC_TRACE_LIST,     0)
// clang-format on

namespace Common {
// Shown after a relogin that found a request of the list unanswered.
inline constexpr int ZR_MSG_ANSWER_LOST = 1901;
// Shown instead when one was given up: the server never answered it.
inline constexpr int ZR_MSG_NO_ANSWER = 1902;
}  // namespace Common
