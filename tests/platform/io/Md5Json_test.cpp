/*
 * Checks MD5 digests against known values, and JSON parsing and writing: error messages, the
 * nesting limit, key order and text that is not valid UTF-8.
 */
#include <gtest/gtest.h>

#include "platform/io/Json.h"
#include "platform/io/Md5.h"

TEST(Md5, KnownDigests) {
    struct Case {
        const char* in;
        const char* hex;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::md5Hex(std::string_view(c.in)), c.hex) << c.in;
}

TEST(Json, ParsesAndReportsErrors) {
    std::string err;
    auto v = plat::parseJson(R"({"a":[1,2,{"b":"x"}]})", &err);
    ASSERT_TRUE(v.has_value()) << err;
    EXPECT_EQ((*v)["a"][2]["b"], "x");
    for (const char* bad : {"", "{", "[1,]", "{\"a\":}", "nul"}) {
        // Cleared for each input, so a message left from the previous one cannot pass for this
        // one's.
        err.clear();
        EXPECT_FALSE(plat::parseJson(bad, &err).has_value()) << bad;
        EXPECT_FALSE(err.empty()) << bad;
    }
}

TEST(Json, DeepNestingIsRefused) {
    // 100000 levels lie beyond the default limit, and the refusal must come back as an error
    // message that names the depth.
    std::string deep(100000, '[');
    deep += std::string(100000, ']');
    std::string err;
    EXPECT_FALSE(plat::parseJson(deep, &err).has_value());
    EXPECT_NE(err.find("deeper"), std::string::npos) << err;
    // Brackets inside strings do not count; the limit itself is accepted.
    EXPECT_TRUE(plat::parseJson(R"({"s":"[[[[[[[[[[[[[[[[[[[[[[[\"[["})", nullptr, 1).has_value());
    // Eight levels pass with a limit of 8 and are refused with 7.
    std::string atLimit = std::string(8, '[') + std::string(8, ']');
    EXPECT_TRUE(plat::parseJson(atLimit, nullptr, 8).has_value());
    EXPECT_FALSE(plat::parseJson(atLimit, nullptr, 7).has_value());
}

TEST(Json, OrderedKeepsKeyOrderAndDumpSurvivesBadUtf8) {
    plat::OrderedJson o;
    o["DeviceKey"] = "k";
    o["DeviceModel"] = "m";
    o["login_tag"] = 7;
    o["ver"] = "7.0.9";
    EXPECT_EQ(plat::dumpJson(o), R"({"DeviceKey":"k","DeviceModel":"m","login_tag":7,"ver":"7.0.9"})");
    auto back = plat::parseOrderedJson(R"({"z":1,"a":2})");
    ASSERT_TRUE(back.has_value());
    // Sorted keys would put a first, so z shows that the order of the text is kept.
    EXPECT_EQ(back->begin().key(), "z");
    // These two bytes are not valid UTF-8, yet dumping them must still give some text.
    plat::Json bad = std::string("\xff\xfe");
    EXPECT_FALSE(plat::dumpJson(bad).empty());
}
