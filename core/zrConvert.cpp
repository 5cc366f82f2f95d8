/*
 * Turns game values into display texts and picks service addresses. Most functions are pure table
 * lookups or arithmetic. The exceptions read the profile and settings set by Bind, or the current
 * zrDeploy snapshot: the address getters pass through Bound_Url to Pick_Url, and the short
 * Get_WeString passes the bound settings, or defaults, to the full one. Convert_UID and Check_UID
 * belong together, since the check rebuilds the id with the former and compares.
 */
#include "core/zrConvert.h"

#include <cstdio>
#include <cstdlib>

#include "core/zrDeploy.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrProfile.h"
#include "core/zrSetting.h"

namespace {

// Both are borrowed, not owned: the bound objects must outlive their use here, or Bind must be
// called again with null.
const zrProfile* g_pProfile = nullptr;
const zrSetting* g_pSetting = nullptr;

// An index outside 0 to 4 is logged and answered with the table's last value, so callers get a
// usable number either way.
int Grow_Table(const char* name, const int (&table)[5], int iGrow) {
    if (iGrow < 0 || iGrow > 4) {
        zrObjectManager::Error_Log(std::string(name) + " iGrow=" + std::to_string(iGrow) + " error");
        return table[4];
    }
    return table[iGrow];
}

// value / unit in single precision, at most two decimals, trailing zeros dropped.
std::string Compact(int64_t iValue, float fUnit, const char* suffix) {
    float v = static_cast<float>(iValue) / fUnit;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    std::string s(buf);
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The decimal point stops the zero stripping above, so whole digits survive: 10001 becomes
    // "10.00", then "10.", then "10K". 1234567 in millions gives "1.23M".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s + suffix;
}

}  // namespace

void zrConvert::Bind(const zrProfile* pProfile, const zrSetting* pSetting) {
    g_pProfile = pProfile;
    g_pSetting = pSetting;
}

std::string zrConvert::Get_LevelName(int iLevel) {
    static const char* kNames[] = {"[00ff00]B-", "[00ffff]B",  "[ff00ff]B+", "[ff1100]A-",
                                   "[ff5500]A",  "[ff9900]A+", "[ffff00]S"};
    if (iLevel < 1 || iLevel > 7) return "[ffff00]?";
    return kNames[iLevel - 1];
}

int zrConvert::Get_GrowUp(int iGrow) {
    return Grow_Table("Get_GrowUp", {1, 5, 10, 16, 23}, iGrow);
}
int zrConvert::Get_GrowUpNum(int iGrow) {
    return Grow_Table("Get_GrowUpNum", {3, 4, 8, 12, 15}, iGrow);
}
int zrConvert::Get_GrowDown(int iGrow) {
    return Grow_Table("Get_GrowDown", {26, 33, 50, 68, 85}, iGrow);
}
int zrConvert::Get_GrowDownNum(int iGrow) {
    return Grow_Table("Get_GrowDownNum", {9, 11, 13, 15, 17}, iGrow);
}

int zrConvert::Get_Terrain(int iMapNo) {
    if (iMapNo == 1) return 1;
    if (iMapNo == 2 || iMapNo == 3) return 0;
    zrObjectManager::Error_Log("Get_Terrain iMapNo=" + std::to_string(iMapNo) + " error");
    return 0;
}

// Maps a speed to a factor that falls as speed rises: 0 gives 0.16, 100 gives 0.06, and 101 to 150
// stay at 0.06. Above 150 it is 0.05. A negative speed counts as 30, which gives 0.13.
float zrConvert::Get_StartSP(int iSpeed) {
    if (iSpeed > 150) return 0.05f;
    if (iSpeed < 0) iSpeed = 30;
    int s = iSpeed < 100 ? iSpeed : 100;
    return static_cast<float>(110 - s) * 0.001f + 0.05f;
}

std::string zrConvert::Get_WeString(int iDMin, int iWeight, int iStWeight) {
    static const zrSetting kDefaults;
    return Get_WeString(iDMin, iWeight, iStWeight, g_pSetting ? *g_pSetting : kDefaults);
}

std::string zrConvert::Get_WeString(int iDMin, int iWeight, int iStWeight, const zrSetting& setting) {
    if (iStWeight < 800) {
        // Standard weights are at least 800 in every race table.
        zrObjectManager::Error_Log("Get_WeString StWeight=" + std::to_string(iStWeight) + " error");
        return "";
    }
    if (iWeight == iStWeight) return "";
    // The threshold depends on the distance: up to 1449, 1450 to 2199, and 2200 or more.
    int th = iDMin <= 1449 ? setting.iWeDist1 : (iDMin <= 2199 ? setting.iWeDist2 : setting.iWeDist3);
    int d = std::abs(iWeight - iStWeight);
    // The colour steps up every 10 units past the threshold. With a threshold of 20, a weight of
    // 1025 against 1000 differs by 25, which is below 30, so the text is "[ffff00]+25[-]".
    const char* colour = d < th        ? "[ffffff]"
                         : d < th + 10 ? "[ffff00]"
                         : d < th + 20 ? "[e26b0a]"
                                       : "[c00000]";
    return std::string(colour) + (iWeight > iStWeight ? "+" : "-") + std::to_string(d) + "[-]";
}

