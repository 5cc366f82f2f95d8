// Display and address helpers shared by many screens: grade names, growth-curve
// race counts, compact money texts, weight differences, the start-speed factor,
// display user ids with check digits, and the choice of service base addresses.
#pragma once

#include <cstdint>
#include <string>

class zrProfile;
class zrSetting;
class zrDeploy;

class zrConvert {
public:
    // Which service a base address is for.
    enum class Service { LOG, NODE, INHERIT, DL };

    // The profile and settings the no-argument forms read; the object manager
    // binds its own. Unbound: no trial or test flag, region 1; default settings.
    static void Bind(const zrProfile* pProfile, const zrSetting* pSetting);

    static int Get_NameLimit() { return 16; }
    static int Get_Spay() { return 1; }
    // s with every `from` (not empty) replaced by `to`, left to right.
    static std::string Replace_All(std::string s, const std::string& from, const std::string& to);
    // A server text's line breaks: each backslash-and-"n" pair becomes one.
    static std::string Line_Breaks(const std::string& s);
    static std::string Get_LevelName(int iLevel);
    static int Get_GrowUp(int iGrow);
    static int Get_GrowUpNum(int iGrow);
    static int Get_GrowDown(int iGrow);
    static int Get_GrowDownNum(int iGrow);
    static int Get_Terrain(int iMapNo);
    static float Get_StartSP(int iSpeed);
    static std::string Get_WeString(int iDMin, int iWeight, int iStWeight);
    static std::string Get_WeString(int iDMin, int iWeight, int iStWeight, const zrSetting& setting);

    static std::string Get_LogUrl();
    static std::string Get_NodeUrl();
    static std::string Get_InheritUrl();
    static std::string Get_DLUrl();
    // The address choice itself: trial set, else test set, else the region's set.
    static const std::string& Pick_Url(Service service, bool bTrial, bool bTest, int iRegion,
                                       const zrDeploy& deploy);
    static std::string Get_Url(Service service, const zrProfile& profile);

    static std::string Get_NumStr(int64_t iValue);
    // A text that is no decimal integer comes back unchanged.
    static std::string Get_NumStr(const std::string& stValue);
    static std::string Convert_UID(int32_t iUID);
    static std::string Convert_UID(const std::string& stUID);
    static bool Check_UID(const std::string& stUID);
};
