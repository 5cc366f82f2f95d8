// The local game server's content: a small, fixed patch set (data tables as
// disguised-header bzip2 JSON arrays; the texture layers and the equipment
// bundle in one zip archive) with its patch list, the server-list files, the
// node list, the inheritance reply and the report answers, laid out under a
// folder by the address prefixes of the default deployment (region set at the
// root, test set under test/).
// Same input, same bytes: nothing depends on the clock or the machine.
#pragma once

#include <zip.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/common/ybCrc.h"
#include "platform/io/BZip2.h"
#include "tools/content/ContentEquip.h"
#include "tools/content/ContentStar.h"
#include "tools/content/ContentTrain.h"
#include "tools/content/ContentTutorial.h"

namespace zrcontent {

using Bytes = std::vector<uint8_t>;
using Json = nlohmann::ordered_json;

// CRC the client records for a file (start 0x7fffffff, no final inversion).
inline uint32_t Crc(const Bytes& b) {
    return ybCrc::Cal_CRC(0x7fffffff, b);
}

// bzip2 stream of the rows' text with the stream signature and the first
// block magic overwritten, as the data tables are shipped.
inline Bytes Make_Table(const Json& rows) {
    const std::string text = rows.dump();
    plat::BZip2 bz;
    Bytes out =
        bz.compress(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    const uint8_t mask[10] = {'Z', 'R', 'T', 0, 0x5A, 0x52, 0x5A, 0x52, 0x5A, 0x52};
    for (size_t i = 0; i < 10 && i < out.size(); ++i)
        if (i != 3) out[i] = mask[i];
    return out;
}

// A zip archive of the entries (stored in this order, fixed dates).
inline bool Make_Zip(const std::filesystem::path& path,
                     const std::vector<std::pair<std::string, Bytes>>& entries,
                     std::string* error = nullptr) {
    int err = 0;
    zip_t* z = zip_open(path.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) {
        if (error) *error = "zip_open failed";
        return false;
    }
    for (auto& [name, data] : entries) {
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        zip_int64_t idx = src ? zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
        if (idx < 0) {
            if (src) zip_source_free(src);
            zip_discard(z);
            if (error) *error = "zip_file_add failed for " + name;
            return false;
        }
        zip_file_set_mtime(z, static_cast<zip_uint64_t>(idx), 1262304000, 0);  // 2010-01-01
    }
    if (zip_close(z) != 0) {
        zip_discard(z);
        if (error) *error = "zip_close failed";
        return false;
    }
    return true;
}

// tools/messages.tsv, compiled into zrtools: "<id>\t<en text>" lines, # comments.
const char* Builtin_Message_Tsv();

// Numbered message texts (id, tw, en) of the start road, the inheritance
// and login screens, the boxes and the main screens; then every other built-in
// text in English only, since the patched table replaces the built-in one.
inline Json Language_Rows() {
    const std::map<int, std::pair<const char*, const char*>> texts = {
        {5, {"發生錯誤，請再試一次", "Something went wrong. Please try again."}},
        {6, {"請更新版本", "A new version is available. Please update."}},
        {9, {"無法取得更新列表", "The patch list could not be loaded."}},
        {10, {"下載失敗", "A download failed. Try again?"}},
        {11, {"無法取得伺服器列表", "The server list could not be loaded."}},
        {12, {"伺服器維護中", "The servers are in maintenance."}},
        {13, {"伺服器列表錯誤", "No server is available."}},
        {14, {"要離開遊戲嗎？", "Leave the game?"}},
        {15, {"載入中…", "Loading..."}},
        {16, {"繼承失敗", "Inheritance could not be checked."}},
        {17, {"記憶體不足", "Your device has little memory."}},
        {18, {"記憶體嚴重不足", "Your device has very little memory."}},
        {19, {"歡迎回來！正在準備馬房…", "Welcome back! Preparing your stable..."}},
        {24, {"資料錯誤", "Game data is damaged. Please restart."}},
        {27, {"密碼錯誤", "Wrong code."}},
        {91, {"檢查更新", "Checking for updates"}},
        {92, {"下載中", "Downloading"}},
        {93, {"下載完成", "Download complete"}},
        {101, {"無法讀取帳號資料，請再試一次", "The account data could not be loaded. Please try again."}},
        {103, {"請稍候", "Please wait"}},
        {71, {"早熟型", "Early grower"}},
        {72, {"普通型", "Steady grower"}},
        {73, {"晚成型", "Late grower"}},
        {74, {"持續型", "Lifelong grower"}},
        {75, {"萬能型", "Versatile grower"}},
        {81, {"第1級", "Class 1"}},
        {82, {"第2級", "Class 2"}},
        {83, {"第3級", "Class 3"}},
        {84, {"第4級", "Class 4"}},
        {85, {"第5級", "Class 5"}},
        {86, {"第6級", "Class 6"}},
        {87, {"第7級", "Class 7"}},
        {88, {"公開級", "Open class"}},
        {107, {"請輸入騎師名稱", "Please enter your jockey's name."}},
        {111, {"登入中", "Logging in"}},
        {112,
         {"無法連線到伺服器（第{0}次），按確定重試",
          "The connection to the server failed (attempt {0}). Tap OK to try again."}},
        {113, {"請輸入名稱", "Please enter a name."}},
        {118, {"繼承完成", "Your account was inherited."}},
        {124, {"帳號已綁定", "Your account has been bound."}},
        {134, {"名稱結尾不可為空白", "A name may not end with a space."}},
        {135, {"名稱含有不可用字元", "A name may not hold braces or backslashes."}},
        {136, {"{0}歲", "{0} years"}},
        {137, {"{0}歲{1}個月", "{0} years {1} months"}},
        {154, {"請同意條款", "Please accept the terms."}},
        {162, {"名稱不可換行", "A name may not hold line breaks."}},
        {247, {"等級提升後開放", "This page opens at a higher level."}},
        {274, {"馬名須為2到16個字", "A horse name must be 2 to 16 characters long."}},
        {275, {"騎師名稱須為2到16個字", "A jockey name must be 2 to 16 characters long."}},
        {276, {"名稱開頭不可為空白", "A name may not begin with a space."}},
        {280, {"此名稱已被使用", "This name is already taken."}},
        {281, {"名稱含有表情符號", "A name may not hold emoji."}},
        {313, {"無法發佈", "The post could not be sent."}},
        {333, {"名稱不可含引號", "A name may not hold quotes."}},
        {4, {"目前無法使用此功能", "This action is not available right now."}},
        {31, {"沙田草地", "Sha Tin Turf"}},
        {32, {"沙田泥地", "Sha Tin Dirt"}},
        {33, {"沙田夜賽", "Sha Tin Night"}},
        {34, {"中山草地", "Nakayama Turf"}},
        {35, {"中山泥地", "Nakayama Dirt"}},
        {36, {"中山夜賽", "Nakayama Night"}},
        {139, {"點數不足", "You do not have enough points."}},
        {142, {"邀請已送出", "Your invitation has been sent."}},
        {143, {"剛剛", "Just now"}},
        {144, {"{0}分鐘前", "{0} minutes ago"}},
        {145, {"{0}小時前", "{0} hours ago"}},
        {146, {"{0}天前", "{0} days ago"}},
        {149, {"要將{0}從好友中刪除嗎？", "Remove {0} from your friends?"}},
        {155, {"要拒絕{0}的好友邀請嗎？", "Decline the request of {0}?"}},
        {282, {"要對{0}做什麼？", "What would you like to do with {0}?"}},
        {284, {"請先輸入訊息", "Please write a message first."}},
        {140, {"請輸入用戶ID", "Please enter a user id."}},
        {148, {"已邀請{0}位好友", "{0} friends were invited."}},
        {152, {"已送出好友邀請", "Friend request sent"}},
        {153, {"已是好友", "Already your friend"}},
        {157, {"請輸入邀請碼", "Please enter an invitation code."}},
        {158, {"每天最多可送{0}次友情點數", "You can send at most {0} friend points a day."}},
        {159, {"要送友情點數給{0}嗎？", "Give friend points to {0}?"}},
        {231, {"此用戶ID不存在", "This user id does not exist."}},
        {261, {"{0}邀請你來賽馬", "{0} invites you to race"}},
        {262, {"開始遊戲時請輸入我的邀請碼{0}", "Use my code {0} when you start the game."}},
        {263, {"一起來賽馬吧", "Come and race horses with me"}},
        {264, {"邀請碼太短", "The code is too short."}},
        {271,
         {"每天可送友情點數給{0}位好友，你得{1}點，好友得{2}點",
          "You can give friend points to {0} friends a day. You get {1} points and your friend gets {2}."}},
        {166, {"現金不足", "You do not have enough cash."}},
        {167, {"請先選擇", "Please choose an entry first."}},
        {205, {"此等級開放：配種", "Unlocked at this level: breeding"}},
        {206, {"此等級開放：訓練", "Unlocked at this level: training"}},
        {207, {"此等級開放：道具強化", "Unlocked at this level: item upgrades"}},
        {208, {"此等級開放：公會", "Unlocked at this level: groups"}},
        {209, {"此等級開放：投注", "Unlocked at this level: bets"}},
        {210, {"此等級開放：盃賽", "Unlocked at this level: cups"}},
        {211, {"此等級開放：德比", "Unlocked at this level: derby"}},
        {212, {"此等級開放：對戰", "Unlocked at this level: battles"}},
        {269, {"未加入公會", "No group"}},
        {298, {"好友上限 {0} {1} {2}", "Friend limit {0} {1} {2}"}},
        {504, {"已達最高等級！", "You have reached the highest level!"}},
        {342, {"邀請已送出", "The invitation has been sent."}},
        {367, {"你有{0}免費現金", "You have {0} free cash."}},
        {368, {"你有{0}免費點數", "You have {0} free points."}},
        {457, {"請輸入答案", "Please enter the answer."}},
        {458, {"答案不正確", "That answer is not right."}},
        {464, {"請先選擇馬匹", "Please choose a horse first."}},
        {465, {"要將{0}帶回馬房嗎？", "Take {0} into your stable?"}},
        {506, {"需下載{0}個檔案，共{1}MB", "{0} files to download ({1} MB)"}},
        {1001, {"抽一匹馬？", "Draw one horse?"}},
        {1002, {"抽十匹馬？", "Draw ten horses?"}},
        {1003, {"用點數抽一個道具？", "Draw one item with points?"}},
        {1004, {"用點數抽十個道具？", "Draw ten items with points?"}},
        {1005, {"用現金抽一個道具？", "Draw one item with cash?"}},
        {1006, {"用現金抽十個道具？", "Draw ten items with cash?"}},
        {1007, {"讓這兩匹馬配種？", "Mate these horses?"}},
        {1008, {"雇用這位騎師？", "Hire this jockey?"}},
        {1009, {"消除這匹馬的疲勞？", "Recover this horse's fatigue?"}},
        {1010, {"建立這個公會？", "Found this group?"}},
        {1011, {"確定購買？", "Confirm this purchase?"}},
        {1012, {"抽一個訓練道具？", "Draw one training item?"}},
        {1013, {"抽十個訓練道具？", "Draw ten training items?"}},
        {1014, {"為這匹馬去勢？", "Geld this horse?"}},
        // The stable actions' checks and the stable world's scripted refusals.
        {180, {"這匹馬正在忙碌中", "This horse is busy right now."}},
        {405, {"要讓這匹馬進行特訓嗎？", "Give this horse a special training?"}},
        {467, {"要為{0}去勢嗎？", "Geld {0}?"}},
        {469, {"母馬無法去勢", "Mares cannot be gelded."}},
        {470, {"這匹馬已經去勢", "This horse is already a gelding."}},
        {1501, {"這匹馬目前無法退役", "This horse cannot retire right now."}},
        {1502, {"這匹馬目前無法放生", "This horse cannot be released right now."}},
        {1503, {"這匹馬的疲勞目前無法消除", "This horse's fatigue cannot be recovered right now."}},
        {1504, {"這匹馬目前無法特訓", "Special training is not available for this horse right now."}},
        {1505, {"這匹馬目前無法去勢", "This horse cannot be gelded right now."}},
        {1506, {"這匹種馬目前無法放生", "This breeding horse cannot be released right now."}},
        // The ride question of a sign-up, the ride prompt and the task page's refusal.
        {197,
         {"這匹馬由你親自騎乘，不雇用騎師報名嗎？",
          "You ride this horse yourself. Sign up without a jockey?"}},
        {295, {"{0}：你的馬{1}即將出賽！", "{0}: your horse {1} is about to start!"}},
        {1801, {"此獎勵尚無法領取", "This reward cannot be claimed yet."}},
        // The bet race list and the betting form.
        {41, {"短途賽道", "Sprint course"}},
        {42, {"一哩賽道", "Mile course"}},
        {43, {"中距離賽道", "Middle course"}},
        {44, {"長途賽道", "Long course"}},
        {45, {"耐力賽道", "Endurance course"}},
        {177, {"第{0}場", "Race {0}"}},
        {223, {"此組合尚無賠率", "No odds are available for this pair yet."}},
        {224, {"本場最多可投注{0}", "You can bet at most {0} on this race."}},
        {226, {"比賽已經開始", "This race has already started."}},
        {287, {"報名截止", "Sign-up open until"}},
        {288, {"開賽時間", "Starts at"}},
        {290, {"等級{0}開放投注", "Bets open at level {0}."}},
        {303, {"此場比賽無法投注", "You cannot bet on this race."}},
        {442, {"{0}/{1} - {2}/{3}", "{0}/{1} - {2}/{3}"}},
        {450, {"目前沒有皇冠賽", "There are no crown races right now."}},
        {451, {"{0}/{1}", "{0}/{1}"}},
        {454, {"系列賽", "Series races"}},
        {3001, {"榮譽賽：開幕一哩", "Honor Race: Opening Mile"}},
        {3002, {"榮譽賽：夏季短途", "Honor Race: Summer Sprint"}},
        {3003, {"榮譽賽：秋季錦標", "Honor Race: Autumn Stakes"}},
        {3004, {"榮譽賽：冬季經典", "Honor Race: Winter Classic"}},
        {3005, {"榮譽賽：決賽", "Honor Race: Final Derby"}},
        {3101, {"三冠系列賽", "Triple Crown Series"}},
        {3102, {"贏得三場皇冠賽即可封王", "Win the three crown races to take the crown."}},
        // The mailbox: the ages of letters and gifts, the stock question, the gift box.
        {125, {"{0} 點數", "{0} points"}},
        {143, {"剛剛", "Just now"}},
        {144, {"{0} 分鐘前", "{0} minutes ago"}},
        {145, {"{0} 小時前", "{0} hours ago"}},
        {146, {"{0} 天前", "{0} days ago"}},
        {196, {"倉庫快滿了，仍要領取嗎？", "Your warehouse is almost full. Take the gift anyway?"}},
        {267, {"{0} 現金", "{0} cash"}},
        // The ranking pages, the career record and the gift codes.
        {304, {"稱號", "Title"}},
        {305, {"盃賽稱號", "Cup title"}},
        {318, {"文字太短", "The text is too short."}},
        {359, {"請輸入公告", "Please enter a notice."}},
        {360, {"序號兌換成功", "The gift code has been redeemed."}},
        {374, {"排名", "Rank"}},
        {375, {"分數", "Score"}},
        {383, {"排名", "Rank"}},
        {384, {"最佳排名", "Best rank"}},
        {385, {"點數", "Points"}},
        {386, {"最佳點數", "Best points"}},
        {1701, {"此序號無效", "This gift code is not valid."}},
        // The shop: market, points store, packages and cash exchange.
        {28, {"、", ", "}},
        {126, {"價格：{0}", "Price: {0}"}},
        {127, {"感謝您的購買！", "Thank you for your purchase!"}},
        {128, {"購買已取消", "The purchase was cancelled."}},
        {129, {"無法開始購買", "The purchase could not be started."}},
        {138, {"{0}", "{0}"}},
        {171, {"名稱已變更", "The name has been changed."}},
        {229, {"請選擇要使用的點數", "Please choose how many points to use."}},
        {230, {"要使用{0}點兌換{1}嗎？", "Use {0} points for {1}?"}},
        {253, {"商店尚未就緒，請稍後再試", "The store is not ready yet. Please try again later."}},
        {446, {"{0}點", "{0} points"}},
        {479, {"要以{0}購買{1}嗎？", "Buy {1} for {0}?"}},
        {480, {"內容：", "Contents:"}},
        {291, {"敬請期待！", "Coming soon!"}},
        // Teams and letters: the confirmations, the invitation and the reward ranges.
        {165, {"要刪除全部郵件嗎？", "Delete all mail?"}},
        {420, {"第 {0} 至 {1} 名", "{0} of {1}"}},
        {428, {"第 {0} 名", "Place {0}"}},
        {495, {"要離開隊伍嗎？", "Leave the team?"}},
        {496, {"要將 {0} 移出隊伍嗎？", "Remove {0} from the team?"}},
        {497, {"要解散隊伍 {0} 嗎？", "Disband the team {0}?"}},
        {501, {"要離開隊伍嗎？", "Leave the group?"}},
        {502,
         {"要將 {0} 移出隊伍嗎？賽季外積分保留在隊伍中。",
          "Remove {0} from the team? Outside the season the points stay with the team."}},
        // The time-trial board's target times and its help topic.
        {482, {"{0}秒", "{0} s"}},
        {483, {"{0}分{1}秒", "{0} min {1} s"}},
        {1057, {"計時賽", "Time trial"}},
        {1058, {"與時間賽跑，挑戰最佳時間。", "Race against the clock and beat the best times."}},
    };
    Json rows = Json::array();
    for (auto& [id, t] : texts) rows.push_back({{"id", id}, {"tw", t.first}, {"en", t.second}});
    for (auto& [id, t] : Equip_Texts()) rows.push_back({{"id", id}, {"tw", t.first}, {"en", t.second}});
    for (auto& [id, t] : Star_Texts()) rows.push_back({{"id", id}, {"tw", t.first}, {"en", t.second}});
    std::set<int64_t> have;
    for (const auto& r : rows) have.insert(r["id"].get<int64_t>());
    std::string tsv = Builtin_Message_Tsv();
    for (size_t at = 0; at < tsv.size();) {
        size_t end = tsv.find('\n', at);
        if (end == std::string::npos) end = tsv.size();
        std::string line = tsv.substr(at, end - at);
        at = end + 1;
        size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == 0 || tab == std::string::npos) continue;
        int64_t id = 0;
        bool digits = true;
        for (size_t i = 0; i < tab && digits; ++i) {
            digits = line[i] >= '0' && line[i] <= '9';
            id = id * 10 + (line[i] - '0');
        }
        if (digits && have.insert(id).second) rows.push_back({{"id", id}, {"en", line.substr(tab + 1)}});
    }
    return rows;
}

// The item numbers of the item table, two or more of every type 1-11.
inline std::vector<int> Item_Numbers() {
    return {1001, 1002, 2001, 2002, 3001, 3002, 4001, 4002, 5001, 5002,  6001,  6002,
            7001, 7012, 7901, 8001, 8002, 8101, 8402, 9001, 9002, 10001, 11001, 11002};
}

// Documents name of the equipment bundle the interface load reads.
inline constexpr const char* kEquipmentBundle = "AssetBundles/Android/equipment.tpl";

// The equipment bundle (scene-format text): one asset "equipment" holding
// the equipment atlases an interface load replaces (eq-0000_atlas ..
// eq-11000_atlas but for eq-8000_atlas, which it keeps), each with the icons
// of the item table's numbers of its type ("eq_1001"; one "eq_10001" for every
// random box).
inline std::string Equipment_Bundle() {
    std::string s =
        "# Equipment templates, made beside the UI root at every interface load.\nnode equipment\n";
    for (int n = 0; n <= 11; ++n) {
        if (n == 8) continue;
        std::string sprites;
        std::vector<int> numbers = Item_Numbers();
        for (auto extra : {Equip_Numbers(), Equip_Placeholders()})
            numbers.insert(numbers.end(), extra.begin(), extra.end());
        for (int no : numbers)
            if (no / 1000 == n) sprites += (sprites.empty() ? "eq_" : ",eq_") + std::to_string(no);
        if (n == 1) sprites += ",eq_10001";
        s += "  atlas eq-" + std::to_string(n) + "000_atlas" +
             (sprites.empty() ? "" : " sprites=" + sprites) + "\n";
    }
    return s;
}

// Forbidden UTF-16 code units: the surrogate leads of the emoji planes and
// the pictograph blocks of the basic plane (more than the 150 a check needs).
inline Json Emoji_Rows() {
    Json rows = Json::array();
    char buf[8];
    auto add = [&](unsigned v) {
        std::snprintf(buf, sizeof buf, "%04X", v);
        rows.push_back({{"utf16", buf}});
    };
    for (unsigned v = 0xD83C; v <= 0xD83E; ++v) add(v);
    for (unsigned v = 0x2600; v < 0x2600 + 160; ++v) add(v);
    for (unsigned v = 0x2700; v < 0x2700 + 32; ++v) add(v);
    return rows;
}

// The level table's rows (also the local world's level rule). The default player stands
// at level 12: the step to 13 raises the friend limit from 30 to 35 and opens the mud
// races. The rows reach the game's last level, 99.
inline Json Level_Rows() {
    Json a = Json::array();
    for (int i = 1; i <= 99; ++i)
        a.push_back({{"level", i},
                     {"num_zr", i / 2},
                     {"num_win1", i * 3},
                     {"cash", i * 1000},
                     {"point", i * 5},
                     {"max_friend", i <= 12 ? 30 : 35},
                     {"s_grass", i >= 2 ? 1 : 0},
                     {"o_grass", i >= 3 ? 1 : 0},
                     {"s_mud", i >= 13 ? 1 : 0},
                     {"o_mud", i >= 14 ? 1 : 0},
                     {"s_temper", i >= 15 ? 1 : 0},
                     {"o_temper", i >= 16 ? 1 : 0},
                     {"s_genetic", i >= 17 ? 1 : 0},
                     {"o_genetic", i >= 18 ? 1 : 0}});
    return a;
}

// Rows of the other tables; small and plausible.
inline std::map<std::string, Json> Table_Rows() {
    std::map<std::string, Json> t;
    static const char* kKinds[] = {"",     "Mask",  "Socks", "Nose Band", "Shoes", "Saddle",
                                   "Whip", "Silks", "Feed",  "Blanket",   "Box",   "Hormone"};
    auto stats = [](Json& row, int base, const std::string& suffix = "") {
        const char* keys[] = {"speed", "energy", "power", "temper", "grass", "mud", "genetic"};
        for (int k = 0; k < 7; ++k) row[keys[k] + suffix] = (base + k) % 5;
    };
    Json a = Json::array();
    for (int no : Item_Numbers()) {
        const int type = no / 1000;
        Json row = {{"enable", no == 8001 || no == 8402 ? 0 : 1},
                    {"item_no", no},
                    {"max_star", type <= 7 || type == 9 ? 5 : 0},
                    {"name_en", std::string(kKinds[type]) + " " + std::to_string(no % 1000)},
                    {"name_tw", std::string(kKinds[type]) + " " + std::to_string(no % 1000)},
                    {"desc", std::string("A ") + kKinds[type] + " for the stable."}};
        stats(row, no % 7);
        a.push_back(std::move(row));
    }
    t["zrItemInfo.bytes"] = a;
    a = Json::array();
    {
        Json set = {{"name_en", "Racing Set"},
                    {"i1", 1001},
                    {"i2", 2001},
                    {"i3", 3001},
                    {"i4", 4001},
                    {"i5", 5001},
                    {"i6", 6001},
                    {"i7", 0},
                    {"i8", 7001}};
        stats(set, 2);
        a.push_back(std::move(set));
        Json pair = {{"name_en", "Training Pair"},
                     {"i1", 1002},
                     {"i2", 2002},
                     {"i3", 0},
                     {"i4", 0},
                     {"i5", 0},
                     {"i6", 0},
                     {"i7", 0},
                     {"i8", 0}};
        stats(pair, 4);
        a.push_back(std::move(pair));
    }
    t["zrItemSet.bytes"] = a;
    t["zrItemStar.bytes"] = Star_Rows(Item_Numbers());
    a = Json::array();
    struct Jk {
        int no;
        const char* name;
        int price, point;
    };
    for (const Jk& j : {Jk{1, "Tom Reed", 0, 0}, Jk{2, "Ann Hale", 1200, 0}, Jk{3, "Ken Moss", 3000, 5},
                        Jk{4, "Lia Park", 8000, 12}, Jk{5, "Sam Frost", 15000, 20},
                        Jk{6, "Max Vale", 30000, 30}, Jk{7, "Eve Stone", 20000, 25}})
        a.push_back({{"j_no", j.no},
                     {"enable", 1},
                     {"price", j.price},
                     {"point", j.point},
                     {"r1", 1 + j.no % 4},
                     {"r2", 1 + (j.no + 1) % 4},
                     {"r3", 1 + (j.no + 2) % 4},
                     {"r4", 1 + (j.no + 3) % 4},
                     {"speed", j.no % 3},
                     {"energy", (j.no + 1) % 3},
                     {"power", (j.no + 2) % 3},
                     {"temper", j.no % 2},
                     {"grass", (j.no + 1) % 2},
                     {"mud", j.no % 2},
                     {"d_add", 0},
                     {"d_sub", 0},
                     {"d_min", 1000 + 200 * (j.no % 3)},
                     {"d_max", 2000 + 200 * j.no},
                     {"name_en", j.name},
                     {"desc_en", std::string(j.name) + " rides for hire."}});
    t["zrJockey.bytes"] = a;
    t["zrLevelInfo.bytes"] = Level_Rows();
    a = Json::array();
    struct Tt {
        int no;
        const char* en;
        const char* desc;
    };
    for (const Tt& x : {Tt{1000, "Newcomer", "Every rider starts here.\\nWin to earn more."},
                        Tt{1001, "Rising Star", "Ten wins."}, Tt{1002, "Track Master", "A hundred wins."}})
        a.push_back({{"title_no", x.no},
                     {"title_en", x.en},
                     {"title_tw", x.en},
                     {"desc_en", x.desc},
                     {"desc_tw", x.desc},
                     {"temper", x.no % 3},
                     {"speed", x.no % 2},
                     {"energy", 1},
                     {"grass", 0},
                     {"mud", 0},
                     {"power", x.no % 4}});
    t["zrTitleInfo.bytes"] = a;
    a = Json::array();
    // Group levels 1..5 out of order, level 3 twice (the first row of a level counts).
    for (int i : {1, 3, 2, 5, 4, 3})
        a.push_back({{"level", i},
                     {"max_m", 10 + 5 * i},
                     {"cash", i * 100000},
                     {"point", i * 100},
                     {"bonus", i * 1000}});
    t["zrGroupInfo.bytes"] = a;
    t["zrTutorial.bytes"] = Tutorial_Rows();
    t["zrLanguage.bytes"] = Language_Rows();
    t["zrEmoji.bytes"] = Emoji_Rows();
    Add_Equip_Rows(t);
    Add_Training(t);
    return t;
}

// The course catalogue rows that tools/gen_sectors.py writes beside the sector
// strips (tables/zrPathInfo.json beside the layer folder, else under
// $ZR_ROOT/assets); false, with the path in error, when missing or not a JSON array.
inline bool Path_Rows(const std::filesystem::path& tables, Json& out, std::string* error) {
    std::filesystem::path p = tables / "zrPathInfo.json";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec))
        if (const char* root = std::getenv("ZR_ROOT"); root && *root)
            p = std::filesystem::path(root) / "assets" / "tables" / "zrPathInfo.json";
    std::ifstream f(p, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    out = Json::parse(text, nullptr, false);
    if (!f || out.is_discarded() || !out.is_array() || out.empty()) {
        if (error) *error = "no course catalogue rows in " + p.string();
        return false;
    }
    return true;
}

