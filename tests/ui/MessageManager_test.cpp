// Message texts and the two message boxes: lookup rules, table loads that
// fail keep the old texts, box buttons by style, callbacks after closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundSceneFixture.h"
#include "core/zrFileManager.h"
#include "platform/io/BZip2.h"
#include "ui/zrMessageManager.h"

namespace {

// A table file as delivered: bzip2 with the stream header disguised.
std::vector<uint8_t> Table_File(const std::string& json) {
    plat::BZip2 bz;
    auto out =
        bz.compress(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(json.data()), json.size()));
    // Overwrites the parts of the bzip2 header that are the same in each stream: the three leading
    // letters and the six-byte block mark at 4 to 9. Byte 3, the block size digit, can differ
    // between streams, so it has to stay readable for the header to be restored.
    for (size_t i : {0, 1, 2, 4, 5, 6, 7, 8, 9}) out[i] = 0x5a;
    return out;
}
// Works on its own copy because Restore_Header patches the vector in place. Load_Bytes is given
// this restored form, while the tests of Load_Message put the disguised form on disk.
std::vector<uint8_t> Restored(std::vector<uint8_t> v) {
    zrFileManager::Restore_Header(v);
    return v;
}

// The raw string leaves its backslashes to the JSON parser. Id 9 therefore parses to one backslash
// and an n, id 10 to a real line feed, and id 11 to two backslashes and an n.
const char* kTable = R"([
 {"id": 7, "tw": "A", "en": "first"},
 {"id": 7, "en": "second"},
 {"id": 8, "tw": "only tw"},
 {"id": 9, "en": "two\\nlines"},
 {"id": 10, "en": "real\nbreak"},
 {"id": 11, "en": "a\\\\nb"},
 {"id": "12", "en": "text id"}
])";

class MessageManagerTest : public SoundSceneFixture {
protected:
    void SetUp() override {
        SoundSceneFixture::SetUp();
        mm = om->Get_MessageManager();
        // A failed load ends the test here, before empty texts could confuse the checks in its
        // body.
        ASSERT_TRUE(mm->Load_Bytes(Restored(Table_File(kTable))));
        om->QuitHook = [this] { ++exits; };
    }
    zrMessageManager* mm = nullptr;
    int exits = 0;
};

// Text and logging are checked separately because ids 8 and 404 both give an empty string: a row
// without the language is silent, a number without a row is an error. Id 11 shows that the second
// backslash is consumed with the n while the first one stays.
TEST_F(MessageManagerTest, LookupRules) {
    struct Case {
        int id;
        const char* text;
        bool logged;
    } cases[] = {
        {7, "first", false},         // first of two rows with one id
        {8, "", false},              // row without the language key
        {9, "two\nlines", false},    // backslash-n becomes a line feed
        {10, "real\nbreak", false},  // a real line feed stays
        {11, "a\\\nb", false},
        {12, "", true},  // an id that is not an integer matches nothing
        {404, "", true},
    };
    for (const auto& c : cases) {
        errors.clear();
        EXPECT_EQ(mm->Get_Message(c.id), c.text) << c.id;
        EXPECT_EQ(Logged("Get_Message " + std::to_string(c.id) + " error"), c.logged) << c.id;
    }
    // The language is applied at lookup, so the switch needs no reload: row 7 now gives its tw
    // text.
    mm->Set_Language("tw");
    EXPECT_EQ(mm->Get_Message(7), "A");
}

// Before a table is loaded a missing text is expected, so unlike number 404 in a loaded table it
// must not be logged.
TEST_F(MessageManagerTest, NoTableGivesEmptyTextsSilently) {
    zrMessageManager fresh;
    errors.clear();
    EXPECT_EQ(fresh.Get_Message(7), "");
    EXPECT_TRUE(errors.empty());
}

