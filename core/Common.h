// The client's named constants: form, message and refresh-code ids, version and
// platform codes, sizes, limits, timings and file names. Fixed at build time.
//
// Addresses, hosts, ports, the access code and the signing strings are not
// constants: they are deployment settings read at start (core/zrDeploy.h), e.g.
// zrDeploy::Get()->ZR_DEBUG_HOST, ZR_DEBUG_PORT, ZRE_LOG_URL, ZR_SECURITY1.
#pragma once

#include <cstddef>
#include <span>
#include <string>

// One named id of a family, for lookups and for walking a whole family.
struct zrConstEntry {
    const char* stName;
    int iValue;
};

// The id families as X(name, value) lists: each list defines the members of
// Common below and the tables that walk them, so the two cannot drift apart.
// clang-format off

// Form ids: the form with id n binds the scene panel "IT_" plus n in five digits.
#define ZR_COMMON_FORMS(X) \
    X(ZR_FORM_START, 0) \
    X(ZR_FORM_PATCH, 100) \
    X(ZR_FORM_MENU, 200) \
    X(ZR_FORM_MAIN_TOP, 300) \
    X(ZR_FORM_CREATE_NAME, 400) \
    X(ZR_FORM_CREATE_CAP, 500) \
    X(ZR_FORM_CREATE_SHIRT, 600) \
    X(ZR_FORM_CREATE_SLEEVE, 700) \
    X(ZR_FORM_CREATE_CONFIRM, 800) \
    X(ZR_FORM_CREATE_HORSE, 900) \
    X(ZR_FORM_CREATE_SEX, 1000) \
    X(ZR_FORM_BANNER, 1500) \
    X(ZR_FORM_MAIN_MAP, 1600) \
    X(ZR_FORM_AWARD, 1900) \
    X(ZR_FORM_REGULAR_MENU, 2000) \
    X(ZR_FORM_REGULAR_LIST, 2100) \
    X(ZR_FORM_RACE_INFO, 2300) \
    X(ZR_FORM_HORSE_SELECT, 2400) \
    X(ZR_FORM_MATCH_RESULT, 2500) \
    X(ZR_FORM_MATCH_DARE, 2600) \
    X(ZR_FORM_REGULAR_RANK, 2700) \
    X(ZR_FORM_MARKET_MENU, 3000) \
    X(ZR_FORM_HORSE_DATA, 3100) \
    X(ZR_FORM_MARKET_PRODUCT, 3200) \
    X(ZR_FORM_MARKET_HORSE, 3300) \
    X(ZR_FORM_MARKET_REFRESH, 3400) \
    X(ZR_FORM_CONFIRM, 3500) \
    X(ZR_FORM_LUCKY_DRAW, 3600) \
    X(ZR_FORM_LUCKY_PITEM, 3700) \
    X(ZR_FORM_LUCKY_HORSE, 3800) \
    X(ZR_FORM_HORSE_NAME, 3900) \
    X(ZR_FORM_LUCKY_CITEM, 4000) \
    X(ZR_FORM_PACKAGE_ITEM, 4100) \
    X(ZR_FORM_LOADING, 4200) \
    X(ZR_FORM_CROWN_TITLE, 4400) \
    X(ZR_FORM_CROWN_MENU, 4500) \
    X(ZR_FORM_CROWN_RANK, 4600) \
    X(ZR_FORM_CROWN_REWARD, 4700) \
    X(ZR_FORM_CROWN_RECORD, 4800) \
    X(ZR_FORM_CROWN_LIST, 4900) \
    X(ZR_FORM_PERSONAL_MENU, 5000) \
    X(ZR_FORM_PERSONAL_RECORD, 5100) \
    X(ZR_FORM_ACCOUNT, 5200) \
    X(ZR_FORM_BIND, 5300) \
    X(ZR_FORM_BIND_EMAIL, 5400) \
    X(ZR_FORM_LICENSE, 5500) \
    X(ZR_FORM_FRIEND_MENU, 5600) \
    X(ZR_FORM_FRIEND_SEARCH, 5700) \
    X(ZR_FORM_FRIEND_LIST, 5800) \
    X(ZR_FORM_FRIEND_POINT, 5900) \
    X(ZR_FORM_FRIEND_GIFT, 6000) \
    X(ZR_FORM_FRIEND_CLUMP, 6100) \
    X(ZR_FORM_TITLE, 6200) \
    X(ZR_FORM_FAQ, 6300) \
    X(ZR_FORM_ITEM_WAKE, 6400) \
    X(ZR_FORM_RANK_HORSE, 6500) \
    X(ZR_FORM_RANK_PAGE1, 6600) \
    X(ZR_FORM_RANK_PAGE2, 6700) \
    X(ZR_FORM_RANK_PAGE3, 6800) \
    X(ZR_FORM_RANK_PAGE4, 6900) \
    X(ZR_FORM_TASK, 7000) \
    X(ZR_FORM_MAIL_TAB, 7100) \
    X(ZR_FORM_MAIL_LETTER, 7200) \
    X(ZR_FORM_MAIL_GIFT, 7500) \
    X(ZR_FORM_RANK_CHAR, 7600) \
    X(ZR_FORM_ITEM_CODE, 7800) \
    X(ZR_FORM_SETTING, 7900) \
    X(ZR_FORM_STALL_MENU, 8000) \
    X(ZR_FORM_STALL_ACTIVE, 8100) \
    X(ZR_FORM_STALL_RETIRE, 8200) \
    X(ZR_FORM_HORSE_RETIRE, 8300) \
    X(ZR_FORM_HORSE_DELETE, 8400) \
    X(ZR_FORM_HORSE_SPAY, 8500) \
    X(ZR_FORM_LINEAGE, 8600) \
    X(ZR_FORM_MAT, 8700) \
    X(ZR_FORM_MAT_SELECT, 8800) \
    X(ZR_FORM_ITEM_EQ, 8900) \
    X(ZR_FORM_HORSE_HISTORY, 9000) \
    X(ZR_FORM_TRAIN_SELECT, 9100) \
    X(ZR_FORM_MAT_SEED, 9200) \
    X(ZR_FORM_HORSE_KEEP_RECORD, 9300) \
    X(ZR_FORM_ITEM_SET, 9400) \
    X(ZR_FORM_MAT_LOG, 9500) \
    X(ZR_FORM_MAT_EFFECT, 9600) \
    X(ZR_FORM_WARE_HOUSE, 9700) \
    X(ZR_FORM_HORMONE, 9900) \
    X(ZR_FORM_GROUP_MENU, 11000) \
    X(ZR_FORM_GROUP_CREATE, 11100) \
    X(ZR_FORM_GROUP_MAIN, 11200) \
    X(ZR_FORM_GROUP_INFO, 11300) \
    X(ZR_FORM_GROUP_MEMBER, 11600) \
    X(ZR_FORM_GROUP_NOTE, 11700) \
    X(ZR_FORM_GROUP_ICON, 11800) \
    X(ZR_FORM_GROUP_AIM, 12100) \
    X(ZR_FORM_GROUP_CONTROL, 12500) \
    X(ZR_FORM_GROUP_SEARCH, 12700) \
    X(ZR_FORM_MATCH_BET_RESULT, 13000) \
    X(ZR_FORM_BET_LIST, 13100) \
    X(ZR_FORM_BET_INFO, 13200) \
    X(ZR_FORM_MATCH_INFO, 13300) \
    X(ZR_FORM_MATCH_CUP, 13600) \
    X(ZR_FORM_CHAR_INFO, 13800) \
    X(ZR_FORM_FRIEND_INFO, 13900) \
    X(ZR_FORM_ITEM_STONE, 14000) \
    X(ZR_FORM_ITEM_WAKE_RESULT, 14100) \
    X(ZR_FORM_ITEM_SELECT, 14200) \
    X(ZR_FORM_CODE_SHARE, 14300) \
    X(ZR_FORM_LEVEL_UP, 14400) \
    X(ZR_FORM_LEVEL_INFO, 14500) \
    X(ZR_FORM_EVENT_TYPE_1, 14600) \
    X(ZR_FORM_TRAIN_RESULT, 14700) \
    X(ZR_FORM_TRAIN_EXEC, 14800) \
    X(ZR_FORM_MATCH_REWARD, 14900) \
    X(ZR_FORM_JOCKEY_SELECT, 15000) \
    X(ZR_FORM_HELP, 15100) \
    X(ZR_FORM_LUCKY_RESULT, 15200) \
    X(ZR_FORM_TASK_REWARD, 15300) \
    X(ZR_FORM_FRIEND_CONTROL, 15500) \
    X(ZR_FORM_FRIEND_MSG, 15600) \
    X(ZR_FORM_CHAT, 15700) \
    X(ZR_FORM_CHAT_CONTROL, 15800) \
    X(ZR_FORM_CASH_EXCHANGE, 15900) \
    X(ZR_FORM_TIPS, 16200) \
    X(ZR_FORM_RANK_PAGE5, 16300) \
    X(ZR_FORM_RANK_PAGE6, 16400) \
    X(ZR_FORM_GROUP_INVITE, 16500) \
    X(ZR_FORM_MATCH_ZRLIST, 16700) \
    X(ZR_FORM_BATTLE_BG, 17000) \
    X(ZR_FORM_BATTLE_MENU, 17100) \
    X(ZR_FORM_BATTLE_TARGET, 17200) \
    X(ZR_FORM_BATTLE_REWARD, 17300) \
    X(ZR_FORM_BATTLE_RANK, 17400) \
    X(ZR_FORM_PERSONAL_WPOINT, 17500) \
    X(ZR_FORM_BATTLE_RECORD, 17600) \
    X(ZR_FORM_ROULETTE, 17700) \
    X(ZR_FORM_GROUP_ITEM, 17800) \
    X(ZR_FORM_CHOOSE_HORSE, 17900) \
    X(ZR_FORM_GROUP_BATTLE_BG, 18000) \
    X(ZR_FORM_GROUP_BATTLE_MENU, 18100) \
    X(ZR_FORM_GROUP_BATTLE_MEMBER, 18200) \
    X(ZR_FORM_GROUP_BATTLE_REWARD, 18300) \
    X(ZR_FORM_GROUP_BATTLE_RESULT, 18400) \
    X(ZR_FORM_GROUP_BATTLE_RANK, 18500) \
    X(ZR_FORM_GROUP_BATTLE_RECORD, 18600) \
    X(ZR_FORM_DERBY_TITLE, 18700) \
    X(ZR_FORM_DERBY_MENU, 18800) \
    X(ZR_FORM_DERBY_REWARD, 18900) \
    X(ZR_FORM_DERBY_RECORD, 19000) \
    X(ZR_FORM_DERBY_BET, 19100) \
    X(ZR_FORM_HONOR_TITLE, 19200) \
    X(ZR_FORM_HONOR_MENU, 19300) \
    X(ZR_FORM_HONOR_REWARD, 19400) \
    X(ZR_FORM_HONOR_RECORD, 19500) \
    X(ZR_FORM_HONOR_RANK, 19600) \
    X(ZR_FORM_HONOR_LIST, 19700) \
    X(ZR_FORM_HONOR_ITEM, 19800) \
    X(ZR_FORM_TRACE_MENU, 19900) \
    X(ZR_FORM_BG, 20000) \
    X(ZR_FORM_MESSAGE1, 20100) \
    X(ZR_FORM_WAIT, 20200) \
    X(ZR_FORM_MESSAGE2, 20300) \
    X(ZR_FORM_INHERIT, 20400) \
    X(ZR_FORM_INEMAIL, 20500) \
    X(ZR_FORM_START_LICENSE, 20600) \
    X(ZR_FORM_MAIL_MSG, 20700) \
    X(ZR_FORM_BLANK, 20800) \
    X(ZR_FORM_CHECK_INHERIT, 20900) \
    X(ZR_FORM_TUTORIAL, 21000) \
    X(ZR_FORM_FPS, 21100) \
    X(ZR_FORM_VERIFY_CODE, 21200) \
    X(ZR_FORM_PASSWORD, 21300) \
    X(ZR_FORM_TEAM_CREATE, 22000) \
    X(ZR_FORM_TEAM_MENU, 22100) \
    X(ZR_FORM_TEAM_INFO, 22200) \
    X(ZR_FORM_TEAM_LIST, 22300) \
    X(ZR_FORM_TEAM_RANK, 22400) \
    X(ZR_FORM_TEAM_REWARD, 22500) \
    X(ZR_FORM_TEAM_INVITE, 22600) \
    X(ZR_FORM_RACE_VIEWER, 30000) \
    X(ZR_FORM_RACE_TOP, 30100) \
    X(ZR_FORM_RACE_START, 30200) \
    X(ZR_FORM_RACE_BUTTON, 30400) \
    X(ZR_FORM_RACE_EFFECT, 30500) \
    X(ZR_FORM_RACE_WAIT, 30600) \
    X(ZR_FORM_RACE_RESULT, 30700) \
    X(ZR_FORM_RACE_BAR, 30800) \
    X(ZR_FORM_RACE_TUTORIAL, 30900) \
    X(ZR_FORM_RACE_VIEWER_START, 31000) \
    X(ZR_FORM_RACE_ARROW, 31100)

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