// The eight texture files the content check needs, by their documents names,
// and the other layer files, read from the layer folder (assets/textures).
// A skin of hair 1001 is the hair layer 0001 under the name the check asks for.
inline bool Texture_Entries(const std::filesystem::path& textures,
                            std::vector<std::pair<std::string, Bytes>>& out, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> names;
    for (auto it = fs::recursive_directory_iterator(textures / "Texture", ec); !ec && it != fs::end(it);
         it.increment(ec))
        if (it->is_regular_file()) names.push_back(fs::relative(it->path(), textures).generic_string());
    if (ec || names.empty()) {
        if (error) *error = "no layer pictures under " + (textures / "Texture").string();
        return false;
    }
    std::sort(names.begin(), names.end());
    auto read = [](const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    };
    for (auto& n : names) out.push_back({n, read(textures / n)});
    const std::string hair = "Texture/Horse/Hair/hair_1001.png";
    if (!std::count(names.begin(), names.end(), hair) &&
        fs::exists(textures / "Texture/Horse/Hair/hair_0001.png"))
        out.push_back({hair, read(textures / "Texture/Horse/Hair/hair_0001.png")});
    return true;
}

struct Options {
    std::string host = "127.0.0.1";  // game-server host of the server list
    int port = 8080;                 // game-server port
    int nodePort = 8083;             // first relay-node port
    int nodePort2 = 0;               // second relay-node port; 0: the same as the first
    int servers = 1;                 // entries of the server list
};

