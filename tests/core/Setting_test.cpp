// The settings record: built-in defaults and how a settings object changes them.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/zrSetting.h"
#include "tests/support/TransportTestKit.h"

using transport_test::LogCapture;
using json = nlohmann::json;
using Rule = zrSetting::Rule;

namespace {

// The fmt overloads turn each type a setting can have into text, so defaults and message results
// are compared as strings. The overload has to match the member's exact type: a bool taken as an
// integer would read "1" and not "true".
std::string fmt(int32_t v) {
    return std::to_string(v);
}
std::string fmt(int16_t v) {
    return std::to_string(v);
}
// An atomic cannot be copied, so it is taken by reference and read with load().
std::string fmt(const std::atomic<int32_t>& v) {
    return std::to_string(v.load());
}
std::string fmt(bool v) {
    return v ? "true" : "false";
}
std::string fmt(const std::string& v) {
    return v;
}
// %g gives six significant digits without trailing zeros, so 0.15f reads "0.15" and 36.0f reads
// "36". The expected strings in both setting tests depend on this form.
std::string fmt(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", double(v));
    return b;
}
// A json that was never assigned dumps as "null", which is what the jSerList row expects.
std::string fmt(const json& v) {
    return v.dump();
}
// Joins the first n elements as "a, b, c". The array has become a pointer here, so the caller has
// to pass its real length: a smaller n leaves elements unchecked, a larger one reads past the end.
template <typename T>
std::string fmt(const T* v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? ", " : "") + fmt(v[i]);
    return s;
}

// A member of the settings list, its value as entries (one for a single value).
struct Member {
    const char* name;
    Rule rule;
    // May be null. EveryKeyByItsReadingRule then sends nothing for the member but still checks
    // that messages for other keys leave it alone.
    const char* key;
    // Takes the record as an argument, so one list can read any zrSetting, before and after a
    // message.
    std::function<std::vector<std::string>(const zrSetting&)> entries;
};

// For an array this overload is more specialized than the one below and is chosen. Taking the
// array by reference keeps its length N, so no element is left out.
template <typename T, size_t N>
std::vector<std::string> entries(const T (&v)[N]) {
    std::vector<std::string> out;
    for (const T& e : v) out.push_back(fmt(e));
    return out;
}
template <typename T>
std::vector<std::string> entries(const T& v) {
    return {fmt(v)};
}