TEST_F(MessageManagerTest, BadDownloadedTablesKeepTheTextsAlreadyLoaded) {
    auto good = Table_File(R"([{"id": 1, "en": "new"}])");
    // Half of a valid file still begins with the disguised header, so this case gets past the
    // header and fails in decompression.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    } cases[] = {
        {"not bzip2", std::vector<uint8_t>(40, 0x41)},
        {"truncated stream", truncated},
        {"not JSON", Table_File("{{{")},
        {"not an array", Table_File(R"({"id": 1, "en": "new"})")},
        {"too short for a header", {1, 2, 3}},
    };
    auto* fm = om->Get_FileManager();
    for (const auto& c : cases) {
        errors.clear();
        // Each case replaces the same downloaded file, so a failure is traced to its own contents.
        // Number 7 comes from the table loaded in SetUp and must still read "first" afterwards,
        // which means that a load may replace the texts only once the new table has been accepted.
        ASSERT_TRUE(fm->Write_File(c.file, 0, "zrLanguage.bytes")) << c.name;
        mm->Load_Message(false);
        EXPECT_FALSE(errors.empty()) << c.name;
        EXPECT_EQ(mm->Get_Message(7), "first") << c.name;
    }
    // A missing file is the last failing case. It has its own log text and also leaves the old
    // table in use.
    fm->Delete_File("zrLanguage.bytes");
    errors.clear();
    mm->Load_Message(false);
    EXPECT_TRUE(Logged("Load zrLanguage.bytes error"));
    EXPECT_EQ(mm->Get_Message(7), "first");

    ASSERT_TRUE(fm->Write_File(good, 0, "zrLanguage.bytes"));
    mm->Load_Message(false);
    EXPECT_EQ(mm->Get_Message(1), "new");
    EXPECT_EQ(mm->Get_Message(7), "");  // replaced whole
    fm->Delete_File("zrLanguage.bytes");
}

TEST_F(MessageManagerTest, BuiltInTableLoadsAndCarriesTheNumbersInUse) {
    zrMessageManager fresh;
    // Load_Message returns nothing to test here, so success is read from Get_Loaded.
    fresh.Load_Message(true);
    ASSERT_TRUE(fresh.Get_Loaded());
    errors.clear();
    for (int id : {19, 103, 367, 368, 1001, 1011, 1014}) EXPECT_FALSE(fresh.Get_Message(id).empty()) << id;
    // The placeholder must come through loading and lookup unchanged.
    EXPECT_NE(fresh.Get_Message(367).find("{0}"), std::string::npos);
    EXPECT_TRUE(errors.empty());
}

// Plain box: what each button runs, by style and show overload.
TEST_F(MessageManagerTest, PlainBoxButtonsByStyle) {
    struct Case {
        const char* name;
        int style;        // -1: the integer overload (style 2)
        bool exitBox;     // show with bExit
        int button;       // 20100 OK, 20101 Yes, 20102 No
        const char* run;  // what ran: "cb", "int1", "int0", "exit" or ""
    } cases[] = {
        {"OK style 0", 0, false, 20100, "cb"},     {"OK with exit", 0, true, 20100, "exit"},
        {"Yes style 1", 1, false, 20101, "cb"},    {"No style 1", 1, false, 20102, ""},
        {"Yes style 2", -1, false, 20101, "int1"}, {"No style 2", -1, false, 20102, "int0"},
        {"Yes with exit", 1, true, 20101, ""},
    };
    for (const auto& c : cases) {
        std::string ran;
        // Starts as true and is overwritten inside the callback, so the later check proves that
        // the box was already closed when the callback ran.
        bool openInCallback = true;
        exits = 0;
        // The three overloads share one box. The callbacks hold references to this pass's locals,
        // so they must run inside Answer_Message1 or not at all.
        if (c.style == -1)
            mm->Show_Message(9, [&](int32_t v) {
                ran = "int" + std::to_string(v);
                openInCallback = mm->Is_Message1();
            });
        else if (c.exitBox)
            mm->Show_Message(c.style, 9, true);
        else
            mm->Show_Message(c.style, 9, zrDelegate([&] {
                                 ran = "cb";
                                 openInCallback = mm->Is_Message1();
                             }));
        EXPECT_EQ(mm->Get_Text(), "two\nlines");
        EXPECT_TRUE(mm->Is_Message());
        EXPECT_TRUE(mm->Answer_Message1(c.button)) << c.name;
        // An exit leaves no mark in ran, so it is translated here. Style 1 with the exit flag
        // expects an empty result for Yes: the flag takes effect on OK, not on Yes.
        if (exits) ran = "exit";
        EXPECT_EQ(ran, c.run) << c.name;
        EXPECT_FALSE(mm->Is_Message()) << c.name;
        if (!ran.empty() && ran != "exit") {
            EXPECT_FALSE(openInCallback) << c.name << ": box still open";
        }
    }
    // A number that is not a button of this box is refused with false.
    EXPECT_FALSE(mm->Answer_Message1(20103));
}

