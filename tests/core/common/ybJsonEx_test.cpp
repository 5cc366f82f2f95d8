/*
 * Checks ybJsonEx as parser, writer and editable tree. Parse turns text into nodes whose kind
 * decides which of the fields n, f, b and str carries the value; the getters and the Add, Set and
 * Remove calls work on these nodes, and ToString writes them back without blanks. Bad input gives
 * null nodes or dropped members plus log lines, which the fixture collects in console for
 * comparison. Strings keep their escapes raw in both directions, so a text can come back byte for
 * byte.
 */
#include "core/common/ybJsonEx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "tests/support/ConsoleFixture.h"

namespace {

using T = ybJsonEx::Type;

class ybJsonExTest : public zr::test::ConsoleFixture {};

// Holds the expected value of each field, not only the one that fits the kind: a float must leave
// n at 0, while an integer fills both n and f.
struct ScalarCase {
    const char* text;
    T type;
    int32_t n;
    float f;
    bool b;
    const char* str;
};

TEST_F(ybJsonExTest, ScalarKinds) {
    const ScalarCase cases[] = {
        {"1", T::INTEGER, 1, 1.0f, false, ""},
        {" 12 ", T::INTEGER, 12, 12.0f, false, ""},
        {"-3", T::INTEGER, -3, -3.0f, false, ""},
        {"2.5", T::FLOAT, 0, 2.5f, false, ""},
        {"-0.125", T::FLOAT, 0, -0.125f, false, ""},
        {"0.1", T::FLOAT, 0, 0.1f, false, ""},
        {"true", T::BOOL, 0, 0, true, ""},
        {"TRUE", T::BOOL, 0, 0, true, ""},
        {"False", T::BOOL, 0, 0, false, ""},
        {"nUll", T::NULL_TYPE, 0, 0, false, ""},
        {"\"x\"", T::STRING, 0, 0, false, "x"},
        {"\"a\\\"b\"", T::STRING, 0, 0, false, "a\\\"b"},  // escapes kept raw
        {"\"caf\\u00e9\"", T::STRING, 0, 0, false, "caf\\u00e9"},
        {"\"12\"", T::STRING, 0, 0, false, "12"},
        {"2147483647", T::INTEGER, 2147483647, 2147483648.0f, false, ""},
        {"-2147483648", T::INTEGER, INT32_MIN, -2147483648.0f, false, ""},
        {"1e5", T::FLOAT, 0, 1.0f, false, ""},  // exponent not read: keeps what it had
        {"", T::NULL_TYPE, 0, 0, false, ""},
        {" \t\r\n", T::NULL_TYPE, 0, 0, false, ""},
    };
    for (const auto& c : cases) {
        ybJsonEx j = ybJsonEx::Parse(c.text);
        EXPECT_EQ(j.type, c.type) << c.text;
        EXPECT_EQ(j.n, c.n) << c.text;
        EXPECT_FLOAT_EQ(j.f, c.f) << c.text;
        EXPECT_EQ(j.b, c.b) << c.text;
        EXPECT_EQ(j.str, c.str) << c.text;
    }
}

// An integer's float is its digits summed in single precision, one by one: exact up
// to 2^24, past that the rounding of every step (not of the whole number).
TEST_F(ybJsonExTest, IntegerFloatsAreTheDigitSum) {
    // For 33573415, floats of this size are 4 apart. 33573410 rounds to 33573408, and adding the
    // last digit gives 33573413, which rounds to 33573412. Converting the whole number at once
    // would give 33573416.
    struct C {
        const char* text;
        float f;
    };
    const C cases[] = {{"-0", -0.0f},
                       {"16777215", 16777215.0f},
                       {"-16777216", -16777216.0f},
                       {"33573415", 33573412.0f},
                       {"-33597172", -33597168.0f}};
    for (const C& c : cases) {
        const float f = ybJsonEx::Parse(c.text).f;
        EXPECT_EQ(f, c.f) << c.text;
        // -0.0f and 0.0f compare equal, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(f), std::signbit(c.f)) << c.text;
    }
}

TEST_F(ybJsonExTest, BadIntegersAreNullWithWarning) {
    // A sign without digits, a sign inside or doubled, and two values past the 32-bit range;
    // 2147483648 is just one above the largest.
    for (const char* text : {"-", "1-2", "--1", "12345678901", "2147483648"}) {
        console.clear();
        ybJsonEx j = ybJsonEx::Parse(text);
        EXPECT_TRUE(j.Is_Null()) << text;
        ASSERT_EQ(console.size(), 1u) << text;
        EXPECT_EQ(console[0], std::string("improper JSON formatting:") + text);
    }
}

TEST_F(ybJsonExTest, NonFiniteFloats) {
    // JSON has no numbers for these, so they travel as quoted words that the parser turns into
    // floats. Any other spelling stays a plain string.
    ybJsonEx inf = ybJsonEx::Parse("\"INFINITY\"");
    ybJsonEx ninf = ybJsonEx::Parse("\"NEGINFINITY\"");
    ybJsonEx nan = ybJsonEx::Parse("\"NaN\"");
    EXPECT_TRUE(inf.Is_Float() && std::isinf(inf.f) && inf.f > 0);
    EXPECT_TRUE(ninf.Is_Float() && std::isinf(ninf.f) && ninf.f < 0);
    EXPECT_TRUE(nan.Is_Float() && std::isnan(nan.f));
    ybJsonEx back = ybJsonEx::Parse(ybJsonEx::Create(-INFINITY).ToString());
    EXPECT_EQ(ybJsonEx::Create(-INFINITY).ToString(), "\"NEGINFINITY\"");
    EXPECT_TRUE(std::isinf(back.f) && back.f < 0);
    EXPECT_EQ(ybJsonEx::Create(NAN).ToString(), "\"NaN\"");
    EXPECT_TRUE(ybJsonEx::Parse("\"infinity\"").Is_String());  // exact match only
}

TEST_F(ybJsonExTest, ArrayMembersAndKinds) {
    ybJsonEx j = ybJsonEx::Parse("[1, 2.5, -3, \"x\", true, null]");
    ASSERT_TRUE(j.Is_Array());
    ASSERT_EQ(j.Count(), 6);
    const T kinds[] = {T::INTEGER, T::FLOAT, T::INTEGER, T::STRING, T::BOOL, T::NULL_TYPE};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(j.Item(i)->type, kinds[i]) << i;
    EXPECT_FLOAT_EQ(j.Item(0)->f, 1.0f);
    EXPECT_EQ(j.Item(1)->n, 0);
    EXPECT_EQ(j.Item(2)->n, -3);
    EXPECT_EQ(j.Item(3)->str, "x");
    EXPECT_EQ(j.Item(6), nullptr);
    EXPECT_EQ(j.ToString(), "[1,2.5,-3,\"x\",true,null]");
}

// count is the number of members kept after parsing, and written is the text made from them, which
// shows what was skipped or dropped.
struct ShapeCase {
    const char* text;
    int count;
    const char* written;
};

// A member is stored when its comma or closing bracket is reached. In "[1,2" the comma stores 1,
// but nothing ends the 2, so it is lost.
TEST_F(ybJsonExTest, ContainerShapes) {
    const ShapeCase cases[] = {
        {"[]", 0, "[]"},
        {"{}", 0, "{}"},
        {"[1,,2,]", 2, "[1,2]"},  // empty members are skipped
        {"{\"a\":[1,{\"b\":\"]\"}],\"c\":2}", 2, "{\"a\":[1,{\"b\":\"]\"}],\"c\":2}"},
        {"{\"k\\\"q\":1}", 1, "{\"k\\\"q\":1}"},  // raw key
        {" { \"a\" : 1 , \"b\" : [ 1 , 2 ] } ", 2, "{\"a\":1,\"b\":[1,2]}"},
        {"[[[]]]", 1, "[[[]]]"},
        {"[1,2", 1, "[1]"},  // unterminated member is dropped
        {"{\"a\":}", 0, "{}"},
    };
    for (const auto& c : cases) {
        ybJsonEx j = ybJsonEx::Parse(c.text);
        EXPECT_EQ(j.Count(), c.count) << c.text;
        EXPECT_EQ(j.ToString(), c.written) << c.text;
    }
}

struct MemberTextCase {
    const char* text;
    const char* written;
    std::vector<std::string> console;
};

// A member text that starts with a bracket is that container alone; another start of
// a member text (a second colon, a quoted value) replaces it; a member the end of the
// text cuts off is dropped with its warnings, one that ends keeps them in text order.
TEST_F(ybJsonExTest, ContainerMembersAndWhatFollowsThem) {
    const std::string bad = "improper JSON formatting:";
    // In {"a": [1] : 2} the second colon starts the member's text anew, so 2 takes the place of
    // [1] under the same key. In the last row the 3-4 after a finished array is ignored without a
    // warning, and the unfinished [7-8] disappears together with its warning.
    const MemberTextCase cases[] = {
        {"[[1] [2], 3]", "[[1],3]", {}},
        {"[{\"a\":1} x, [2]]", "[{\"a\":1},[2]]", {}},
        {"[x [1], 3]", "[0,3]", {}},
        {"{\"a\": [1] : 2}", "{\"a\":2}", {}},
        {"{\"a\": [1] \"b\": 2}", "{\"a\":2}", {}},
        {"{\"a\":[1-2]}", "{\"a\":[null]}", {bad + "1-2"}},
        {"{\"a\":[1-2]", "{}", {}},
        {"[[1-2] 3-4, {\"b\":[5-6]}, [7-8]", "[[null],{\"b\":[null]}]", {bad + "1-2", bad + "5-6"}},
    };
    for (const auto& c : cases) {
        console.clear();
        EXPECT_EQ(ybJsonEx::Parse(c.text).ToString(), c.written) << c.text;
        EXPECT_EQ(console, c.console) << c.text;
    }
}

// The second argument is how many more levels may be filled, and each nested container gets one
// less. With 1, the outer array has 1, the next 0 and the third -1, which keeps that one empty:
// [1,[2,[]]]. -2 sets no such limit for this text.
TEST_F(ybJsonExTest, DepthBudget) {
    const char* text = "[1,[2,[3,[4]]]]";
    EXPECT_EQ(ybJsonEx::Parse(text, -2, false).ToString(), "[1,[2,[3,[4]]]]");
    EXPECT_EQ(ybJsonEx::Parse(text, 1, false).ToString(), "[1,[2,[]]]");
    EXPECT_EQ(ybJsonEx::Parse(text, 0, false).ToString(), "[1,[]]");
    EXPECT_EQ(ybJsonEx::Parse(text, -1, false).ToString(), "[]");
    // The object still exists and has a key list, but the list is empty.
    EXPECT_EQ(ybJsonEx::Parse("{\"a\":1}", -1, false).Keys()->size(), 0u);
}

TEST_F(ybJsonExTest, Strict) {
    // Strict mode accepts a text only if it starts with a bracket or brace; otherwise it gives
    // null and one log line.
    EXPECT_TRUE(ybJsonEx::Parse("5", -2, true).Is_Null());
    ASSERT_EQ(console.size(), 1u);
    EXPECT_EQ(console[0], "Improper (strict) JSON formatting.  First character must be [ or {");
    EXPECT_EQ(ybJsonEx("[5]", -2, true).Count(), 1);
}

TEST_F(ybJsonExTest, DeepNestingGivesNullWithoutRecursion) {
    // A parser that called itself for each bracket could run out of stack on 100,000 levels. The
    // whole text gives null, whether or not the brackets are closed.
    EXPECT_TRUE(ybJsonEx::Parse(std::string(100000, '[')).Is_Null());
    std::string balanced = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_TRUE(ybJsonEx::Parse(balanced).Is_Null());
    std::string objects;
    for (int i = 0; i < 100000; ++i) objects += "{\"a\":";
    EXPECT_TRUE(ybJsonEx::Parse(objects + "1" + std::string(100000, '}')).Is_Null());
    // The limit holds after the first container too.
    console.clear();
    EXPECT_TRUE(ybJsonEx::Parse("[1]" + std::string(513, '[')).Is_Null());
    EXPECT_EQ(console, std::vector<std::string>{"JSON text nested deeper than 512 levels ignored"});
    // 512 open levels are still allowed, and what follows the finished first container is ignored,
    // so [1] remains.
    EXPECT_EQ(ybJsonEx::Parse("[1]" + std::string(512, '[')).ToString(), "[1]");
    // Brackets inside strings do not count.
    EXPECT_EQ(ybJsonEx::Parse("[\"" + std::string(1000, '[') + "\"]").Count(), 1);
}

TEST_F(ybJsonExTest, WritingStopsPastMaxDepth) {
    // 150 levels are under the parser's limit of 512 but over the writer's, so the tree is
    // complete and only its text is cut short.
    std::string text = std::string(150, '[') + std::string(150, ']');
    ybJsonEx j = ybJsonEx::Parse(text);
    ASSERT_TRUE(j.Is_Array());
    console.clear();
    std::string out = j.ToString();
    // Depths 0..100 are written; the array at depth 101 writes nothing.
    EXPECT_EQ(out, std::string(101, '[') + std::string(101, ']'));
    // One line, although 49 arrays are left out: the writer does not go below the first one it
    // refuses.
    EXPECT_EQ(console, std::vector<std::string>{"reached max depth!"});
}

TEST_F(ybJsonExTest, TypedGetters) {
    // The default is returned for a missing key only. A key that holds another kind gives that
    // getter's own empty value: 0, an empty text or false.
    ybJsonEx j = ybJsonEx::Parse(
        "{\"a\":1,\"a\":2,\"f\":2.5,\"s\":\"12\",\"five\":5,\"t\":true,\"z\":null,"
        "\"big\":\"9000000000\",\"neg\":\"-42\",\"small\":7}");
    // Both entries named "a" are kept and counted, though lookup finds the first.
    EXPECT_EQ(j.Count(), 10);
    EXPECT_EQ(j.Get_Integer("a", 0), 1);  // first of a duplicate key
    EXPECT_EQ(j.Get_Integer("f", 9), 0);
    EXPECT_FLOAT_EQ(j.Get_Float("f", 9), 2.5f);
    EXPECT_FLOAT_EQ(j.Get_Float("a", 9), 1.0f);
    EXPECT_EQ(j.Get_Integer("s", 9), 0);
    EXPECT_EQ(j.Get_Integer("missing", 9), 9);
    EXPECT_EQ(j.Get_String("five", "dflt"), "");  // another kind: no text, not the default
    EXPECT_EQ(j.Get_String("missing", "dflt"), "dflt");
    EXPECT_EQ(j.Get_String("s", ""), "12");
    EXPECT_TRUE(j.Get_Bool("t", false));
    EXPECT_FALSE(j.Get_Bool("five", true));
    EXPECT_TRUE(j.Get_Bool("missing", true));
    // 9000000000 does not fit in 32 bits, so such numbers are sent as quoted text and Get_Int64
    // reads the digits from the string.
    EXPECT_EQ(j.Get_Int64("big", 0), 9000000000LL);
    EXPECT_EQ(j.Get_Int64("neg", 0), -42);
    EXPECT_EQ(j.Get_Int64("small", 0), 7);
    EXPECT_EQ(j.Get_Int64("missing", 3), 3);
    EXPECT_EQ(j.Get_Int64("t", 3), 0);
    // "z" holds null and still counts as present.
    EXPECT_TRUE(j.Has_Fields({"a", "z", "big"}));
    EXPECT_FALSE(j.Has_Fields({"a", "nope"}));
    // Getters on a non-object give the defaults.
    ybJsonEx arr = ybJsonEx::Parse("[1]");
    EXPECT_EQ(arr.Get_Integer("0", 5), 5);
    EXPECT_FALSE(arr.Has_Field("0"));
    EXPECT_EQ(j.Count(), 10);  // const getters add nothing
}

TEST_F(ybJsonExTest, GetObjectAddsMissingKey) {
    ybJsonEx j = ybJsonEx::Parse("{\"a\":1}");
    EXPECT_EQ(j.Get_Object("a").n, 1);
    // Asking for a missing key appends it with a null value, which also shows in the written text.
    // Use Has_Field for a check that must not change the object.
    ybJsonEx& m = j.Get_Object("b");
    EXPECT_TRUE(m.Is_Null());
    EXPECT_EQ(j.ToString(), "{\"a\":1,\"b\":null}");
    ybJsonEx s = ybJsonEx::Create(5);
    s["x"] = ybJsonEx::Create(true);  // a scalar becomes an object
    EXPECT_EQ(s.ToString(), "{\"x\":true}");
}

TEST_F(ybJsonExTest, BuildingAndChanging) {
    ybJsonEx o(T::OBJECT);
    o.Add_Field("name", "Ann");
    EXPECT_EQ(o.ToString(), "{\"name\":\"Ann\"}");
    EXPECT_EQ(o.ToString().size(), 14u);
    // A 64-bit number is stored as text and written in quotes, the form that Get_Int64 reads back.
    o.Add_Field("id", int64_t{12345678901});
    o.Add_Field("lv", 3);
    o.Add_Field("w", 1.5f);
    o.Set_Field("name", "Bo");  // replaces: removed, then appended at the end
    EXPECT_EQ(o.ToString(), "{\"id\":\"12345678901\",\"lv\":3,\"w\":1.5,\"name\":\"Bo\"}");
    o.Remove("lv");
    o.Remove_Field("nope");
    // "lv" is gone and "nope" did nothing, so index 0 is now "id"; "w" and "name" remain.
    o.Delete(0);
    EXPECT_EQ(o.ToString(), "{\"w\":1.5,\"name\":\"Bo\"}");
    // This form takes a pointer to the member itself, here "name" at index 1.
    o.Delete(o.Item(1));
    EXPECT_EQ(o.ToString(), "{\"w\":1.5}");

    ybJsonEx a(T::ARRAY);
    a.Add(1);
    a.Add("x");
    a.Add(false);
    a.Set_Item(2, ybJsonEx::Create(0.25f));
    a.Set_Item(9, ybJsonEx::Create(1));  // past the end: nothing
    EXPECT_EQ(a.ToString(), "[1,\"x\",0.25]");
    ybJsonEx a2 = a;
    a2.Add_Field("k", 7);  // an array becomes an object keyed "0", "1", ...
    EXPECT_EQ(a2.ToString(), "{\"0\":1,\"1\":\"x\",\"2\":0.25,\"k\":7}");
    EXPECT_EQ(a.ToString(), "[1,\"x\",0.25]");  // the copy is deep

    ybJsonEx s = ybJsonEx::Create(3);
    s.Add(4);  // a scalar becomes an array
    EXPECT_EQ(s.ToString(), "[4]");

    // -1 means that the value has no member list at all, while an empty container gives 0.
    EXPECT_EQ(ybJsonEx::Create(5).Count(), -1);
    EXPECT_EQ(ybJsonEx(T::ARRAY).Count(), 0);
    ybJsonEx c = ybJsonEx::Parse("[1,2]");
    c.Clear();
    EXPECT_TRUE(c.Is_Null());
    EXPECT_EQ(c.Count(), 0);  // lists are kept, emptied
    // Copy returns a value that carries the whole JSON text of the source in str.
    EXPECT_EQ(ybJsonEx::Parse("{\"a\":1}").Copy().str, "{\"a\":1}");

    ybJsonEx x = ybJsonEx::Parse("{\"a\":1}");
    // Absorb appends the members of the other object behind the existing ones.
    x.Absorb(ybJsonEx::Parse("{\"b\":2}"));
    EXPECT_EQ(x.ToString(), "{\"a\":1,\"b\":2}");
}

TEST_F(ybJsonExTest, FloatText) {
    struct C {
        float v;
        const char* text;
    };
    // At most 7 significant digits are written: 1234567 stays plain, while 12345678 is rounded to
    // 1.234568E+07. Small values change to the exponent form between 0.0001 and 0.00001, and the
    // exponent has a sign and at least two digits.
    const C cases[] = {{1.5f, "1.5"},
                       {0.1f, "0.1"},
                       {1e8f, "1E+08"},
                       {100.0f, "100"},
                       {0.4f, "0.4"},
                       {1234567.0f, "1234567"},
                       {12345678.0f, "1.234568E+07"},
                       {0.0001f, "0.0001"},
                       {0.00001f, "1E-05"},
                       {-2.5f, "-2.5"}};
    for (const auto& c : cases) EXPECT_EQ(ybJsonEx::Create(c.v).ToString(), c.text);
}

TEST_F(ybJsonExTest, Dictionary) {
    ybJsonEx j = ybJsonEx::Parse("{\"s\":\"x\",\"i\":3,\"f\":0.5,\"b\":true,\"o\":{},\"n\":null}");
    ybJsonEx::Dictionary d;
    ASSERT_TRUE(j.To_Dictionary(d));
    // Values become text. A bool is written "True" here, unlike the "true" of ToString.
    EXPECT_EQ(d, (ybJsonEx::Dictionary{{"s", "x"}, {"i", "3"}, {"f", "0.5"}, {"b", "True"}}));
    // Members that are objects or null have no plain text form: each is left out with a log line,
    // and the conversion still succeeds.
    EXPECT_EQ(console, (std::vector<std::string>{"Omitting object: o in dictionary conversion",
                                                 "Omitting object: n in dictionary conversion"}));
    console.clear();
    EXPECT_FALSE(ybJsonEx::Parse("[1]").To_Dictionary(d));
    EXPECT_EQ(console, std::vector<std::string>{"Tried to turn non-Object ybJsonObject into a dictionary"});
    // "b" stays before "a", so the dictionary keeps the order of insertion and does not sort its
    // keys.
    EXPECT_EQ(ybJsonEx(ybJsonEx::Dictionary{{"b", "2"}, {"a", "1"}}).ToString(), "{\"b\":\"2\",\"a\":\"1\"}");
}

// Server texts as they arrive (no spaces, floats in short form) come back byte for byte.
TEST_F(ybJsonExTest, ServerTextsRoundTrip) {
    const char* texts[] = {
        // horse list
        "{\"Type\":1,\"Horse\":[{\"iHorseID\":\"10000000123\",\"stName\":\"Thunder \\\"T\\\" "
        "Bolt\",\"iSex\":1,"
        "\"iAge\":3,\"iGrow\":2,\"iSpeed\":812,\"iStamina\":640,\"fWeight\":512.5,\"iColor\":7,\"bLock\":"
        "false,"
        "\"iRace\":14,\"iWin\":3,\"stFather\":\"Nord\\u00e9\",\"Equip\":[101,0,305,0]},{\"iHorseID\":"
        "\"10000000124\",\"stName\":\"Mist\",\"iSex\":0,\"iAge\":-1,\"iGrow\":4,\"iSpeed\":0,\"iStamina\":1,"
        "\"fWeight\":480,\"iColor\":0,\"bLock\":true,\"iRace\":0,\"iWin\":0,\"stFather\":\"\",\"Equip\":[]}]"
        "}",
        // race record
        "{\"iRaceNo\":88123,\"iMapNo\":2,\"iDist\":2400,\"bRain\":true,\"fTime\":151.25,\"Host\":{"
        "\"iUserID\":"
        "4567,\"stName\":\"Ann\"},\"Runner\":[{\"iNo\":1,\"iHorseID\":\"10000000123\",\"fSpeed\":0.13,"
        "\"Pos\":[[0,1.5],[12.25,1.75]],\"iRank\":2},{\"iNo\":2,\"iHorseID\":\"10000000999\",\"fSpeed\":0.06,"
        "\"Pos\":[],\"iRank\":1}],\"Bet\":null,\"fOdds\":[1.2,3.45,12.5]}",
    };
    for (const char* t : texts) {
        ybJsonEx j = ybJsonEx::Parse(t);
        EXPECT_TRUE(j.Is_Object());
        EXPECT_EQ(j.ToString(), t);
        // console.front() is evaluated only when the check fails, that is when there is a line to
        // show; on an empty vector it would be undefined.
        EXPECT_TRUE(console.empty()) << console.front();
    }
    ybJsonEx j = ybJsonEx::Parse(texts[0]);
    // Refers to a node inside j, so it can be used only as long as j lives and its list is not
    // changed.
    ybJsonEx& h = *j.Get_Object("Horse").Item(0);
    EXPECT_EQ(h.Get_Int64("iHorseID", 0), 10000000123LL);
    // The backslashes are still in the string: the getter returns the raw text, and unescaping it
    // is left to the caller.
    EXPECT_EQ(h.Get_String("stName", ""), "Thunder \\\"T\\\" Bolt");
    EXPECT_FLOAT_EQ(h.Get_Float("fWeight", 0), 512.5f);
    EXPECT_EQ(h.Get_Object("Equip").Item(2)->n, 305);
}

}  // namespace