// Message ids. ZRC_ client to server, ZRS_ server to client, ZRI_ server-side
// notices (never sent by the client). One number space: a request with a reply
// has it under the same name with ZRS_ and the next number.
#define ZR_COMMON_MESSAGES(X) \
    /* below 100: login, account binding, settings, system */ \
    X(ZRC_CHAR_LOGIN, 1) \
    X(ZRS_CHAR_LOGIN, 2) \
    X(ZRC_CHAR_RELOGIN, 3) \
    X(ZRS_CHAR_RELOGIN, 4) \
    X(ZRS_CHAR_UID, 5) \
    X(ZRS_CHAR_DATA, 6) \
    X(ZRC_CHAR_ITEM, 7) \
    X(ZRS_CHAR_ITEM, 8) \
    X(ZRS_CHAR_RESULT, 9) \
    X(ZRC_CHAR_LEVEL_UP, 10) \
    X(ZRS_CHAR_LEVEL_UP, 11) \
    X(ZRC_CHAR_HISTORY, 12) \
    X(ZRS_CHAR_HISTORY, 13) \
    X(ZRC_CHAR_LOADING, 14) \
    X(ZRS_CHAR_LOADING, 15) \
    X(ZRS_CHAR_CASH_POINT, 16) \
    X(ZRC_CHAR_SPEC, 17) \
    X(ZRS_CHAR_GROUP, 18) \
    X(ZRC_CHAR_TITLE_LIST, 20) \
    X(ZRS_CHAR_TITLE_LIST, 21) \
    X(ZRC_CHAR_TITLE_SELECT, 22) \
    X(ZRS_CHAR_TITLE_SELECT, 23) \
    X(ZRS_SETTING, 50) \
    X(ZRC_PUSH_REGISTER_ID, 51) \
    X(ZRC_BIND_FB, 52) \
    X(ZRS_BIND_FB, 53) \
    X(ZRC_BIND_EMAIL, 54) \
    X(ZRS_BIND_EMAIL, 55) \
    X(ZRC_FB_NAME, 56) \
    X(ZRC_FB_LOGIN, 57) \
    X(ZRS_FB_LOGIN, 58) \
    X(ZRS_ADS_DATA, 59) \
    X(ZRC_ADS_GET, 60) \
    X(ZRC_BANNER_DATA, 61) \
    X(ZRS_BANNER_DATA, 62) \
    X(ZRS_MAINTAIN, 63) \
    X(ZRS_MAINTAIN_MESS, 64) \
    X(ZRS_RELOGIN_RACE, 65) \
    X(ZRC_FB_POST_LOGIN, 66) \
    X(ZRS_FB_POST_LOGIN, 67) \
    /* 100s: player, teams, groups, battles */ \
    X(ZRS_CHAR_CREATE_STATE, 101) \
    X(ZRC_CHAR_CREATE_NAME, 102) \
    X(ZRS_CHAR_CREATE_NAME, 103) \
    X(ZRC_CHAR_CREATE_HOST, 104) \
    X(ZRS_CHAR_CREATE_HOST, 105) \
    X(ZRC_CHAR_CREATE_HORSE, 106) \
    X(ZRS_CHAR_CREATE_HORSE, 107) \
    X(ZRS_CHAR_CREATE_HORSE_LIST, 108) \
    X(ZRC_BATTLE_LIST, 121) \
    X(ZRS_BATTLE_LIST, 122) \
    X(ZRC_BATTLE_CHAR, 123) \
    X(ZRS_BATTLE_CHAR, 124) \
    X(ZRC_BATTLE_RANK, 125) \
    X(ZRS_BATTLE_RANK, 126) \
    X(ZRC_BATTLE_RECORD, 127) \
    X(ZRS_BATTLE_RECORD, 128) \
    X(ZRC_GROUP_BATTLE_LIST, 131) \
    X(ZRS_GROUP_BATTLE_LIST, 132) \
    X(ZRC_GROUP_BATTLE_LOC, 133) \
    X(ZRS_GROUP_BATTLE_LOC, 134) \
    X(ZRC_GROUP_BATTLE_RANK, 135) \
    X(ZRS_GROUP_BATTLE_RANK, 136) \
    X(ZRC_GROUP_BATTLE_RECORD, 137) \
    X(ZRS_GROUP_BATTLE_RECORD, 138) \
    X(ZRC_GROUP_BATTLE_MEMBER, 139) \
    X(ZRS_GROUP_BATTLE_MEMBER, 140) \
    X(ZRC_GROUP_BATTLE_SELECT, 141) \
    X(ZRS_GROUP_BATTLE_SELECT, 142) \
    X(ZRI_GROUP_BATTLE_SELECT, 143) \
    X(ZRC_GROUP_BATTLE_RESULT, 144) \
    X(ZRS_GROUP_BATTLE_RESULT, 145) \
    X(ZRS_TEAM_INFO, 151) \
    X(ZRI_TEAM_INFO, 152) \
    X(ZRC_TEAM_CREATE, 153) \
    X(ZRS_TEAM_CREATE, 154) \
    X(ZRC_TEAM_ONLINE, 155) \
    X(ZRS_TEAM_ONLINE, 156) \
    X(ZRC_TEAM_INVITE, 157) \
    X(ZRS_TEAM_INVITE, 158) \
    X(ZRI_TEAM_INVITE, 159) \
    X(ZRC_TEAM_DATA, 160) \
    X(ZRS_TEAM_DATA, 161) \
    X(ZRC_TEAM_INVITE_REPLY, 162) \
    X(ZRS_TEAM_INVITE_REPLY, 163) \
    X(ZRC_TEAM_QUIT, 164) \
    X(ZRS_TEAM_QUIT, 165) \
    X(ZRC_TEAM_REMOVE, 166) \
    X(ZRS_TEAM_REMOVE, 167) \
    X(ZRI_TEAM_REMOVE, 168) \
    X(ZRC_TEAM_DELETE, 169) \
    X(ZRS_TEAM_DELETE, 170) \
    X(ZRI_TEAM_DELETE, 171) \
    X(ZRC_TEAM_LIST, 172) \
    X(ZRS_TEAM_LIST, 173) \
    X(ZRC_TEAM_RANK, 174) \
    X(ZRS_TEAM_RANK, 175) \
    /* 300s: groups, regular races, store, server time */ \
    X(ZRC_GROUP_CREATE, 301) \
    X(ZRS_GROUP_CREATE, 302) \
    X(ZRC_GROUP_INFO, 303) \
    X(ZRS_GROUP_INFO, 304) \
    X(ZRC_GROUP_AIM, 305) \
    X(ZRS_GROUP_AIM, 306) \
    X(ZRC_GROUP_ICON, 307) \
    X(ZRS_GROUP_ICON, 308) \
    X(ZRC_GROUP_NOTE, 309) \
    X(ZRS_GROUP_NOTE, 310) \
    X(ZRC_GROUP_NOTE_CHANGE, 311) \
    X(ZRS_GROUP_NOTE_CHANGE, 312) \
    X(ZRC_GROUP_LIST, 313) \
    X(ZRS_GROUP_LIST, 314) \
    X(ZRC_GROUP_INVITE, 315) \
    X(ZRS_GROUP_INVITE, 316) \
    X(ZRC_GROUP_INVITE_REPLY, 318) \
    X(ZRS_GROUP_INVITE_REPLY, 319) \
    X(ZRC_GROUP_APPLY, 320) \
    X(ZRS_GROUP_APPLY, 321) \
    X(ZRI_GROUP_APPLY, 322) \
    X(ZRC_GROUP_APPLY_REPLY, 323) \
    X(ZRS_GROUP_APPLY_REPLY, 324) \
    X(ZRC_GROUP_GET_DATA, 326) \
    X(ZRS_GROUP_GET_DATA, 327) \
    X(ZRC_GROUP_SEARCH, 328) \
    X(ZRS_GROUP_SEARCH, 329) \
    X(ZRC_GROUP_MEMBER, 330) \
    X(ZRS_GROUP_MEMBER, 331) \
    X(ZRS_GROUP_MEMBER_RELOAD, 332) \
    X(ZRC_GROUP_DELETE, 333) \
    X(ZRS_GROUP_DELETE, 334) \
    X(ZRI_GROUP_DELETE, 335) \
    X(ZRC_GROUP_CHANGE, 336) \
    X(ZRS_GROUP_CHANGE, 337) \
    X(ZRI_GROUP_CHANGE, 338) \
    X(ZRC_GROUP_EXIT, 339) \
    X(ZRS_GROUP_EXIT, 340) \
    X(ZRC_GROUP_LEVEL_UP, 341) \
    X(ZRS_GROUP_LEVEL_UP, 342) \
    X(ZRC_GROUP_ITEM_LIST, 344) \
    X(ZRS_GROUP_ITEM_LIST, 345) \
    X(ZRC_GROUP_ITEM_EXCHANGE, 346) \
    X(ZRS_GROUP_ITEM_EXCHANGE, 347) \
    X(ZRS_GROUP_ITEM_BONUS, 348) \
    X(ZRC_SERVER_TIME, 350) \
    X(ZRS_SERVER_TIME, 351) \
    X(ZRC_CHAR_LOGOUT, 352) \
    X(ZRC_PRODUCT_DATA, 353) \
    X(ZRS_PRODUCT_DATA, 354) \
    X(ZRC_IAP_BUY, 355) \
    X(ZRS_IAP_BUY, 356) \
    X(ZRC_MAIN_FAQ, 357) \
    X(ZRS_MAIN_FAQ, 358) \
    X(ZRS_DISPLAY_FPS, 359) \
    X(ZRS_TEST_SERVER, 360) \
    X(ZRC_CASH_EXCHANGE, 361) \
    X(ZRS_CASH_EXCHANGE, 362) \
    X(ZRC_CHAR_IMPORT, 363) \
    X(ZRS_CHAR_IMPORT, 364) \
    X(ZRS_CHAR_BIND_DATA, 365) \
    X(ZRC_IAP_EVENT, 366) \
    X(ZRS_IAP_EVENT, 367) \
    X(ZRC_CLEAR_SHIRT, 368) \
    X(ZRC_PACKAGE_ITEM_LIST, 369) \
    X(ZRS_PACKAGE_ITEM_LIST, 370) \
    X(ZRC_PACKAGE_ITEM_BUY, 371) \
    X(ZRS_PACKAGE_ITEM_BUY, 372) \
    X(ZRC_REGULAR_DATA, 380) \
    X(ZRS_REGULAR_DATA, 381) \
    X(ZRC_REGULAR_RANK, 382) \
    X(ZRS_REGULAR_RANK, 383) \
    X(ZRC_REGULAR_RANK_LOG, 384) \
    X(ZRS_REGULAR_RANK_LOG, 385) \
    X(ZRC_REGULAR_RANK_WIN, 386) \
    X(ZRS_REGULAR_RANK_WIN, 387) \
    X(ZRC_REGULAR_RANK_DATA, 388) \
    X(ZRS_REGULAR_RANK_DATA, 389) \
    /* 400s: friends, mail, lucky draws, invitations */ \
    X(ZRC_FRIEND_LIST, 401) \
    X(ZRS_FRIEND_LIST, 402) \
    X(ZRC_FRIEND_INVITE_RAND_LIST, 403) \
    X(ZRS_FRIEND_INVITE_RAND_LIST, 404) \
    X(ZRC_FRIEND_INVITE_ID, 405) \
    X(ZRS_FRIEND_INVITE_ID, 406) \
    X(ZRC_FRIEND_INVITE_NAME, 407) \
    X(ZRC_FRIEND_CONFIRM_LIST, 408) \
    X(ZRS_FRIEND_CONFIRM_LIST, 409) \
    X(ZRC_FRIEND_CONFIRM_ADD, 410) \
    X(ZRS_FRIEND_CONFIRM_ADD, 411) \
    X(ZRS_FRIEND_DATA, 413) \
    X(ZRC_FRIEND_DEL, 414) \
    X(ZRS_FRIEND_REFRESH_CONFLIST, 415) \
    X(ZRS_FRIEND_TARGET_DEL, 417) \
    X(ZRC_FRIEND_INVITE_DELETE, 419) \
    X(ZRS_FRIEND_INVITE_DELETE, 420) \
    X(ZRC_FRIEND_SEARCH, 422) \
    X(ZRS_FRIEND_SEARCH, 423) \
    X(ZRC_FRIEND_INFO, 424) \
    X(ZRS_FRIEND_INFO, 425) \
    X(ZRC_FRIEND_MSG, 426) \
    X(ZRC_INVITE_DATA, 431) \
    X(ZRS_INVITE_DATA, 432) \
    X(ZRC_INVITE_ADD_CODE, 433) \
    X(ZRS_INVITE_ADD_CODE, 434) \
    X(ZRC_INVITE_NUM_CODE, 435) \
    X(ZRS_INVITE_NUM_CODE, 436) \
    X(ZRC_FB_FRIEND_DATA, 441) \
    X(ZRC_FB_FRIEND_LOG, 442) \
    X(ZRC_FB_FRIEND_INVITE_LIST, 443) \
    X(ZRS_FB_FRIEND_INVITE_LIST, 444) \
    X(ZRC_FB_FRIEND_CLUMP, 445) \
    X(ZRS_FB_FRIEND_CLUMP, 446) \
    X(ZRC_FB_CLUMP_NUM, 447) \
    X(ZRS_FB_CLUMP_NUM, 448) \
    X(ZRS_FB_CLUMP_ITEM, 449) \
    X(ZRC_FB_RESULT_POST, 450) \
    X(ZRC_MAIL_NOTE_LIST, 451) \
    X(ZRS_MAIL_NOTE_LIST, 452) \
    X(ZRC_MAIL_GIFT_LIST, 453) \
    X(ZRS_MAIL_GIFT_LIST, 454) \
    X(ZRC_MAIL_NOTE_ENABLE, 457) \
    X(ZRC_MAIL_NOTE_DEL, 458) \
    X(ZRC_MAIL_NOTE_DEL_ALL, 459) \
    X(ZRC_MAIL_GIFT_RECV, 460) \
    X(ZRS_MAIL_GIFT_RECV, 461) \
    X(ZRC_MAIL_GIFT_RECV_ALL, 462) \
    X(ZRS_MAIL_GIFT_RECV_ALL, 463) \
    X(ZRC_MAIL_GIFT_HORSE_RECV, 464) \
    X(ZRS_MAIL_GIFT_HORSE_RECV, 465) \
    X(ZRS_MAIL_GIFT_EFFECT, 466) \
    X(ZRC_LUCKY_DRAW_HORSE1, 481) \
    X(ZRS_LUCKY_DRAW_HORSE1, 482) \
    X(ZRC_LUCKY_DRAW_HORSE10, 483) \
    X(ZRS_LUCKY_DRAW_HORSE10, 484) \
    X(ZRC_LUCKY_DRAW_CITEM1, 485) \
    X(ZRS_LUCKY_DRAW_CITEM1, 486) \
    X(ZRC_LUCKY_DRAW_CITEM10, 487) \
    X(ZRS_LUCKY_DRAW_CITEM10, 488) \
    X(ZRC_LUCKY_DRAW_PITEM1, 489) \
    X(ZRS_LUCKY_DRAW_PITEM1, 490) \
    X(ZRC_LUCKY_DRAW_PITEM10, 491) \
    X(ZRS_LUCKY_DRAW_PITEM10, 492) \
    X(ZRC_LUCKY_DRAW_PTRAIN1, 493) \
    X(ZRS_LUCKY_DRAW_PTRAIN1, 494) \
    X(ZRC_LUCKY_DRAW_PTRAIN10, 495) \
    X(ZRS_LUCKY_DRAW_PTRAIN10, 496) \
    /* 500s: matches, races, horses, breeding */ \
    X(ZRC_RACE_LIST, 501) \
    X(ZRS_RACE_LIST, 502) \
    X(ZRC_MATCH_INFO_EX, 503) \
    X(ZRS_MATCH_INFO_EX, 504) \
    X(ZRC_MATCH_INFO, 505) \
    X(ZRS_MATCH_INFO, 506) \
    X(ZRC_MATCH_CHECK, 507) \
    X(ZRS_MATCH_CHECK, 508) \
    X(ZRC_MATCH_SIGNUP, 510) \
    X(ZRS_MATCH_SIGNUP, 511) \
    X(ZRS_MATCH_SIGNUP_NUM, 512) \
    X(ZRC_MATCH_GET_DATA, 513) \
    X(ZRS_MATCH_GET_DATA, 514) \
    X(ZRS_MATCH_CREATE_AI, 516) \
    X(ZRS_MATCH_READY, 517) \
    X(ZRS_MATCH_FINISH, 518) \
    X(ZRC_MATCH_JOCKEY, 520) \
    X(ZRS_MATCH_JOCKEY, 521) \
    X(ZRC_MATCH_VIEW, 522) \
    X(ZRC_MATCH_RESULT, 524) \
    X(ZRS_MATCH_RESULT, 525) \
    X(ZRC_MATCH_RESULT_MAIL, 526) \
    X(ZRS_MATCH_RESULT_MAIL, 527) \
    X(ZRC_MATCH_REWARD, 528) \
    X(ZRS_MATCH_REWARD, 529) \
    X(ZRC_MATCH_ZR_LIST, 530) \
    X(ZRS_MATCH_ZR_LIST_NOW, 531) \
    X(ZRS_MATCH_ZR_LIST_PREV, 532) \
    X(ZRS_MATCH_ZR_LIST_NEXT, 533) \
    X(ZRC_RACE_HORSE, 551) \
    X(ZRS_RACE_HORSE, 552) \
    X(ZRS_RACE_HORSE_ADD, 553) \
    X(ZRC_RACE_HORSE_DEL, 554) \
    X(ZRS_RACE_HORSE_DEL, 555) \
    X(ZRC_RACE_HORSE_RETIRE, 556) \
    X(ZRS_RACE_HORSE_RETIRE, 557) \
    X(ZRC_BREED_HORSE, 558) \
    X(ZRS_BREED_HORSE, 559) \
    X(ZRS_BREED_HORSE_ADD, 560) \
    X(ZRC_BREED_HORSE_DEL, 561) \
    X(ZRS_BREED_HORSE_DEL, 562) \
    X(ZRS_BREED_HORSE_AGE, 563) \
    X(ZRC_HORSE_HISTORY, 565) \
    X(ZRS_HORSE_HISTORY, 566) \
    X(ZRC_HORSE_RESTORE_AP, 567) \
    X(ZRS_HORSE_RESTORE_AP, 568) \
    X(ZRS_HORSE_TRAIN, 569) \
    X(ZRC_HORSE_SP_TRAIN, 570) \
    X(ZRS_HORSE_SP_TRAIN, 571) \
    X(ZRC_HORSE_SPAY, 572) \
    X(ZRS_HORSE_SPAY, 573) \
    X(ZRC_FRIEND_POINT, 581) \
    X(ZRS_FRIEND_POINT, 582) \
    X(ZRC_FRIEND_POINT_ADD, 583) \
    X(ZRS_FRIEND_POINT_ADD, 584) \
    X(ZRC_FRIEND_POINT_GIFT, 585) \
    X(ZRS_FRIEND_POINT_GIFT, 586) \
    X(ZRC_WPOINT_VALUE, 591) \
    X(ZRS_WPOINT_VALUE, 592) \
    X(ZRC_WPOINT_ITEM_LIST, 593) \
    X(ZRS_WPOINT_ITEM_LIST, 594) \
    X(ZRC_WPOINT_EXCHANGE, 595) \
    X(ZRS_WPOINT_EXCHANGE, 596) \
    /* 600s: chat, items, warehouse, training */ \
    X(ZRC_ITEM_EQ, 601) \
    X(ZRS_ITEM_EQ, 602) \
    X(ZRC_ITEM_EQ_REMOVE, 603) \
    X(ZRS_ITEM_EQ_REMOVE, 604) \
    X(ZRC_ITEM_WAKE, 605) \
    X(ZRS_ITEM_WAKE, 606) \
    X(ZRC_ITEM_STONE, 607) \
    X(ZRS_ITEM_STONE, 608) \
    X(ZRC_ITEM_CODE, 609) \
    X(ZRS_ITEM_CODE, 610) \
    X(ZRC_WARE_LIST, 621) \
    X(ZRS_WARE_LIST, 622) \
    X(ZRC_WARE_PUT, 623) \
    X(ZRS_WARE_PUT, 624) \
    X(ZRC_WARE_GET, 625) \
    X(ZRS_WARE_GET, 626) \
    X(ZRC_WARE_UP, 627) \
    X(ZRS_WARE_UP, 628) \
    X(ZRC_WARE_HORSE_DATA, 629) \
    X(ZRS_WARE_HORSE_DATA, 630) \
    X(ZRC_TRAIN_EXEC, 631) \
    X(ZRS_TRAIN_EXEC, 632) \
    X(ZRC_TUTORIAL_STATE, 641) \
    X(ZRC_TUTORIAL_ACTION, 642) \
    X(ZRC_CL_RACE_LIST, 651) \
    X(ZRS_CL_RACE_LIST, 652) \
    X(ZRC_CL_RACE_START, 653) \
    X(ZRS_CL_RACE_START, 654) \
    X(ZRC_CL_RACE_END, 655) \
    X(ZRC_CL_RACE_RESULT, 656) \
    X(ZRS_CL_RACE_RESULT, 657) \
    X(ZRS_CL_RACE_DATA, 658) \
    X(ZRC_TU_RACE_START, 659) \
    X(ZRS_TU_RACE_START, 660) \
    X(ZRC_TU_RACE_END, 661) \
    X(ZRC_CL_RACE_RESULT_MAIL, 662) \
    X(ZRS_CL_RACE_RESULT_MAIL, 663) \
    X(ZRC_CHAT_WORLD, 681) \
    X(ZRS_CHAT_WORLD, 682) \
    X(ZRC_CHAT_WORLD_ALL, 684) \
    X(ZRS_CHAT_WORLD_ALL, 685) \
    X(ZRC_CHAT_GROUP, 686) \
    X(ZRS_CHAT_GROUP, 687) \
    X(ZRC_CHAT_GROUP_ALL, 689) \
    X(ZRS_CHAT_GROUP_ALL, 690) \
    X(ZRS_CHAT_BAN_SPEAK, 691) \
    /* 700s: mating, rankings, market, reminders, prize wheel */ \
    X(ZRC_MARKET_LIST, 701) \
    X(ZRS_MARKET_LIST, 702) \
    X(ZRC_MARKET_REFRESH, 703) \
    X(ZRS_MARKET_REFRESH, 704) \
    X(ZRC_MARKET_HORSE_NAME, 705) \
    X(ZRS_MARKET_HORSE_NAME, 706) \
    X(ZRS_MARKET_REPLACE_HORSE, 707) \
    X(ZRC_RANK_PAGE_1, 721) \
    X(ZRS_RANK_PAGE_1, 722) \
    X(ZRC_RANK_PAGE_2, 723) \
    X(ZRS_RANK_PAGE_2, 724) \
    X(ZRC_RANK_PAGE_3, 725) \
    X(ZRS_RANK_PAGE_3, 726) \
    X(ZRC_RANK_PAGE_4, 727) \
    X(ZRS_RANK_PAGE_4, 728) \
    X(ZRC_RANK_PAGE_5, 729) \
    X(ZRS_RANK_PAGE_5, 730) \
    X(ZRC_RANK_PAGE_6, 731) \
    X(ZRS_RANK_PAGE_6, 732) \
    X(ZRS_REMIND_RACE_LIST, 752) \
    X(ZRS_REMIND_VIEW_LIST, 754) \
    X(ZRC_ROULETTE_DATA, 761) \
    X(ZRS_ROULETTE_DATA, 762) \
    X(ZRC_ROULETTE_ENTER, 763) \
    X(ZRS_ROULETTE_ENTER, 764) \
    X(ZRC_MAT_SEED, 771) \
    X(ZRS_MAT_SEED, 772) \
    X(ZRI_MAT_SEED, 773) \
    X(ZRC_MAT_SEED_GROUP, 774) \
    X(ZRS_MAT_SEED_GROUP, 775) \
    X(ZRC_MAT_SEED_FRIEND, 776) \
    X(ZRS_MAT_SEED_FRIEND, 777) \
    X(ZRC_MAT_SEED_PUBLIC, 778) \
    X(ZRS_MAT_SEED_PUBLIC, 779) \
    X(ZRC_MAT_DATA, 780) \
    X(ZRS_MAT_DATA, 781) \
    X(ZRC_MAT_LOG, 782) \
    X(ZRS_MAT_LOG, 783) \
    X(ZRI_MAT_AGE, 784) \
    /* 800s: bets, derby, crown and honor series, events */ \
    X(ZRC_EVENT_LIST, 801) \
    X(ZRS_EVENT_LIST, 802) \
    X(ZRC_EVENT_LOAD_DATA, 803) \
    X(ZRS_EVENT_LOAD_DATA, 804) \
    X(ZRS_EVENT_DATA, 805) \
    X(ZRC_EVENT_GET, 806) \
    X(ZRS_EVENT_GET, 807) \
    X(ZRC_DERBY_LIST, 811) \
    X(ZRS_DERBY_LIST, 812) \
    X(ZRC_DERBY_REWARD, 813) \
    X(ZRS_DERBY_REWARD, 814) \
    X(ZRC_DERBY_RECORD, 815) \
    X(ZRS_DERBY_RECORD, 816) \
    X(ZRC_DERBY_BET_WIN, 817) \
    X(ZRS_DERBY_BET_WIN, 818) \
    X(ZRC_DERBY_BET_DATA, 819) \
    X(ZRS_DERBY_BET_DATA, 820) \
    X(ZRC_DERBY_BET_CLEAR, 821) \
    X(ZRS_DERBY_BET_CLEAR, 822) \
    X(ZRC_PRO_CHOOSE_HORSE, 831) \
    X(ZRS_PRO_CHOOSE_HORSE, 832) \
    X(ZRS_PRO_CHORSE_LIST, 833) \
    X(ZRC_HONOR_LIST, 837) \
    X(ZRS_HONOR_LIST, 838) \
    X(ZRC_HONOR_RANK, 839) \
    X(ZRS_HONOR_RANK, 840) \
    X(ZRC_HONOR_RECORD, 841) \
    X(ZRS_HONOR_RECORD, 842) \
    X(ZRC_HONOR_GET_ITEM, 843) \
    X(ZRS_HONOR_GET_ITEM, 844) \
    X(ZRC_CUP_LIST, 851) \
    X(ZRS_CUP_LIST, 852) \
    X(ZRC_TRACE_LIST, 853) \
    X(ZRS_TRACE_LIST, 854) \
    X(ZRC_TRACE_RECORD, 855) \
    X(ZRS_TRACE_RECORD, 856) \
    X(ZRC_TRACE_ROULETTE, 857) \
    X(ZRS_TRACE_ROULETTE, 858) \
    X(ZRC_CROWN_LIST, 861) \
    X(ZRS_CROWN_LIST, 862) \
    X(ZRC_CROWN_RANK, 863) \
    X(ZRS_CROWN_RANK, 864) \
    X(ZRC_CROWN_FIRST, 865) \
    X(ZRS_CROWN_FIRST, 866) \
    X(ZRC_CROWN_REWARD, 867) \
    X(ZRS_CROWN_REWARD, 868) \
    X(ZRC_CROWN_RECORD, 869) \
    X(ZRS_CROWN_RECORD, 870) \
    X(ZRC_BET_LIST, 871) \
    X(ZRS_BET_LIST, 872) \
    X(ZRC_BET_INFO, 873) \
    X(ZRS_BET_INFO, 874) \
    X(ZRS_BET_DATA, 875) \
    X(ZRC_BET_WIN, 876) \
    X(ZRS_BET_WIN, 877) \
    X(ZRC_BET_QIN, 878) \
    X(ZRS_BET_QIN, 879) \
    X(ZRC_BET_QIN_ALL, 880) \
    X(ZRS_BET_QIN_ALL, 881) \
    X(ZRC_BET_CLEAR, 882) \
    X(ZRS_BET_CLEAR, 883) \
    X(ZRC_BET_CHECK, 884) \
    X(ZRS_BET_CHECK, 885) \
    X(ZRC_BET_RESULT, 886) \
    X(ZRS_BET_RESULT, 887) \
    X(ZRC_BET_RESULT_MAIL, 888) \
    X(ZRS_BET_RESULT_MAIL, 889) \
    /* 900s: race control */ \
    X(ZRS_RACE_READY, 901) \
    X(ZRS_RACE_START, 902) \
    X(ZRS_RACE_FINISH, 903) \
    X(ZRS_RACE_RESULT, 904) \
    X(ZRC_RACE_LEAVE, 908) \
    X(ZRS_RACE_BOID_DATA, 909) \
    X(ZRS_RACE_RESULT_EX, 911) \
    X(ZRS_RACE_ALREADY_START, 913) \
    X(ZRS_RACE_VIEW_ALREADY_START, 914) \
    X(ZRC_RACE_FPS, 915) \
    X(ZRS_RACE_HRESULT_ID, 916) \
    X(ZRC_RACE_HRESULT_DATA, 917) \
    X(ZRS_RACE_HRESULT_DATA, 918) \
    X(ZRS_RACE_HRESULT_CLEAR, 919) \
    X(ZRS_RACE_EXIT, 999) \
    /* 1000s: race steering, relay-node login */ \
    X(ZRC_BOID_HIT, 1001) \
    X(ZRS_BOID_HIT, 1002) \
    X(ZRI_BOID_HIT, 1003) \
    X(ZRC_BOID_MOVE_LEFT, 1004) \
    X(ZRI_BOID_MOVE_LEFT, 1005) \
    X(ZRC_BOID_MOVE_RIGHT, 1006) \
    X(ZRI_BOID_MOVE_RIGHT, 1007) \
    X(ZRC_BOID_MOVE_FORWARD, 1008) \
    X(ZRI_BOID_MOVE_FORWARD, 1009) \
    X(ZRC_BOID_MOVE_DOWNWARD, 1010) \
    X(ZRI_BOID_MOVE_DOWNWARD, 1011) \
    X(ZRS_BOID_POSITION, 1012) \
    X(ZRC_BOID_START_SP, 1013) \
    X(ZRS_BOID_BAR, 1017) \
    X(ZRS_BOID_AI_HIT, 1018) \
    X(ZRS_BOID_AI_PUSH, 1019) \
    X(ZRS_BOID_PUSH, 1020) \
    X(ZRC_BOID_START_EVENT, 1022) \
    X(ZRS_BOID_SPEED, 1023) \
    X(ZRC_NODE_LOGIN, 1051) \
    /* transport */ \
    X(ZRC_MAIN_BZIP2, 8001) \
    X(ZRS_MAIN_BZIP2, 8002) \
    X(ZRC_LIFT_MARK, 8003) \
    X(ZRS_LIFT_MARK, 8004) \
    X(ZRC_MAIN_MODE, 8005)