// False, with the path in error, when the folder or the file cannot be written.
inline bool Write(const std::filesystem::path& p, const Bytes& b, std::string* error = nullptr) {
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    if (f) f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    if (f) f.close();
    if (!f) {
        if (error) *error = "cannot write " + p.string();
        return false;
    }
    return true;
}

inline bool Write(const std::filesystem::path& p, const std::string& s, std::string* error = nullptr) {
    return Write(p, Bytes(s.begin(), s.end()), error);
}

// The server-list file for a client of version 7.0.9.
inline Json Server_List(const Options& o) {
    Json list = Json::array();
    for (int i = 1; i <= o.servers; ++i)
        list.push_back({{"ip", o.host}, {"port", o.port}, {"name", "Server " + std::to_string(i)}});
    return {{"test_ver", "7.0.10"}, {"main_msg", ""},         {"maintain", 0},      {"in_fb", 1},
            {"trialan_check", "0"}, {"trialan_ver", "7.0.8"}, {"and_ver", "7.0.9"}, {"dl_an", ""},
            {"trial_check", "0"},   {"trial_ver", "7.0.8"},   {"ios_ver", "7.0.9"}, {"dl_ios", ""},
            {"ser_list", list}};
}

// A race file for the client's `race FILE [view]` script command: the race-list
// header ("info"), the runners ("data": 12 hosts with silks and 12 horses) and
// whether the device runs the whole race ("cl_server"). Hosts are 1001..1012, but
// gate 0 of the client race and gate 4 of the server race, which the player rides:
// the player of the default stable world (StableWorld::defaultWorld, char_id 501).
// The client race runs on a shipped 1,200 m layout of the second course (map 4,
// way 2), the server race on the 1,200 m layout of the first (map 1, way 5);
// iNo, when set, numbers another server race on the same layout (the watched one).
inline Json Race_File(bool bServer, int32_t iNo = 0) {
    Json hosts = Json::array(), horses = Json::array();
    for (int k = 0; k < 12; ++k) {
        hosts.push_back({{"char_id", k == (bServer ? 4 : 0) ? 501 : 1001 + k},
                         {"name", "Host " + std::to_string(k + 1)},
                         {"sex", k % 3 == 2 ? 1 : 0},
                         {"bg_cap", k % 23},
                         {"co_cap", (k + 5) % 23},
                         {"bg_shirt", (k + 7) % 23},
                         {"co_shirt", (k + 11) % 23},
                         {"bg_sleeve", (k + 3) % 23},
                         {"co_sleeve", (k + 13) % 23}});
        horses.push_back({{"id", 5001 + k},
                          {"horse_name", "Runner " + std::to_string(k + 1)},
                          {"sex", k % 3},
                          {"skin", 1 + k % 4},
                          {"hair", 1 + k % 3},
                          {"tail", 1 + k % 3}});
    }
    const int32_t iRaceNo = iNo ? iNo : bServer ? 70001 : 70002;
    const char* stName = iNo ? "Watch Stakes" : bServer ? "Server Stakes" : "Client Cup";
    Json info = {{"t", bServer ? 0 : 2},
                 {"no", iRaceNo},
                 {"m", bServer ? 1 : 4},
                 {"w", bServer ? 5 : 2},
                 {"up", 12},
                 {"ma", 12},
                 {"c", 1},
                 {"name", stName},
                 {"lv", 1},
                 {"we", bServer ? 0 : 1},
                 {"se", 0}};
    return {{"cl_server", !bServer},
            {"info", info},
            {"data", {{"type", info["t"]}, {"r_host", hosts}, {"r_horse", horses}}}};
}

