// The client's fixed constants other than the id families: version and
// platform codes, sizes, limits, timings and file names; and the platform's
// folder functions. Form, refresh and message ids are in core/CommonForms.h,
// CommonRefresh.h and CommonMessages.h, all in namespace Common.
//
// Addresses, hosts, ports, the access code and the signing strings are not
// constants: they are deployment settings read at start (core/zrDeploy.h), e.g.
// zrDeploy::Get()->ZR_DEBUG_HOST, ZR_DEBUG_PORT, ZRE_LOG_URL, ZR_SECURITY1.
#pragma once

#include <string>

namespace Common {
// Version and platform
inline constexpr const char* ZR_VERSION = "7.0.9";  // sent in login, relogin and every report
inline constexpr int ZR_VERSION_NO = 85;            // usData of login and relogin
inline constexpr int ZR_REGION = 1;
inline constexpr int ZR_WIN = 1;
inline constexpr int ZR_IPHONE = 2;
inline constexpr int ZR_ANDROID = 3;  // this client
inline constexpr int ZR_WEBGL = 4;

// Sounds
inline constexpr int ZR_SOUND_BACK = 1;  // a back key, back or close button

// Transport
inline constexpr int ZR_TCP_HEAD = 16;       // bytes of a message head
inline constexpr int ZR_MAX_BUFFER = 61440;  // bytes of each side of a socket double buffer

// Time
inline constexpr int ZR_LOCAL_TIME = 28800;  // seconds added to epoch seconds to show UTC+8

// Device and display
inline constexpr int ZR_WIDTH = 480;
inline constexpr int ZR_HEIGHT = 800;
// Memory thresholds in MB: graphics memory below which the smallest horse
// icons are used; system plus graphics memory at or below which textures are
// downscaled and message 17 warns; at or below which message 18 warns instead.
inline constexpr int ZR_MIN_GRAPHIC_MEM = 64;
inline constexpr int ZR_MEM_WARN = 850;
inline constexpr int ZR_MEM_CRITICAL = 650;
inline constexpr int ZR_MAX_LOD_LEVEL = 60;  // highest race scenery detail level
inline constexpr int ZR_MAX_FRAME = 30;      // frame count limit of the frame-rate measure
inline constexpr int ZR_CAL_FRAME = 20;      // frames counted by the frame-rate measure
inline constexpr int ZR_LAYER_BG = 10;       // render layer of the backgrounds

// File names
inline constexpr const char* ZR_PATCH_LIST = "zrPatch.php";    // server patch list
inline constexpr const char* ZR_PATCH_FILE = "zrPatch.txt";    // local patch list
inline constexpr const char* ZR_SERVER_LIST = "zrServer.php";  // server-list file
inline constexpr const char* ZR_PROFILE = "zrProfile.txt";
inline constexpr const char* ZR_MAINTAIN = "zrMaintain.txt";

// Texts of the missing-resource box (this client shows the English one)
inline constexpr const char* ZR_APK_ENERROR = "Resource error, please download full client.";
inline constexpr const char* ZR_APK_ERROR = "檔案不完整，請下載完整版本！";

// Game limits
inline constexpr int ZR_MAX_STAR = 5;        // highest star level of an item
inline constexpr int ZR_STAR_CRYSTAL = 6;    // crystals per item star level
inline constexpr int ZR_ITEM_MAX_CNT = 199;  // largest ordinary item count
inline constexpr int ZR_ITEM_UNLIMIT = 255;  // item count meaning unlimited
inline constexpr int YB_MAX_TRAIN = 5;       // training slots
inline constexpr int YB_MAX_JOCKEY = 4;      // jockeys offered for a ride
inline constexpr int ZR_MAX_MHORSE = 15;     // breeding horses a player keeps
inline constexpr int ZR_MAX_RHORSE = 20;     // race horses a player keeps
inline constexpr int ZR_MAX_PARENT_NAME = 40;
inline constexpr int ZR_MAX_SECTION = 12;
inline constexpr int ZR_MAX_RACE_HORSE = 12;    // runners per race
inline constexpr int ZR_MAX_MARKET_HORSE = 6;   // market horses shown at once
inline constexpr int ZR_MAX_BUSY_SECOND = 300;  // rest after work before a horse may race
inline constexpr int ZR_MAX_CHART_DATA = 50;
inline constexpr int ZR_MAX_RANK = 100;     // rows of a ranking list
inline constexpr int ZR_MAX_CHAT_MSG = 50;  // messages kept per chat channel

// Race timing (seconds relative to the start) and speed factors
inline constexpr int ZR_SEC_RACE_FINISH = 420;
inline constexpr int ZR_SEC_REMIND = 36;
inline constexpr int ZR_SEC_RACE_CRAI = 65;
inline constexpr int ZR_SEC_BET_CRAI = 900;
inline constexpr int ZR_SEC_DERBYBET_CRAI = 900;
inline constexpr float ZR_SEC_RACE_SEED = 1.4f;  // shown race times are real milliseconds times this
inline constexpr float ZR_RACE_SEED = 1.04f;     // speed cap factor of the player's control
inline constexpr float ZR_HIT_SEED = 1.08f;      // speed cap factor while whipping

// Item numbers of currencies and boxes
inline constexpr int ZR_ITEM_FREE_CASH = 100;
inline constexpr int ZR_ITEM_FREE_POINT = 101;
inline constexpr int ZR_ITEM_STONE = 102;
inline constexpr int ZR_ITEM_CASH = 103;
inline constexpr int ZR_ITEM_POINT = 104;
inline constexpr int ZR_ITEM_WPOINT = 106;
inline constexpr int ZR_ITEM_RANDOM_BOX = 10000;  // first item number of the random boxes

// Race kinds
inline constexpr int ZR_RACE_TYPE_REGULAR = 0;
inline constexpr int ZR_RACE_TYPE_BET = 1;
inline constexpr int ZR_RACE_TYPE_HONOR = 2;
inline constexpr int ZR_RACE_TYPE_SCUP = 3;
inline constexpr int ZR_RACE_TYPE_LCUP = 4;
inline constexpr int ZR_RACE_TYPE_DERBY = 5;
inline constexpr int ZR_RACE_TYPE_CROWN = 6;

// Race-card modes; 0 to 6 are the regular race levels
inline constexpr int ZR_MODE_BET = 7;
inline constexpr int ZR_MODE_SCUP = 8;
inline constexpr int ZR_MODE_LCUP = 9;
inline constexpr int ZR_MODE_CROWN = 10;
inline constexpr int ZR_MODE_DERBY = 11;
inline constexpr int ZR_MODE_HONOR = 12;

// Full path of a file in the documents folder: the parent folder of the
// persistent-data folder, a slash and the file name (the file lies beside
// the persistent-data folder, not in it).
std::string Get_DocumentPath(const std::string& FileName);
// The platform folder name of this client: "Android".
std::string Get_Platform();

// The persistent-data folder the platform gives the app; set once at start.
// Until set it is $ZR_PERSISTENT_PATH, else "userdata/files" below the
// working folder, as for the file manager.
void Set_PersistentDataPath(const std::string& stPath);
std::string Get_PersistentDataPath();
}  // namespace Common