const std::vector<Member>& Members() {
    // ZR_SETTING_LIST expands the macro once per setting, so a setting added there is picked up
    // here by itself. The trailing ... takes the list's remaining arguments, which are not needed.
    // The list is static and built once, so its elements keep their addresses; the key test
    // compares members by address.
    static const std::vector<Member> list = {
#define ZR_TEST_MEMBER(rule, type, member, key, ...) \
    {#member, Rule::rule, key, [](const zrSetting& s) { return entries(s.member); }},
        ZR_SETTING_LIST(ZR_TEST_MEMBER)
#undef ZR_TEST_MEMBER
    };
    return list;
}

TEST(Setting, EveryDefault) {
    // No Set_Data call is made, so the rows see what construction alone leaves in the record.
    const zrSetting s;
    struct Row {
        const char* name;
        std::string actual;
        const char* expected;
    };
    // The expected texts are in the form fmt gives. Array rows pass their length by hand and have
    // to name the full length of the member, as in the three entries of fSumSub against the four
    // of fMaxSub.
    const Row rows[] = {
        {"iReNo", fmt(s.iReNo), "0"},
        {"iReStSec", fmt(s.iReStSec), "0"},
        {"iReEndSec", fmt(s.iReEndSec), "0"},
        {"iLCSec", fmt(s.iLCSec), "10800"},
        {"iSCSign", fmt(s.iSCSign), "900"},
        {"iVeBonus", fmt(s.iVeBonus), "800"},
        {"iTuItem", fmt(s.iTuItem), "1003"},
        {"iTuPoint", fmt(s.iTuPoint), "10"},
        {"iSePrice", fmt(s.iSePrice), "1"},
        {"iPtCash", fmt(s.iPtCash), "400"},
        {"iPtStone", fmt(s.iPtStone), "10"},
        {"iMaxLod", fmt(s.iMaxLod), "15"},
        {"iSecResult", fmt(s.iSecResult), "12"},
        {"iEnChase", fmt(s.iEnChase), "0"},
        {"iAdsType", fmt(s.iAdsType), "0"},
        {"stAdsList", fmt(s.stAdsList), "2,2,1"},
        {"iTipSec", fmt(s.iTipSec), "3"},
        {"iTipKeep", fmt(s.iTipKeep), "4"},
        {"iTipSkip", fmt(s.iTipSkip), "30"},
        {"iNodeEnable", fmt(s.iNodeEnable.load()), "0"},
        {"iMatLevel", fmt(s.iMatLevel), "25"},
        {"iMatCash", fmt(s.iMatCash), "1000"},
        {"iMatPoint", fmt(s.iMatPoint), "5"},
        {"iMatPrMin", fmt(s.iMatPrMin), "200"},
        {"iMatPrMax", fmt(s.iMatPrMax), "999999"},
        {"iSpayCash", fmt(s.iSpayCash), "200000"},
        {"iSpayPoint", fmt(s.iSpayPoint), "25"},
        {"iBetLevel", fmt(s.iBetLevel), "5"},
        {"iDerBet", fmt(s.iDerBet), "10"},
        {"iDerBetRate", fmt(s.iDerBetRate), "4"},
        {"iDerBetEach", fmt(s.iDerBetEach), "50"},
        {"iDerBetLimit", fmt(s.iDerBetLimit), "100"},
        {"iClNum", fmt(s.iClNum), "50"},
        {"iClItem", fmt(s.iClItem), "0"},
        {"iClCnt", fmt(s.iClCnt), "0"},
        {"iFrPoint", fmt(s.iFrPoint), "100"},
        {"iFrSrcPoint", fmt(s.iFrSrcPoint), "5"},
        {"iFrDestPoint", fmt(s.iFrDestPoint), "2"},
        {"iFrMaxCount", fmt(s.iFrMaxCount), "10"},
        {"iApMin", fmt(s.iApMin), "500"},
        {"iApMax", fmt(s.iApMax), "1000"},
        {"iApCash", fmt(s.iApCash), "50"},
        {"iApPoint", fmt(s.iApPoint), "0"},
        {"iMRefresh", fmt(s.iMRefresh), "2"},
        {"iMaxFrPointDay", fmt(s.iMaxFrPointDay), "10"},
        {"iHorseIconSize", fmt(s.iHorseIconSize), "256"},
        {"iWeDist1", fmt(s.iWeDist1), "20"},
        {"iWeDist2", fmt(s.iWeDist2), "25"},
        {"iWeDist3", fmt(s.iWeDist3), "30"},
        {"bTPDebug", fmt(s.bTPDebug), "false"},
        {"iTPSpeed", fmt(s.iTPSpeed), "95"},
        {"iTPEnergy", fmt(s.iTPEnergy), "95"},
        {"iTPPower", fmt(s.iTPPower), "95"},
        {"iTPTemper", fmt(s.iTPTemper), "95"},
        {"iTPGrass", fmt(s.iTPGrass), "95"},
        {"iTPMud", fmt(s.iTPMud), "95"},
        {"iLdHorse1", fmt(s.iLdHorse1), "150"},
        {"iLdHorse10", fmt(s.iLdHorse10), "1350"},
        {"stLdHorseSP", fmt(s.stLdHorseSP), ""},
        {"stLdHorseMsg", fmt(s.stLdHorseMsg), ""},
        {"stLdHorseTitle", fmt(s.stLdHorseTitle), ""},
        {"iLdPItem1", fmt(s.iLdPItem1), "50"},
        {"iLdPItem10", fmt(s.iLdPItem10), "450"},
        {"stLdPItemSP", fmt(s.stLdPItemSP), ""},
        {"stLdPItemMsg", fmt(s.stLdPItemMsg), ""},
        {"stLdPItemTitle", fmt(s.stLdPItemTitle), ""},
        {"iLdCItem1", fmt(s.iLdCItem1), "3000"},
        {"iLdCItem10", fmt(s.iLdCItem10), "27000"},
        {"stLdCItemSP", fmt(s.stLdCItemSP), ""},
        {"stLdCItemMsg", fmt(s.stLdCItemMsg), ""},
        {"stLdCItemTitle", fmt(s.stLdCItemTitle), ""},
        {"iLdPTrain1", fmt(s.iLdPTrain1), "50"},
        {"iLdPTrain10", fmt(s.iLdPTrain10), "450"},
        {"stLdPTrainSP", fmt(s.stLdPTrainSP), ""},
        {"stLdPTrainMsg", fmt(s.stLdPTrainMsg), ""},
        {"stLdPTrainTitle", fmt(s.stLdPTrainTitle), ""},
        {"iGrNeCash", fmt(s.iGrNeCash), "500000"},
        {"iGrNePoint", fmt(s.iGrNePoint), "500"},
        {"iGrNeLevel", fmt(s.iGrNeLevel), "45"},
        {"iGrIcCash", fmt(s.iGrIcCash), "10000"},
        {"iGrIcPoint", fmt(s.iGrIcPoint), "10"},
        {"iGrExitSec", fmt(s.iGrExitSec), "86400"},
        {"iGrP1Cash", fmt(s.iGrP1Cash), "30000"},
        {"iGrP1Point", fmt(s.iGrP1Point), "300"},
        {"iWareMax", fmt(s.iWareMax), "100"},
        {"iWareCash", fmt(s.iWareCash), "10000"},
        {"iWarePoint", fmt(s.iWarePoint), "100"},
        {"iColMax", fmt(s.iColMax), "300"},
        {"fColSub", fmt(s.fColSub), "0.09"},
        {"stHonReward", fmt(s.stHonReward), ""},
        {"bTeEnable", fmt(s.bTeEnable), "false"},
        {"iTeStaDay", fmt(s.iTeStaDay), "10"},
        {"iTeEndDay", fmt(s.iTeEndDay), "20"},
        {"iTeStaHour", fmt(s.iTeStaHour), "20"},
        {"iTeEndHour", fmt(s.iTeEndHour), "22"},
        {"stTeReward", fmt(s.stTeReward), ""},
        {"fAcceX", fmt(s.fAcceX), "0.15"},
        {"fAcceY1", fmt(s.fAcceY1), "-0.2"},
        {"fAcceY2", fmt(s.fAcceY2), "-0.45"},
        {"fHitSeed", fmt(s.fHitSeed), "1"},
        {"fHitEnergy", fmt(s.fHitEnergy), "0.5"},
        {"iRSLerp", fmt(s.iRSLerp), "4"},
        {"iRSAiCnt", fmt(s.iRSAiCnt), "15"},
        {"iRSStCnt", fmt(s.iRSStCnt), "30"},
        {"iSpHit1", fmt(s.iSpHit1, 4), "0, 0, 0, 0"},
        {"iSpHit2", fmt(s.iSpHit2, 4), "0, 0, 0, 0"},
        {"iSpHit3", fmt(s.iSpHit3, 4), "0, 0, 0, 0"},
        {"fNoAir", fmt(s.fNoAir, 4), "36, 35, 34, 33"},
        {"fAiSeed", fmt(s.fAiSeed, 4), "1, 1, 1, 1"},
        {"fPlSeed", fmt(s.fPlSeed, 4), "1, 1, 1, 1"},
        {"fCjSeed", fmt(s.fCjSeed, 4), "1, 1, 1, 1"},
        {"fClSeed", fmt(s.fClSeed, 4), "1, 1, 1, 1"},
        {"fSumSub", fmt(s.fSumSub, 3), "200, 250, 300"},
        {"fMaxSub", fmt(s.fMaxSub, 4), "2.68, 0.2, 0.21, 0.3"},
        {"fLowSpeed", fmt(s.fLowSpeed), "0.7"},
        {"fOverSpeed", fmt(s.fOverSpeed), "0.8"},
        {"fRt1Dist", fmt(s.fRt1Dist, 2), "4, 13.8"},
        {"fRt2Dist", fmt(s.fRt2Dist, 2), "7, 28"},
        {"fRt3Dist", fmt(s.fRt3Dist, 2), "10, 30"},
        {"fSuDist1", fmt(s.fSuDist1, 4), "200, 260, 320, 400"},
        {"fSuDist2", fmt(s.fSuDist2, 4), "200, 280, 350, 420"},
        {"fSuDist3", fmt(s.fSuDist3, 4), "200, 300, 400, 500"},
        {"fSuDist4", fmt(s.fSuDist4, 4), "200, 300, 400, 500"},
        {"fGroupDist", fmt(s.fGroupDist, 3), "0, 0, 0"},
        {"iWaitSec", fmt(s.iWaitSec), "180"},
        {"iFocusSec", fmt(s.iFocusSec), "30"},
        {"bInFB", fmt(s.bInFB), "false"},
        {"bHonor", fmt(s.bHonor), "true"},
        {"bFBIcon", fmt(s.bFBIcon), "true"},
        {"stLanguage", fmt(s.stLanguage), "en"},
        {"jSerList", s.jSerList.dump(), "null"},
    };
    // Compares counts, not names: a setting added to the list without a row here fails at this
    // line.
    EXPECT_EQ(std::size(rows), Members().size());  // one row per member of the list
    for (const auto& r : rows) EXPECT_EQ(r.actual, r.expected) << r.name;
}

// The reading rules, each case run on every key of its rule. `before` (unless null)
// is applied first; `want` lists the member's entries afterwards, "*" (and any
// entry past the list) for one as it was before, an empty list for no change.
// A PAIR_B member takes the pair's second entry. `log` (with %k for the key)
// must be logged exactly `lines` times.
struct Case {
    const char* what;
    // Selects the keys the case runs on. TEXT and DRAW differ in one point: the two characters
    // backslash and n stay as they are under TEXT and become a line break under DRAW.
    Rule rule;
    // Sent under the same key in a message of its own. It gives the member a value other than its
    // default, so that a reset to the default would be noticed.
    json before;
    // A nullptr here is sent as a JSON null under the key, which is not the same as a missing key.
    // When absent is set, this value is not used.
    json value;
    // For lists the rules differ on bad entries. INTS stores 0: "5, x, 7" over four nines gives 5,
    // 0, 7, 9. FLOATS keeps the old value of the bad entry and still takes the later ones. PAIR is
    // all or nothing: "5, x" changes neither half.
    std::vector<std::string> want;
    // Null means that the log is not checked, not that it has to be empty.
    const char* log = nullptr;
    int lines = 0;
    bool absent = false;  // the key is missing from the message instead
};

const json kNone;  // no earlier message

// The large numbers sit just past a limit. 4294967303 is 2^32 + 7 and leaves 7 in 32 bits; 70000 -
// 65536 leaves 4464 in 16 bits. 18446744073709551615 is 2^64 - 1, too large for a signed 64-bit
// integer, and is refused with a log line. 1e39 is above the largest float, about 3.4e38. For
// FLAG, 4294967296 is 2^32: its low 32 bits are all 0, yet it has to read true, so the comparison
// with 0 must come before any narrowing.
const Case kCases[] = {
    {"integer", Rule::INT, kNone, 7, {"7"}},
    {"negative integer", Rule::INT, kNone, -3, {"-3"}},
    {"past 32 bits: the low bits", Rule::INT, kNone, 4294967303LL, {"7"}},
    {"past 64 bits",
     Rule::INT,
     7,
     18446744073709551615ULL,
     {},
     "Payload \"%k\" = 18446744073709551615 out of range",
     1},
    {"integer text", Rule::INT, kNone, "60", {}},
    {"float", Rule::INT, kNone, 12.5, {}},
    {"true", Rule::INT, kNone, true, {}},
    {"null", Rule::INT, 7, nullptr, {}},
    {"absent after a value", Rule::INT, 7, kNone, {}, nullptr, 0, true},

    {"integer", Rule::SHORT, kNone, 7, {"7"}},
    {"past 16 bits: the low bits", Rule::SHORT, kNone, 70000, {"4464"}},
    {"integer text", Rule::SHORT, kNone, "60", {}},
    {"float", Rule::SHORT, kNone, 12.5, {}},
    {"null", Rule::SHORT, 7, nullptr, {}},
    {"absent after a value", Rule::SHORT, 7, kNone, {}, nullptr, 0, true},

    {"float", Rule::FLOAT, kNone, 0.5, {"0.5"}},
    {"integer", Rule::FLOAT, kNone, 1, {"1"}},
    {"negative", Rule::FLOAT, kNone, -1.25, {"-1.25"}},
    {"past single precision", Rule::FLOAT, 0.5, 1e39, {}, "Payload \"%k\" = ", 1},
    {"number text", Rule::FLOAT, kNone, "0.3", {}},
    {"true", Rule::FLOAT, kNone, true, {}},
    {"null", Rule::FLOAT, 0.5, nullptr, {}},
    {"absent after a value", Rule::FLOAT, 0.5, kNone, {}, nullptr, 0, true},

    {"true", Rule::BOOL, false, true, {"true"}},
    {"false", Rule::BOOL, true, false, {"false"}},
    {"integer 1", Rule::BOOL, false, 1, {}},
    {"text", Rule::BOOL, false, "true", {}},
    {"null", Rule::BOOL, true, nullptr, {}},
    {"absent after a value", Rule::BOOL, true, kNone, {}, nullptr, 0, true},

    {"0", Rule::FLAG, 1, 0, {"false"}},
    {"2", Rule::FLAG, 0, 2, {"true"}},
    {"past 32 bits, not 0", Rule::FLAG, 0, 4294967296LL, {"true"}},
    {"true", Rule::FLAG, 0, true, {}},
    {"float", Rule::FLAG, 0, 1.5, {}},
    {"null", Rule::FLAG, 0, nullptr, {}},
    {"absent after a value", Rule::FLAG, 0, kNone, {}, nullptr, 0, true},

    {"text", Rule::TEXT, kNone, "1,2", {"1,2"}},
    {"backslash n stays", Rule::TEXT, kNone, "x\\ny", {"x\\ny"}},
    {"number", Rule::TEXT, "a", 3, {}},
    {"null", Rule::TEXT, "a", nullptr, {}},
    {"absent after a value", Rule::TEXT, "a", kNone, {}, nullptr, 0, true},

    {"backslash n breaks the line", Rule::DRAW, kNone, "a\\nb", {"a\nb"}},
    {"trailing backslash", Rule::DRAW, kNone, "a\\", {"a\\"}},
    {"number", Rule::DRAW, "a", 3, {}},
    {"null", Rule::DRAW, "a", nullptr, {}},
    {"absent after a value", Rule::DRAW, "a", kNone, {}, nullptr, 0, true},

    {"no number reads 0", Rule::INTS, "9, 9, 9, 9", "5, x, 7", {"5", "0", "7"}},
    {"entries past the list", Rule::INTS, kNone, "1, 2, 3, 4, 5", {"1", "2", "3", "4"}},
    {"past 32 bits reads 0", Rule::INTS, "9, 9", "99999999999, 8", {"0", "8"}},
    {"array", Rule::INTS, "9, 9", json::array({1, 2}), {}},
    {"number", Rule::INTS, "9, 9", 5, {}},
    {"absent after a value", Rule::INTS, "9, 9", kNone, {}, nullptr, 0, true},

    {"fewer entries", Rule::FLOATS, kNone, "40, 39", {"40", "39"}},
    {"negative and decimals", Rule::FLOATS, kNone, "-0.45, 13.8", {"-0.45", "13.8"}},
    {"entries past the list", Rule::FLOATS, kNone, "1, 2, 3, 4, 5", {"1", "2", "3", "4"}},
    {"a bad entry keeps its value",
     Rule::FLOATS,
     kNone,
     "250, 2x6.5, 1.2.3, 410",
     {"250", "*", "*", "410"},
     "%k entry",
     2},
    {"array", Rule::FLOATS, "5, 6", json::array({1, 2}), {}},
    {"number", Rule::FLOATS, "5, 6", 5, {}},
    {"absent after a value", Rule::FLOATS, "5, 6", kNone, {}, nullptr, 0, true},

    {"pair", Rule::PAIR, kNone, "0.5, 0.9", {"0.5", "0.9"}},
    {"negative pair", Rule::PAIR, kNone, "-1.25, 36", {"-1.25", "36"}},
    {"three entries", Rule::PAIR, kNone, "5, 14, 20", {}, "%k 5, 14, 20 error", 1},
    {"one entry", Rule::PAIR, kNone, "5", {}, "%k 5 error", 1},
    {"a bad entry", Rule::PAIR, kNone, "5, x", {}, "%k 5, x error", 1},
    {"array", Rule::PAIR, "1, 2", json::array({1, 2}), {}},
    {"absent after a value", Rule::PAIR, "1, 2", kNone, {}, nullptr, 0, true},
};

// Puts the key in place of the first %k, so "%k 5 error" becomes the line for the key under test.
// A pattern without %k comes back unchanged.
std::string with_key(const char* pattern, const char* key) {
    std::string s = pattern;
    const size_t at = s.find("%k");
    if (at != std::string::npos) s.replace(at, 2, key);
    return s;
}

// The pair members read their key by the pair's cases.
bool Takes(Rule member, Rule rule) {
    // PAIR_A and PAIR_B members each hold one half of a pair in a field of their own, so a PAIR
    // case runs on them as well as on PAIR members.
    return member == rule || (rule == Rule::PAIR && (member == Rule::PAIR_A || member == Rule::PAIR_B));
}

// Runs each case against each member whose rule takes it: apply the earlier value, take a snapshot
// of the whole record, send the case's message, then compare the whole record with the snapshot.
// This catches a key that writes to the wrong member as well as one that is read wrongly.
TEST(Setting, EveryKeyByItsReadingRule) {
    for (const Case& c : kCases) {
        int keys = 0;
        for (const Member& m : Members()) {
            if (!m.key || !Takes(m.rule, c.rule)) continue;
            ++keys;
            SCOPED_TRACE(std::string(m.key) + " (" + m.name + "): " + c.what);
            // A new log and a new record for each key, so the line counts and values of one key
            // cannot leak into the next.
            LogCapture log;
            zrSetting s;
            if (!c.before.is_null()) s.Set_Data(json{{m.key, c.before}});
            // Taken after the earlier value and before the case's message, so "no change" means
            // the earlier value where there is one and the default otherwise.
            std::vector<std::vector<std::string>> was;
            for (const Member& o : Members()) was.push_back(o.entries(s));
            if (c.absent) {
                // Three messages in which the key is missing: an empty object, a json that is no
                // object at all, and an object with just a foreign key. None of them may touch the
                // record.
                s.Set_Data(json::object());
                s.Set_Data(json());
                s.Set_Data(json{{"unknown_key", 5}});
            } else {
                s.Set_Data(json{{m.key, c.value}});
            }
            // This member as the case wants it, every member of another key as it was.
            for (size_t i = 0; i < Members().size(); ++i) {
                const Member& o = Members()[i];
                const auto now = o.entries(s);
                // Two members can share a key, as the halves of a pair do. The other half may
                // change with this message, so it is skipped here and gets its own check when the
                // outer loop reaches it.
                if (&o != &m) {
                    if (!o.key || std::string(o.key) != m.key) {
                        EXPECT_EQ(now, was[i]) << o.name << " changed";
                    }
                    continue;
                }
                // Starts from the snapshot, so entries marked "*" and entries the case does not
                // list are expected to be as they were.
                std::vector<std::string> want = was[i];
                // The second half reads the wanted list from index 1: with {"0.5", "0.9"} a PAIR_B
                // member expects "0.9", and a PAIR_A member, starting at 0, expects "0.5".
                const size_t from = m.rule == Rule::PAIR_B ? 1 : 0;
                // Stops at the shorter of the two lists. A three-element array takes three of four
                // wanted entries, and a single-value member takes one.
                for (size_t e = 0; e < want.size() && from + e < c.want.size(); ++e)
                    if (std::string(c.want[from + e]) != "*") want[e] = c.want[from + e];
                EXPECT_EQ(now, want);
            }
            if (c.log) {
                // The count is exact. A broken pair is reported once for its key, even where the
                // key fills two members.
                EXPECT_EQ(log.count(with_key(c.log, m.key)), c.lines);
            }
        }
        // Without this, a case whose rule no member uses would pass without having tested
        // anything.
        EXPECT_GT(keys, 0) << c.what << ": no key reads by this rule";
    }
}

TEST(Setting, ParseFloat) {
    // Accepted are digits with an optional leading minus and at most one point. Exponents and
    // leading blanks are refused, and so is a lone minus. Length counts too: "0.12345678" passes,
    // and one more digit makes it fail.
    struct Case {
        const char* in;
        bool ok;
        float v;
    } cases[] = {
        {"13.8", true, 13.8f}, {"-0.45", true, -0.45f},
        {"36", true, 36.0f},   {"0.12345678", true, 0.12345678f},
        {"", false, 0},        {"-", false, 0},
        {"1.2.3", false, 0},   {"0.123456789", false, 0},
        {"1e5", false, 0},     {" 1", false, 0},
    };
    for (const auto& c : cases) {
        // A start value that none of the accepted rows expects, so a call that returns true
        // without storing a result is caught. After a refusal the content of v is not checked.
        float v = -99;
        EXPECT_EQ(zrSetting::Try_ParseFloat(c.in, v), c.ok) << c.in;
        if (c.ok) {
            // Allows for a few units of rounding in the last place, as a parser may build the
            // decimals in a different way from the compiler.
            EXPECT_FLOAT_EQ(v, c.v) << c.in;
        }
    }
}

}  // namespace