// The result refers to a member of deploy and is valid only as long as that object. The region
// matters for the normal set and for the trial download address; the other trial addresses and the
// test set ignore it.
const std::string& zrConvert::Pick_Url(Service service, bool bTrial, bool bTest, int iRegion,
                                       const zrDeploy& deploy) {
    const bool r1 = iRegion == 1;
    switch (service) {
        case Service::LOG:
            return bTrial  ? deploy.ZR_TRAIL_LOG_URL
                   : bTest ? deploy.ZR_TEST_LOG_URL
                           : (r1 ? deploy.ZRE_LOG_URL : deploy.ZR_LOG_URL);
        case Service::NODE:
            return bTrial  ? deploy.ZR_TRAIL_NODE_URL
                   : bTest ? deploy.ZR_TEST_NODE_URL
                           : (r1 ? deploy.ZRE_NODE_URL : deploy.ZR_NODE_URL);
        case Service::INHERIT:
            return bTrial  ? deploy.ZR_TRAIL_INHERIT_URL
                   : bTest ? deploy.ZR_TEST_INHERIT_URL
                           : (r1 ? deploy.ZRE_INHERIT_URL : deploy.ZR_INHERIT_URL);
        case Service::DL:
        default:
            if (bTrial) return r1 ? deploy.ZRE_TRAIL_DL_URL : deploy.ZR_TRAIL_DL_URL;
            return bTest ? deploy.ZR_TEST_DL_URL : (r1 ? deploy.ZRE_IP_DL_URL : deploy.ZR_IP_DL_URL);
    }
}

std::string zrConvert::Get_Url(Service service, const zrProfile& profile) {
    // The local pointer keeps the snapshot alive until the chosen address has been copied into the
    // returned string.
    auto deploy = zrDeploy::Get();
    return Pick_Url(service, profile.Get_TrialServer(), profile.Get_TestServer(), zrProfile::Get_Region(),
                    *deploy);
}

namespace {
std::string Bound_Url(zrConvert::Service service) {
    if (g_pProfile) return zrConvert::Get_Url(service, *g_pProfile);
    auto deploy = zrDeploy::Get();
    return zrConvert::Pick_Url(service, false, false, zrProfile::Get_Region(), *deploy);
}
}  // namespace

std::string zrConvert::Get_LogUrl() {
    return Bound_Url(Service::LOG);
}
std::string zrConvert::Get_NodeUrl() {
    return Bound_Url(Service::NODE);
}
std::string zrConvert::Get_InheritUrl() {
    return Bound_Url(Service::INHERIT);
}
std::string zrConvert::Get_DLUrl() {
    return Bound_Url(Service::DL);
}

// Exact multiples are formatted with integers and so avoid float rounding: 5000 gives "5K" and
// 2000000000 gives "2000M". Values below 1000, negative ones included, are printed in full.
std::string zrConvert::Get_NumStr(int64_t iValue) {
    if (iValue < 1000) return std::to_string(iValue);
    if (iValue < 1000000) {
        if (iValue % 1000 == 0) return std::to_string(iValue / 1000) + "K";
        return Compact(iValue, 1000.0f, "K");
    }
    if (iValue % 1000000 == 0) return std::to_string(iValue / 1000000) + "M";
    return Compact(iValue, 1000000.0f, "M");
}

std::string zrConvert::Get_NumStr(const std::string& stValue) {
    auto v = zrPayload::Decimal<int64_t>(stValue);
    return v ? Get_NumStr(*v) : stValue;
}

// Appends two check digits computed from the last four digits of the id. For 12345 the first is
// (5+4+3+2) % 10 = 4 and the second is 10 - (4+3+2) = 1, giving "1234541". The outer % 10 turns a
// second digit of 10 into 0. Ids of zero or less give an empty text.
std::string zrConvert::Convert_UID(int32_t iUID) {
    if (iUID <= 0) return "";
    int d0 = iUID % 10, d1 = iUID / 10 % 10, d2 = iUID / 100 % 10, d3 = iUID / 1000 % 10;
    int c1 = (d0 + d1 + d2 + d3) % 10;
    int c2 = (10 - (d1 + d2 + d3) % 10) % 10;
    return std::to_string(iUID) + std::to_string(c1) + std::to_string(c2);
}

std::string zrConvert::Convert_UID(const std::string& stUID) {
    auto v = zrPayload::Decimal<int32_t>(stUID);
    return v ? Convert_UID(*v) : "";
}

bool zrConvert::Check_UID(const std::string& stUID) {
    if (stUID.empty()) return false;
    // Dividing by 100 removes the check digits: "1234541" yields 12345, which converts back to the
    // same text. Text that is no number becomes 0, converts to an empty string and so never
    // matches. Comparing texts also refuses leading zeros.
    return Convert_UID(zrPayload::Decimal<int32_t>(stUID).value_or(0) / 100) == stUID;
}

std::string zrConvert::Replace_All(std::string s, const std::string& from, const std::string& to) {
    if (from.empty()) return s;
    // The search resumes behind the inserted text, so replacing "a" with "aa" ends instead of
    // matching its own output.
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
    return s;
}

std::string zrConvert::Line_Breaks(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // A backslash at the very end, or before another character, is copied as it is.
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}