// clang-format on

class Common {
public:
#define ZR_COMMON_DEF(name, value) static constexpr int name = value;
    ZR_COMMON_FORMS(ZR_COMMON_DEF)
    ZR_COMMON_REFRESH(ZR_COMMON_DEF)
    ZR_COMMON_MESSAGES(ZR_COMMON_DEF)
#undef ZR_COMMON_DEF

    // Version and platform
    static constexpr const char* ZR_VERSION = "7.0.9";  // sent in login, relogin and every report
    static constexpr int ZR_VERSION_NO = 85;            // usData of login and relogin
    static constexpr int ZR_REGION = 1;
    static constexpr int ZR_WIN = 1;
    static constexpr int ZR_IPHONE = 2;
    static constexpr int ZR_ANDROID = 3;  // this client
    static constexpr int ZR_WEBGL = 4;

    // Transport
    static constexpr int ZR_TCP_HEAD = 16;       // bytes of a message head
    static constexpr int ZR_MAX_BUFFER = 61440;  // bytes of each side of a socket double buffer

    // Time
    static constexpr int ZR_LOCAL_TIME = 28800;  // seconds added to epoch seconds to show UTC+8

    // Device and display
    static constexpr int ZR_WIDTH = 480;
    static constexpr int ZR_HEIGHT = 800;
    // Memory thresholds in MB: graphics memory below which the smallest horse
    // icons are used; system plus graphics memory at or below which textures are
    // downscaled and message 17 warns; at or below which message 18 warns instead.
    static constexpr int ZR_MIN_GRAPHIC_MEM = 64;
    static constexpr int ZR_MEM_WARN = 850;
    static constexpr int ZR_MEM_CRITICAL = 650;
    static constexpr int ZR_MAX_LOD_LEVEL = 60;  // highest race scenery detail level
    static constexpr int ZR_MAX_FRAME = 30;      // frame count limit of the frame-rate measure
    static constexpr int ZR_CAL_FRAME = 20;      // frames counted by the frame-rate measure
    static constexpr int ZR_LAYER_BG = 10;       // render layer of the backgrounds

