// The course catalogue from its data table: defaults, duplicates, empty and
// missing tables, and lookups.
#include "race/zrPathList.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/zrFileManager.h"
#include "tests/support/ErrorLines.h"
#include "tools/content/ContentGen.h"

namespace {

// Feeds the course catalogue from table files in a temporary folder or straight from JSON text,
// then checks the records, the return value and the error lines. A stored table goes through
// Make_Table, Put and Load_PathInfo, while Load_Text skips the file. Loading empties the catalogue
// first, so the failure tests load one good row beforehand to make a count of 0 meaningful. Error
// lines are captured only while an ErrorLines object lives, so where it is created decides which
// loads it covers.
struct Docs {
    // Must stay ahead of files, whose initialiser reads it; members are built in declaration
    // order. The process id keeps parallel runs out of each other's folder.
    std::string root;
    zrFileManager files;
    Docs()
        : root(::testing::TempDir() + "pathlist_" + std::to_string(::getpid())),
          files(zrFileManager::Platform::ANDROID, root + "/files") {
        std::filesystem::create_directories(root);
    }
    ~Docs() { std::filesystem::remove_all(root); }
    void Put(const std::vector<uint8_t>& bytes) {
        // A failed ASSERT returns from Put only, so the calling test carries on and fails again at
        // its own load.
        ASSERT_TRUE(files.Write_File(bytes, 0, zrPathList::FILE_NAME));
    }
};

// The values all differ, so two fields read from each other's keys would show up in the checks.
const zrcontent::Json kFull = {{"map_no", 2},
                               {"way_no", 4},
                               {"dist", 1600},
                               {"next_x", 0.5},
                               {"next_y", 1.25},
                               {"boid_dir", -0.1},
                               {"s_x", 10},
                               {"s_y", 20},
                               {"s_z", 30},
                               {"f_x", 40},
                               {"f_y", 50},
                               {"f_z", 60},
                               {"g_r", 90},
                               {"g_x", 70},
                               {"g_y", 80},
                               {"g_z", 1.5},
                               {"path_name", "Path2_4"},
                               {"vi_s", 12.5},
                               {"vi_name", "View2_4"}};

TEST(zrPathList, TableWithADisguisedHeader) {
    Docs d;
    zrcontent::Json rows = zrcontent::Json::array();
    rows.push_back(kFull);
    rows.push_back({{"map_no", 1}, {"way_no", 5}, {"dist", 1200}});
    rows.push_back({{"map_no", 2}, {"way_no", 4}, {"dist", 2400}});  // a duplicate: the first wins
    const auto bytes = zrcontent::Make_Table(rows);
    // Checks the fixture itself: with a plain header the load could pass without touching the
    // disguise.
    ASSERT_NE(bytes[0], 'B') << "the stored header is disguised";
    d.Put(bytes);
    zr::test::ErrorLines errors;
    zrPathList list;
    ASSERT_TRUE(list.Load_PathInfo(&d.files));
    EXPECT_EQ(list.Get_Count(), 3u) << "duplicates stay";
    // Rows one and three share this key; 1600 rather than 2400 shows that the earlier row is
    // found.
    auto p = list.Get_PathInfo(2, 4);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->iTotalDistance, 1600);
    EXPECT_EQ(p->fStartNextX, 0.5f);
    EXPECT_EQ(p->fStartNextY, 1.25f);
    // The JSON number is a double; narrowed to float it equals -0.1f exactly.
    EXPECT_EQ(p->fStartBoidDir, -0.1f);
    EXPECT_EQ(p->StartPos, (std::array<float, 3>{10, 20, 30}));
    EXPECT_EQ(p->FinishPos, (std::array<float, 3>{40, 50, 60}));
    EXPECT_EQ(p->fGateRotation, 90);
    EXPECT_EQ(p->GatePos, (std::array<float, 3>{70, 80, 1.5f}));
    EXPECT_EQ(p->stPathName, "Path2_4");
    EXPECT_EQ(p->fViewSt, 12.5f);
    EXPECT_EQ(p->stViewName, "View2_4");
    auto q = list.Get_PathInfo(1, 5);
    ASSERT_TRUE(q);
    // An absent next_y reads as -1, while next_x and the positions fall back to 0.
    EXPECT_EQ(q->fStartNextY, -1) << "missing next_y";
    EXPECT_EQ(q->fStartNextX, 0);
    EXPECT_EQ(q->StartPos, (std::array<float, 3>{0, 0, 0}));
    EXPECT_TRUE(q->stPathName.empty());
    // Map 1 and way 4 both occur, but in different rows; the two keys must match in one record.
    EXPECT_FALSE(list.Get_PathInfo(1, 4));
    EXPECT_FALSE(list.Get_PathInfo(0, 0));
    EXPECT_TRUE(errors.lines.empty()) << "lookups write no log";