// Writes everything under out: patch/ (tables, Texture.zip with the layer
// pictures and the equipment bundle, zrPatch.php), list/ and trial/patch/
// (server-list files), nodelist, inherit/sn, the same under test/, and the
// report answers, and races/ (a server, a watched server and a client race file).
// False, with the reason in error, when the layer pictures are missing or a file
// cannot be written.
inline bool Write_Content(const std::filesystem::path& out, const std::filesystem::path& textures,
                          const Options& o = {}, std::string* error = nullptr) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(out, ec);
    if (!fs::is_directory(out, ec)) {
        if (error) *error = "cannot create folder " + out.string();
        return false;
    }
    std::vector<std::pair<std::string, Bytes>> files;
    for (auto& [name, rows] : Table_Rows()) files.push_back({name, Make_Table(rows)});
    Json paths;
    if (!Path_Rows(textures.parent_path() / "tables", paths, error)) return false;
    files.push_back({"zrPathInfo.bytes", Make_Table(paths)});
    std::vector<std::pair<std::string, Bytes>> tex;
    if (!Texture_Entries(textures, tex, error)) return false;
    const std::string bundle = Equipment_Bundle();
    tex.push_back({kEquipmentBundle, Bytes(bundle.begin(), bundle.end())});
    const fs::path zipTmp = out / "Texture.zip.tmp";
    if (!Make_Zip(zipTmp, tex, error)) return false;
    {
        std::ifstream f(zipTmp, std::ios::binary);
        files.push_back(
            {"Texture.zip", Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>())});
    }
    fs::remove(zipTmp, ec);
    Json patch = Json::array();
    for (auto& [name, data] : files)
        patch.push_back({{"name", name}, {"size", data.size()}, {"crc", static_cast<int32_t>(Crc(data))}});
    const std::string patchText = Json{{"Patch", patch}}.dump();
    const std::string serverText = Server_List(o).dump();
    const std::string nodeText =
        Json{{"node", Json::array({{{"ip1", o.host},
                                    {"port1", o.nodePort},
                                    {"ip2", o.host},
                                    {"port2", o.nodePort2 ? o.nodePort2 : o.nodePort}}})}}
            .dump();
    for (const char* set : {"", "test/"}) {
        const fs::path base = out / set;
        for (auto& [name, data] : files)
            if (!Write(base / "patch" / name, data, error)) return false;
        if (!Write(base / "patch" / "zrPatch.php", patchText, error) ||
            !Write(base / "list" / "zrServer.php", serverText, error) ||
            !Write(base / "nodelist", nodeText, error) ||
            !Write(base / "inherit" / "sn", std::string("0"), error))
            return false;
    }
    // "ok" to the client's error and device reports under each log address.
    for (const char* set : {"", "r0/", "test/", "trial/"})
        for (const char* report : {"error", "unique"})
            if (!Write(out / set / report, std::string("ok"), error)) return false;
    if (!Write(out / "races" / "server.race", Race_File(true).dump(1), error) ||
        !Write(out / "races" / "watch.race", Race_File(true, 70003).dump(1), error) ||
        !Write(out / "races" / "client.race", Race_File(false).dump(1), error))
        return false;
    return Write(out / "trial" / "patch" / "zrServer.php", serverText, error);
}

}  // namespace zrcontent