    // File names
    static constexpr const char* ZR_PATCH_LIST = "zrPatch.php";    // server patch list
    static constexpr const char* ZR_PATCH_FILE = "zrPatch.txt";    // local patch list
    static constexpr const char* ZR_SERVER_LIST = "zrServer.php";  // server-list file
    static constexpr const char* ZR_PROFILE = "zrProfile.txt";
    static constexpr const char* ZR_MAINTAIN = "zrMaintain.txt";

    // Texts of the missing-resource box (this client shows the English one)
    static constexpr const char* ZR_APK_ENERROR = "Resource error, please download full client.";
    static constexpr const char* ZR_APK_ERROR = "檔案不完整，請下載完整版本！";

    // Game limits
    static constexpr int ZR_MAX_STAR = 5;        // highest star level of an item
    static constexpr int ZR_STAR_CRYSTAL = 6;    // crystals per item star level
    static constexpr int ZR_ITEM_MAX_CNT = 199;  // largest ordinary item count
    static constexpr int ZR_ITEM_UNLIMIT = 255;  // item count meaning unlimited
    static constexpr int YB_MAX_TRAIN = 5;       // training slots
    static constexpr int YB_MAX_JOCKEY = 4;      // jockeys offered for a ride
    static constexpr int ZR_MAX_MHORSE = 15;     // breeding horses a player keeps
    static constexpr int ZR_MAX_RHORSE = 20;     // race horses a player keeps
    static constexpr int ZR_MAX_PARENT_NAME = 40;
    static constexpr int ZR_MAX_SECTION = 12;
    static constexpr int ZR_MAX_RACE_HORSE = 12;    // runners per race
    static constexpr int ZR_MAX_MARKET_HORSE = 6;   // market horses shown at once
    static constexpr int ZR_MAX_BUSY_SECOND = 300;  // rest after work before a horse may race
    static constexpr int ZR_MAX_CHART_DATA = 50;
    static constexpr int ZR_MAX_RANK = 100;     // rows of a ranking list
    static constexpr int ZR_MAX_CHAT_MSG = 50;  // messages kept per chat channel

