// The typed payload reader: which kinds each read takes, how integers fit their width, and
// that numbers no field can hold read as absent with one error line.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/zrPayload.h"
#include "tests/support/ErrorLines.h"

namespace zr::test {
namespace {

using plat::Json;
namespace P = zrPayload;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();

// Wraps a value as the member k, the name that the tests read and then look for in the error line.
Json Obj(Json v) {
    return Json{{"k", std::move(v)}};
}

// Two kinds of failure are kept apart. A value of a kind that the mask does not admit, or text
// that is no plain decimal, reads as absent in silence. An admitted number that 64 bits cannot
// hold reads as absent too, but leaves one error line. The limits are not symmetric: -2^63 is a
// valid result and 2^63 is not. As a double, kMax64 rounds up to 2^63, so a check against that
// rounded limit must exclude it.
TEST(Payload, SixtyFourBitReads) {
    struct Case {
        const char* name;
        Json value;
        unsigned kinds;
        std::optional<int64_t> want;
        bool logged;
    } cases[] = {
        {"integer", 5, P::INTEGER, 5, false},
        {"negative", -7, P::INTEGER, -7, false},
        {"unsigned at the top", uint64_t(kMax64), P::INTEGER, kMax64, false},
        {"unsigned past the top", uint64_t(kMax64) + 1, P::INTEGER, std::nullopt, true},
        {"float not taken", 5.9, P::INTEGER, std::nullopt, false},
        {"float truncated", 5.9, P::NUMBER, 5, false},
        {"negative float truncated", -5.9, P::NUMBER, -5, false},
        {"1e30", 1e30, P::NUMBER, std::nullopt, true},
        {"-1e30", -1e30, P::NUMBER, std::nullopt, true},
        {"9.9e300", 9.9e300, P::ANY, std::nullopt, true},
        {"2^63", 9223372036854775808.0, P::NUMBER, std::nullopt, true},
        {"-2^63", -9223372036854775808.0, P::NUMBER, kMin64, false},
        {"NaN", std::nan(""), P::NUMBER, std::nullopt, true},
        {"inf", kInf, P::NUMBER, std::nullopt, true},
        {"-inf", -kInf, P::NUMBER, std::nullopt, true},
        {"text not taken", "42", P::NUMBER, std::nullopt, false},
        {"decimal text", "42", P::ANY, 42, false},
        {"signed text", "+42", P::TEXT, 42, false},
        {"negative text", "-42", P::TEXT, -42, false},
        {"text at the top", "9223372036854775807", P::TEXT, kMax64, false},
        {"text at the bottom", "-9223372036854775808", P::TEXT, kMin64, false},
        {"text past the top", "9223372036854775808", P::TEXT, std::nullopt, true},
        {"text with a space", " 42", P::TEXT, std::nullopt, false},
        {"text with letters", "4x", P::TEXT, std::nullopt, false},
        {"text with a point", "4.0", P::TEXT, std::nullopt, false},
        {"empty text", "", P::TEXT, std::nullopt, false},
        {"two signs", "+-4", P::TEXT, std::nullopt, false},
        {"bool", true, P::ANY, std::nullopt, false},
        {"null", nullptr, P::ANY, std::nullopt, false},
        {"array", Json::array({1}), P::ANY, std::nullopt, false},
    };
    for (auto& c : cases) {
        // A new collector for each row, so the count below belongs to this value alone.
        ErrorLines log;
        EXPECT_EQ(P::Int64(Obj(c.value), "k", c.kinds), c.want) << c.name;
        EXPECT_EQ(log.lines.size(), c.logged ? 1u : 0u) << c.name;
        if (c.logged) {
            EXPECT_TRUE(log.has("\"k\"")) << c.name;
        }
    }
    ErrorLines log;
    // A missing member, an array in place of the object and a bare string that happens to equal
    // the key are all plain absence and log nothing.
    EXPECT_EQ(P::Int64(Json::object(), "k"), std::nullopt);
    EXPECT_EQ(P::Int64(Json::array({5}), "k"), std::nullopt);
    EXPECT_EQ(P::Int64(Json("k"), "k", P::ANY), std::nullopt);
    EXPECT_TRUE(log.lines.empty());
}

// Every row is read at both widths, because the same value can fit one and not the other. Numbers
// such as 1e30 already fail to fit 64 bits, so the fit has nothing to work on and even CLAMP gives
// no value.
TEST(Payload, NarrowWidths) {
    struct Case {
        const char* name;
        Json value;
        unsigned kinds;
        // CUT keeps the low bits: 4294967297 is 2^32 + 1 and gives 1, 3000000000 - 2^32 gives
        // -1294967296, and 40000 - 65536 gives -25536 in 16 bits. RANGE gives nothing when the
        // value does not fit, so 40000 reads in 32 bits but not in 16. CLAMP gives the nearest
        // limit of the width.
        P::Fit fit;
        std::optional<int32_t> want32;
        std::optional<int16_t> want16;
    } cases[] = {
        {"fits", 1234, P::INTEGER, P::Fit::CUT, 1234, 1234},
        {"cut", 4294967297LL, P::INTEGER, P::Fit::CUT, 1, 1},
        {"cut to the sign", 3000000000LL, P::INTEGER, P::Fit::CUT, -1294967296, 24064},
        {"cut of 16 bits", 40000, P::INTEGER, P::Fit::CUT, 40000, -25536},
        {"cut of a float", 3e9, P::NUMBER, P::Fit::CUT, -1294967296, 24064},
        {"cut of text", "65537", P::ANY, P::Fit::CUT, 65537, 1},
        {"range", 40000, P::INTEGER, P::Fit::RANGE, 40000, std::nullopt},
        {"range below", -3000000000LL, P::INTEGER, P::Fit::RANGE, std::nullopt, std::nullopt},
        {"clamp", 3000000000LL, P::INTEGER, P::Fit::CLAMP, INT32_MAX, INT16_MAX},
        {"clamp below", "-3000000000", P::ANY, P::Fit::CLAMP, INT32_MIN, INT16_MIN},
        {"1e30 is no clamp", 1e30, P::ANY, P::Fit::CLAMP, std::nullopt, std::nullopt},
        {"-1e30 is no cut", -1e30, P::ANY, P::Fit::CUT, std::nullopt, std::nullopt},
        {"wrong kind", "7", P::INTEGER, P::Fit::CUT, std::nullopt, std::nullopt},
    };
    for (auto& c : cases) {
        EXPECT_EQ(P::Int<int32_t>(Obj(c.value), "k", c.kinds, c.fit), c.want32) << c.name;
        EXPECT_EQ(P::Int<int16_t>(Obj(c.value), "k", c.kinds, c.fit), c.want16) << c.name;
    }
    // The fallback stands where the member is absent.
    EXPECT_EQ(P::Int<int32_t>(Json::object(), "k").value_or(8083), 8083);
}

TEST(Payload, ArrayEntries) {
    ErrorLines errors;
    // Five entries, so index 4 is the last and index 5 is already past the end.
    const Json a = Json::parse(R"([7, 65537, "3", 1e300, 2.9])");
    EXPECT_EQ(P::IntAt<int16_t>(a, 0, "loc"), 7);
    // 65537 is 65536 + 1, so the low 16 bits leave 1; without a fit argument the value is cut.
    EXPECT_EQ(P::IntAt<int16_t>(a, 1, "loc"), 1) << "cut to the width";
    EXPECT_FALSE(P::IntAt<int16_t>(a, 2, "loc")) << "text only when asked";
    EXPECT_EQ(P::IntAt<int16_t>(a, 2, "loc", P::ANY), 3);
    EXPECT_EQ(P::IntAt<int32_t>(a, 4, "loc", P::NUMBER), 2);
    EXPECT_FALSE(P::IntAt<int32_t>(a, 5, "loc")) << "past the end";
    EXPECT_FALSE(P::IntAt<int32_t>(Json::object(), 0, "loc")) << "no array";
    // Checked before the next read, so that the single line expected below can only come from
    // 1e300. Wrong kinds, a bad index and a payload that is no array stay silent.
    EXPECT_TRUE(errors.lines.empty());
    EXPECT_FALSE(P::IntAt<int32_t>(a, 3, "loc", P::NUMBER));
    ASSERT_EQ(errors.lines.size(), 1u);
    // An array entry has no name of its own, so the label passed by the caller has to identify it
    // in the log.
    EXPECT_NE(errors.lines[0].find("\"loc\""), std::string::npos) << errors.lines[0];
}

// The limit is that of a float, not of a double: the largest float is about 3.403e38, so 3.4e38 is
// read and 3.5e38 is refused with an error line instead of becoming infinity. Integers are taken
// as well, but text and booleans are not converted.
TEST(Payload, FloatBoolTextArray) {
    struct Case {
        const char* name;
        Json value;
        std::optional<float> want;
        bool logged;
    } floats[] = {
        {"float", 1.5, 1.5f, false},
        {"integer", 3, 3.0f, false},
        {"unsigned", uint64_t(1) << 40, 1099511627776.0f, false},
        {"largest float", 3.4e38, 3.4e38f, false},
        {"beyond single precision", 3.5e38, std::nullopt, true},
        {"9.9e300", 9.9e300, std::nullopt, true},
        {"-1e300", -1e300, std::nullopt, true},
        {"NaN", std::nan(""), std::nullopt, true},
        {"inf", kInf, std::nullopt, true},
        {"text", "1.5", std::nullopt, false},
        {"bool", false, std::nullopt, false},
    };
    for (auto& c : floats) {
        ErrorLines log;
        // Compared exactly, which works because each expected value is the float nearest to its
        // input; 2^40, for example, has an exact float form.
        EXPECT_EQ(P::Float(Obj(c.value), "k"), c.want) << c.name;
        EXPECT_EQ(log.lines.size(), c.logged ? 1u : 0u) << c.name;
    }

    const Json j = {{"b", true}, {"n", 1}, {"s", "x"}, {"a", {1, 2}}, {"o", Json::object()}};
    EXPECT_EQ(P::Bool(j, "b"), true);
    // The number 1 does not count as true; reads of a boolean make no conversion.
    EXPECT_EQ(P::Bool(j, "n"), std::nullopt);
    EXPECT_EQ(P::Bool(j, "none").value_or(true), true);
    EXPECT_EQ(P::Text(j, "s"), "x");
    EXPECT_EQ(P::Text(j, "n"), std::nullopt);
    EXPECT_EQ(P::Text(j, "none").value_or("def"), "def");
    // Asserted rather than expected, because the next line follows the pointer.
    ASSERT_NE(P::Array(j, "a"), nullptr);
    EXPECT_EQ(P::Array(j, "a")->size(), 2u);
    EXPECT_EQ(P::Array(j, "o"), nullptr);
    EXPECT_EQ(P::Array(j, "s"), nullptr);
    // The same address shows that Member points into the payload and copies nothing, so the result
    // is usable only as long as j lives.
    EXPECT_EQ(P::Member(j, "o"), &j["o"]);
    EXPECT_EQ(P::Member(Json::array(), "o"), nullptr);
}

TEST(Payload, ObjectText) {
    // One bracket pair more than the permitted depth. The text is otherwise well formed, so the
    // depth is the sole reason to refuse it.
    const std::string deep =
        std::string(size_t(plat::kJsonMaxDepth) + 1, '[') + std::string(size_t(plat::kJsonMaxDepth) + 1, ']');
    const std::string head = "Recv_List error : ";
    struct Case {
        const char* name;
        std::string text;
        bool read;
        const char* reason;  // in the one error line; null: the parser's own reason
    } cases[] = {
        {"object", R"({"a":1})", true, nullptr},         {"empty object", "{}", true, nullptr},
        {"array", "[1]", false, "not an object"},        {"number", "5", false, "not an object"},
        {"cut off", R"({"a":)", false, nullptr},         {"empty", "", false, nullptr},
        {"too deep", deep, false, "nested deeper than"},
    };
    for (auto& c : cases) {
        ErrorLines log;
        // The second argument names the caller and begins the error line, as head expects.
        auto j = P::Object(c.text, "Recv_List");
        if (c.read) {
            ASSERT_TRUE(j) << c.name;
            EXPECT_TRUE(j->is_object()) << c.name;
            EXPECT_TRUE(log.lines.empty()) << c.name;
            continue;
        }
        EXPECT_FALSE(j) << c.name;
        ASSERT_EQ(log.lines.size(), 1u) << c.name;
        const std::string& l = log.lines[0];
        EXPECT_EQ(l.rfind(head, 0), 0u) << l;
        // A line longer than the prefix means that some reason follows, which also covers the rows
        // whose wording is left to the parser.
        EXPECT_GT(l.size(), head.size()) << c.name << ": the reason is given";
        // Text that fails to parse has no kind yet. The rows without a fixed reason must therefore
        // not be reported as a value of the wrong kind.
        const bool other_kind = l.find("not an object") != std::string::npos;
        if (c.reason) {
            EXPECT_NE(l.find(c.reason), std::string::npos) << l;
        } else {
            EXPECT_FALSE(other_kind) << l;
        }
    }
    EXPECT_EQ(P::Object(R"({"a":1})", "x")->value("a", 0), 1);
}

// The whole text has to be one optional sign followed by digits. Blanks at either end, a point, an
// exponent or a hex prefix make it no number at all, rather than one read up to the first odd
// character. A value past the width gives nothing, so 2147483648 neither wraps nor clamps, while
// -2147483648 is still accepted.
TEST(Payload, DecimalText) {
    struct Case {
        const char* text;
        std::optional<int32_t> want;
    } cases[] = {
        {"0", 0},
        {"-0", 0},
        {"+7", 7},
        {"-2147483648", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
    };
    for (auto& c : cases) EXPECT_EQ(P::Decimal<int32_t>(c.text), c.want) << '"' << c.text << '"';
    // The same asymmetry at 64 bits: the lowest value has no positive counterpart, so parsing the
    // digits first and negating afterwards would overflow here.
    EXPECT_EQ(P::Decimal<int64_t>("-9223372036854775808"), kMin64);
    EXPECT_EQ(P::Decimal<int64_t>("9223372036854775808"), std::nullopt);
}

}  // namespace
}  // namespace zr::test
