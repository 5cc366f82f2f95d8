#include "platform/ui/UiText.h"

#include <gtest/gtest.h>

namespace {

using plat::measureText;
using plat::TextSize;

TEST(UiText, Utf16LengthCountsSupplementaryCodePointsTwice) {
    struct Case {
        const char* text;
        size_t units;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xC3\xA9", 1},                  // e acute, 2 bytes
        {"\xE4\xB8\xAD\xE6\x96\x87", 2},  // two CJK ideographs, 3 bytes each
        {"\xF0\x9F\x98\x80", 2},          // emoji, 4 bytes, surrogate pair
        {"a\xF0\x9F\x98\x80"
         "b",
         4},
        {"\xFF\xFE", 2},  // stray bytes count one each
        {"\xF0\x9F", 2},  // cut sequence: bytes count one each
    };
    for (const auto& c : cases) EXPECT_EQ(plat::Utf16_Length(c.text), c.units) << c.text;
}

TEST(UiText, TruncateNeverSplitsACodePoint) {
    const std::string emoji = "\xF0\x9F\x98\x80";
    struct Case {
        std::string text;
        size_t limit;
        std::string expect;
    } cases[] = {
        {"abcdef", 4, "abcd"},
        {"abc" + emoji, 4, "abc"},  // the pair would pass the limit: dropped whole
        {"abc" + emoji, 5, "abc" + emoji},
        {emoji + emoji, 3, emoji},
        {"\xE4\xB8\xAD\xE6\x96\x87", 1, "\xE4\xB8\xAD"},
        {"abc", 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::Utf16_Truncate(c.text, c.limit), c.expect) << c.text;
}

TEST(UiText, MarkupIsStrippedOnlyForWellFormedTags) {
    struct Case {
        const char* text;
        const char* plain;
    } cases[] = {
        {"[ffffff]03/12[-]", "03/12"},
        {"[FF0000]a[-]b", "ab"},
        {"[ff00]x", "[ff00]x"},      // too short: printed
        {"[gg0000]x", "[gg0000]x"},  // not hex: printed
        {"[-", "[-"},
        {"a[00ff00]b[-]c[-]", "abc"},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::stripMarkup(c.text), c.plain) << c.text;
}

TEST(UiText, AnEscapedTextPrintsAsGivenInTheLabelsOwnColour) {
    const char* texts[] = {
        "[ff0000]red[-]", "x[-]y", "[00ff00][ff0000]n[-][-]", "a[b", "[[]", "[[][[]]", "[", "[-", "]", "",
    };
    for (const char* t : texts) {
        const std::string e = plat::escapeMarkup(t);
        EXPECT_EQ(plat::stripMarkup(e), t) << e;
        const std::vector<plat::TextRun> runs = plat::colourRuns(e);
        if (*t == '\0') {
            EXPECT_TRUE(runs.empty()) << e;
        } else {
            EXPECT_EQ(runs, (std::vector<plat::TextRun>{{"", t}})) << e;
        }
        // Every character given takes its room (half an em each), the codes none.
        EXPECT_EQ(measureText(e, 20, 0).width, 10.0f * float(std::string(t).size())) << e;
    }
}

TEST(UiText, ColoursNestAndEndWithTheLatestOpened) {
    struct Case {
        const char* text;
        std::vector<plat::TextRun> runs;
    } cases[] = {
        {"[ff0000]a[00ff00]b[-]c[-]d", {{"ff0000", "a"}, {"00ff00", "b"}, {"ff0000", "c"}, {"", "d"}}},
        {"a[-]b", {{"", "ab"}}},                        // nothing open: the code ends nothing
        {"[ffff00]{0}[[]x[-]", {{"ffff00", "{0}[x"}}},  // a literal bracket inside a colour
        {"[[]ff0000]z", {{"", "[ff0000]z"}}},           // the code before a colour code
        {"[FF0000]q", {{"FF0000", "q"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::colourRuns(c.text), c.runs) << c.text;
}

TEST(UiText, MetricsAreDeterministic) {
    struct Case {
        const char* text;
        int font;
        float width;
        TextSize expect;
    } cases[] = {
        {"", 20, 0, {0, 0, 0}},
        {"abcd", 20, 0, {40, 20, 1}},
        {"[ff0000]abcd[-]", 20, 0, {40, 20, 1}},  // markup takes no room
        {"\xE4\xB8\xAD"
         "a",
         20,
         0,
         {30, 20, 1}},  // wide glyph is a full em
        {"ab\ncdef", 10, 0, {20, 20, 2}},
        {"abcdef", 10, 15, {15, 20, 2}},        // wraps at the width
        {"\xE4\xB8\xAD", 30, 10, {30, 30, 1}},  // one glyph per line at least
    };
    for (const auto& c : cases) {
        TextSize s = measureText(c.text, c.font, c.width);
        EXPECT_EQ(s, c.expect) << c.text << " -> " << s.width << "x" << s.height << " lines " << s.lines;
    }
}

TEST(UiText, ColoursParseAndFormat) {
    uint32_t v = 0;
    ASSERT_TRUE(plat::parseColour("ff0000", v));
    EXPECT_EQ(v, 0xff0000ffu);
    ASSERT_TRUE(plat::parseColour("11223344", v));
    EXPECT_EQ(plat::formatColour(v), "11223344");
    EXPECT_FALSE(plat::parseColour("ff00", v));
    EXPECT_FALSE(plat::parseColour("zz0000", v));
}

}  // namespace
