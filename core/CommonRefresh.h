// Refresh codes, Common::ZRA_RF_*.
// The X-list is the one source of these ids: it defines the constants below
// and the table core/Common.cpp builds, so the two cannot drift apart.
#pragma once

#include "core/CommonEntry.h"

// clang-format off
// Refresh codes broadcast to the forms' On_Action.
#define ZR_COMMON_REFRESH(X) \
    X(ZRA_RF_CASH_POINT, 1) \
    X(ZRA_RF_SET_BICON, 2) \
    X(ZRA_RF_RACE_HORSE, 3) \
    X(ZRA_RF_BREED_HORSE, 4) \
    X(ZRA_RF_FRPOINT_NAME, 5) \
    X(ZRA_RF_FRPOINT_ENTER, 6) \
    X(ZRA_RF_MAIL_NOTE_LIST, 7) \
    X(ZRA_RF_MAIL_GIFT_LIST, 8) \
    X(ZRA_RF_MAIL_COUNT, 9) \
    X(ZRA_RF_MAIL_NOTE_DELETE, 10) \
    X(ZRA_RF_HORSE_EQ, 11) \
    X(ZRA_RF_ITEM_SET, 12) \
    X(ZRA_RF_MATCH_MODE, 13) \
    X(ZRA_RF_RACE_NO, 14) \
    X(ZRA_RF_RACE_SIGNUP, 15) \
    X(ZRA_RF_WAKE_ITEM, 16) \
    X(ZRA_RF_WAKE_ITEM_RES, 17) \
    X(ZRA_RF_WAKE_ITEM_END, 18) \
    X(ZRA_RF_STONE, 19) \
    X(ZRA_RF_RHORSE_DATA, 21) \
    X(ZRA_RF_JOCKEY_NO, 22) \
    X(ZRA_RF_CUP_LIST, 23) \
    X(ZRA_RF_BET_LIST, 24) \
    X(ZRA_RF_HELP_MODE, 25) \
    X(ZRA_RF_REGULAR_DATA, 26) \
    X(ZRA_RF_LUCKY_HORSE_DATA, 27) \
    X(ZRA_RF_LUCKY_HORSE_OPEN, 28) \
    X(ZRA_RF_LUCKY_PITEM_DATA, 29) \
    X(ZRA_RF_LUCKY_PITEM_OPEN, 30) \
    X(ZRA_RF_LUCKY_CITEM_DATA, 31) \
    X(ZRA_RF_LUCKY_CITEM_OPEN, 32) \
    X(ZRA_RF_CASH_EFFECT, 33) \
    X(ZRA_RF_POINT_EFFECT, 34) \
    X(ZRA_RF_TRAIN_RESULT, 35) \
    X(ZRA_RF_MATCH_JOCKEY, 36) \
    X(ZRA_RF_MAT_GLIST, 37) \
    X(ZRA_RF_MAT_FLIST, 38) \
    X(ZRA_RF_MAT_PLIST, 39) \
    X(ZRA_RF_MAT_DATA, 40) \
    X(ZRA_RF_RETIRE, 41) \
    X(ZRA_RF_GIFT_MODE, 42) \
    X(ZRA_RF_CHAR_INFO, 43) \
    X(ZRA_RF_CHAR_MODE, 44) \
    X(ZRA_RF_CHAR_INVITE, 45) \
    X(ZRA_RF_PRODUCT_MODE, 46) \
    X(ZRA_RF_NAME_TITLE, 47) \
    X(ZRA_RF_ADS_RESET, 48) \
    X(ZRA_RF_RHORSE_ICON, 49) \
    X(ZRA_RF_FRIEND_NAME, 50) \
    X(ZRA_RF_FRIEND_DEL, 51) \
    X(ZRA_RF_FRIEND_INFO, 52) \
    X(ZRA_RF_FRIEND_MODE, 53) \
    X(ZRA_RF_BREED_AGE, 54) \
    X(ZRA_RF_BREED_AGE_EX, 55) \
    X(ZRA_RF_LAST_DIST, 56) \
    X(ZRA_RF_MATCH_LIST, 57) \
    X(ZRA_RF_GROUP_ICON, 58) \
    X(ZRA_RF_CHAT_ANI, 59) \
    X(ZRA_RF_CHAT_WORLD, 60) \
    X(ZRA_RF_CHAT_GROUP, 61) \
    X(ZRA_RF_GROUP_INFO, 62) \
    X(ZRA_RF_GROUP_ICON_MODE, 63) \
    X(ZRA_RF_GROUP_LIST, 64) \
    X(ZRA_RF_MAIL_GROUP_APPLY, 65) \
    X(ZRA_RF_INVITE_MODE, 66) \
    X(ZRA_RF_REFRESH_PROD, 67) \
    X(ZRA_RF_ARROW_NONE, 68) \
    X(ZRA_RF_ARROW_FORWARD, 69) \
    X(ZRA_RF_ARROW_DOWNWARD, 70) \
    X(ZRA_RF_STALL_STATE, 71) \
    X(ZRA_RF_TASK_REWARD, 72) \
    X(ZRA_RF_MATCH_RETURN_MODE, 73) \
    X(ZRA_RF_TRAIN_CLEAR, 74) \
    X(ZRA_RF_WARE_MODE, 75) \
    X(ZRA_RF_TITLE, 76) \
    X(ZRA_RF_BATTLE_LIST, 77) \
    X(ZRA_RF_GROUP_BATTLE_LIST, 78) \
    X(ZRA_RF_CROWN_LIST, 79) \
    X(ZRA_RF_CROWN_TITLE_MODE, 80) \
    X(ZRA_RF_DERBY_LIST, 81) \
    X(ZRA_RF_WPOINT, 82) \
    X(ZRA_RF_HORSE_SEX, 83) \
    X(ZRA_RF_HONOR_LIST, 84) \
    X(ZRA_RF_HONOR_TITLE_MODE, 85) \
    X(ZRA_RF_TEAM_INFO, 86) \
    X(ZRA_RF_TEAM_STATE, 87) \
    X(ZRA_RF_RACE_READY, 101) \
    X(ZRA_RF_RACE_START, 102) \
    X(ZRA_RF_RACE_LAST_400, 103) \
    X(ZRA_RF_RACE_RESULT, 104)
// clang-format on

namespace Common {
// Each X(name, value) of the list becomes one constant here, so X(ZRA_RF_STONE, 19) expands to
// inline constexpr int ZRA_RF_STONE = 19. A new code is added to the list alone, at its place in
// ascending order: core/Common.cpp asserts that order at compile time and stops the build when a
// value is smaller than the one before it. The assertion lets equal values through, so a number
// used twice has to be caught by eye. The numbers are not contiguous: 20 and 88 to 100 have no
// name, so code that walks the family should use the span below and not count from 1 to 104.
ZR_COMMON_REFRESH(ZR_COMMON_CONSTANT)

// The whole family, in ascending code order.
std::span<const zrConstEntry> Refresh_Codes();
}  // namespace Common