    // Race timing (seconds relative to the start) and speed factors
    static constexpr int ZR_SEC_RACE_FINISH = 420;
    static constexpr int ZR_SEC_REMIND = 36;
    static constexpr int ZR_SEC_RACE_CRAI = 65;
    static constexpr int ZR_SEC_BET_CRAI = 900;
    static constexpr int ZR_SEC_DERBYBET_CRAI = 900;
    static constexpr float ZR_SEC_RACE_SEED = 1.4f;  // shown race times are real milliseconds times this
    static constexpr float ZR_RACE_SEED = 1.04f;     // speed cap factor of the player's control
    static constexpr float ZR_HIT_SEED = 1.08f;      // speed cap factor while whipping

    // Item numbers of currencies and boxes
    static constexpr int ZR_ITEM_FREE_CASH = 100;
    static constexpr int ZR_ITEM_FREE_POINT = 101;
    static constexpr int ZR_ITEM_STONE = 102;
    static constexpr int ZR_ITEM_CASH = 103;
    static constexpr int ZR_ITEM_POINT = 104;
    static constexpr int ZR_ITEM_WPOINT = 106;
    static constexpr int ZR_ITEM_RANDOM_BOX = 10000;  // first item number of the random boxes

    // Race kinds
    static constexpr int ZR_RACE_TYPE_REGULAR = 0;
    static constexpr int ZR_RACE_TYPE_BET = 1;
    static constexpr int ZR_RACE_TYPE_HONOR = 2;
    static constexpr int ZR_RACE_TYPE_SCUP = 3;
    static constexpr int ZR_RACE_TYPE_LCUP = 4;
    static constexpr int ZR_RACE_TYPE_DERBY = 5;
    static constexpr int ZR_RACE_TYPE_CROWN = 6;