    // A reload replaces the catalogue; records held keep living.
    d.Put(zrcontent::Make_Table(zrcontent::Json::array()));
    // False here means that no course was loaded, not that reading failed; only the log tells the
    // two apart.
    EXPECT_FALSE(list.Load_PathInfo(&d.files));
    EXPECT_EQ(list.Get_Count(), 0u);
    EXPECT_EQ(p->iTotalDistance, 1600);
    EXPECT_TRUE(errors.lines.empty()) << "an empty array is no error";
}

TEST(zrPathList, FailuresAndTheirLines) {
    const struct {
        const char* name;
        std::string text;
        // Independent of the lines: an empty array is false without a line, an out-of-range number
        // true with one.
        bool ok;
        size_t count;
        std::vector<std::string> lines;
    } cases[] = {
        {"empty array", "[]", false, 0, {}},
        {"no array", "{\"map_no\":1}", false, 0, {}},
        {"not JSON", "[{\"map_no\":1", false, 0, {"Load zrPathInfo.bytes error"}},
        {"not UTF-8", "[{\"path_name\":\"\xff\"}]", false, 0, {"Load zrPathInfo.bytes error"}},
        {"non-object rows read as defaults", "[1,{\"map_no\":3}]", true, 2, {}},
        {"numbers out of range read as absent", "[{\"map_no\":1,\"next_y\":1e300}]", true, 1, {"\"next_y\""}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        zrPathList list;
        // Loaded before the capture starts, so the lines counted below come from the case's own
        // text.
        ASSERT_TRUE(list.Load_Text("[{\"map_no\":9}]"));
        zr::test::ErrorLines errors;
        EXPECT_EQ(list.Load_Text(c.text), c.ok);
        EXPECT_EQ(list.Get_Count(), c.count) << "emptied first";
        // Stops the test on a mismatch, since the loop below indexes both lists by the expected
        // size.
        ASSERT_EQ(errors.lines.size(), c.lines.size());
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_NE(errors.lines[i].find(c.lines[i]), std::string::npos) << errors.lines[i];
    }
    zrPathList list;
    ASSERT_TRUE(list.Load_Text("[{\"map_no\":1,\"next_y\":1e300}]"));
    // 1e300 does not fit a float, whose largest value is about 3.4e38, so the field takes its
    // absent value.
    EXPECT_EQ(list.Get_List()[0]->fStartNextY, -1);
}

TEST(zrPathList, MissingOrDamagedFile) {
    Docs d;
    zrPathList list;
    ASSERT_TRUE(list.Load_Text("[{\"map_no\":9}]"));
    {
        // The block ends this capture before the second one starts, so the lines of the two
        // failures are not mixed.
        zr::test::ErrorLines errors;
        EXPECT_FALSE(list.Load_PathInfo(&d.files));
        EXPECT_EQ(list.Get_Count(), 0u);
        // A missing file gives two lines in this order, the second being the same one that
        // unparsable text gives.
        ASSERT_EQ(errors.lines.size(), 2u);
        EXPECT_NE(errors.lines[0].find("zrPathInfo.bytes error"), std::string::npos) << errors.lines[0];
        EXPECT_EQ(errors.lines[1], "Load zrPathInfo.bytes error");
    }
    // Halving the bytes leaves the start of a real table in place, so this load fails on data that
    // ends early and not on a missing file.
    auto bytes = zrcontent::Make_Table(zrcontent::Json::array({kFull, kFull}));
    bytes.resize(bytes.size() / 2);  // a cut stream
    d.Put(bytes);
    zr::test::ErrorLines errors;
    EXPECT_FALSE(list.Load_PathInfo(&d.files));
    EXPECT_GE(errors.lines.size(), 1u) << "the decompressor's message";
}

}  // namespace