// Shows the box three times without answering. The last show decides everything: its OK must run
// the second callback and neither the first callback nor the exit asked for by the first show.
TEST_F(MessageManagerTest, RefillDropsOldCallbacksAndTheExitFlag) {
    int first = 0, second = 0;
    mm->Show_Message(0, 9, true);
    mm->Show_Message(1, 9, zrDelegate([&] { ++first; }));
    mm->Show_Message(0, "ready", zrDelegate([&] { ++second; }));
    EXPECT_EQ(mm->Get_Text(), "ready");
    EXPECT_EQ(mm->Get_Style1(), 0);
    mm->Answer_Message1(20100);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(exits, 0);
    // An integer callback does not survive a later plain show either.
    int ints = 0;
    mm->Show_Message(9, [&](int32_t) { ++ints; });
    // Yes on an integer box would pass 1 to its callback. After this show the same button must
    // find nothing to run, and an empty delegate must be accepted.
    mm->Show_Message(1, 9, zrDelegate(nullptr));
    mm->Answer_Message1(20101);
    EXPECT_EQ(ints, 0);
}

// The click has to close the box before it runs the callback. Closing afterwards would hide the
// box "two" that the callback has just opened, and the second click would then have nothing to
// answer.
TEST_F(MessageManagerTest, CallbackMayOpenTheNextBox) {
    int second = 0;
    mm->Show_Message(0, "one",
                     zrDelegate([&] { mm->Show_Message(0, "two", zrDelegate([&] { ++second; })); }));
    mm->Click_OK();
    EXPECT_TRUE(mm->Is_Message1());
    EXPECT_EQ(mm->Get_Text(), "two");
    mm->Click_OK();
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(mm->Is_Message());
}

// The two boxes can be open together, so each needs its own text. Get_BoxText takes true for the
// advisor box and false for the plain one.
TEST_F(MessageManagerTest, EachBoxKeepsItsOwnText) {
    mm->Show_MessageEx(0, "advisor");
    mm->Show_Message(0, "plain", zrDelegate(nullptr));
    EXPECT_TRUE(mm->Is_Message1() && mm->Is_Message2());
    EXPECT_EQ(mm->Get_BoxText(true), "advisor");
    EXPECT_EQ(mm->Get_BoxText(false), "plain");
    EXPECT_EQ(mm->Get_Text(), "plain") << "the box shown last";
}

TEST_F(MessageManagerTest, AdvisorBoxButtons) {
    struct Case {
        int style, button;
        bool runs;
    } cases[] = {{0, 20300, true}, {1, 20301, true}, {1, 20302, false}, {2, 20300, true}};
    for (const auto& c : cases) {
        int ran = 0;
        // Adds 1 when the box is already closed and 100 when it is still open, so one comparison
        // with 1 checks both that the callback ran once and that closing came first.
        mm->Show_MessageEx(c.style, 9, [&] { ran += mm->Is_Message2() ? 100 : 1; });
        EXPECT_TRUE(mm->Answer_Message2(c.button));
        EXPECT_EQ(ran, c.runs ? 1 : 0) << c.style << " " << c.button;
    }
    mm->Show_MessageEx(0, "plain");
    EXPECT_TRUE(mm->Answer_Message2(20300));
    // 20100 is the OK button of the plain box, and the advisor box must not accept it.
    EXPECT_FALSE(mm->Answer_Message2(20100));
}

TEST_F(MessageManagerTest, WaitBoxCountsAsShowing) {
    mm->Show_Wait(9);
    EXPECT_TRUE(mm->Is_Message());
    EXPECT_EQ(mm->Get_WaitText(), "two\nlines");
    mm->Close_Wait();
    EXPECT_FALSE(mm->Is_Message());
}

// The wait box has to remember its message number, not just the text found when it opened. Here 9
// gives an empty text at first and is looked up again when the table loads.
TEST_F(MessageManagerTest, WaitBoxOpenedBeforeTheTextsGetsItsTextWhenTheyLoad) {
    zrMessageManager early;  // no table yet, as at launch
    early.Show_Wait(9);
    EXPECT_EQ(early.Get_WaitText(), "");
    ASSERT_TRUE(early.Load_Bytes(Restored(Table_File(kTable))));
    EXPECT_EQ(early.Get_WaitText(), "two\nlines");
    early.Close_Wait();
    // A load refreshes an open wait box but must not reopen one that was closed.
    ASSERT_TRUE(early.Load_Bytes(Restored(Table_File(kTable))));
    EXPECT_FALSE(early.Is_Wait());
}

}  // namespace