    // Race-card modes; 0 to 6 are the regular race levels
    static constexpr int ZR_MODE_BET = 7;
    static constexpr int ZR_MODE_SCUP = 8;
    static constexpr int ZR_MODE_LCUP = 9;
    static constexpr int ZR_MODE_CROWN = 10;
    static constexpr int ZR_MODE_DERBY = 11;
    static constexpr int ZR_MODE_HONOR = 12;

    // Whole families, in ascending id order.
    static std::span<const zrConstEntry> Forms();
    static std::span<const zrConstEntry> Refresh_Codes();
    static std::span<const zrConstEntry> Messages();

    // Name of a message id ("ZRS_SETTING" for 50), or nullptr when no constant has it.
    static const char* Get_MsgName(int iType);
    // Name of a form id, or nullptr.
    static const char* Get_FormName(int iFormID);

    // Full path of a file in the documents folder: the parent folder of the
    // persistent-data folder, a slash and the file name (the file lies beside
    // the persistent-data folder, not in it).
    static std::string Get_DocumentPath(const std::string& FileName);
    // The platform folder name of this client: "Android".
    static std::string Get_Platform();

    // The persistent-data folder the platform gives the app; set once at start.
    // Until set it is $ZR_PERSISTENT_PATH, else "userdata/files" below the
    // working folder, as for the file manager.
    static void Set_PersistentDataPath(const std::string& stPath);
    static std::string Get_PersistentDataPath();
};
