/*
 * Checks name filtering, whole-file reads and writes under a root folder, and replacing a file
 * atomically. Each test that touches the disk works in its own TempDir and counts the folder's
 * entries where a leftover temporary file would show.
 */
#include "platform/io/Files.h"

#include <gtest/gtest.h>

#include "tests/platform/io/TempDir.h"

namespace fs = std::filesystem;

// Names are judged as text. A single dot part is accepted, but a double dot part is refused even
// in a/.., which would not leave the root. Backslashes, a drive prefix, a leading slash and the
// empty name are refused too.
TEST(Files, SafeNames) {
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {
        {"zrProfile.txt", true},
        {"Texture/Icon/horse_1.png", true},
        {"a/./b", true},
        {"..", false},
        {"../outside.txt", false},
        {"a/../../b", false},
        {"a/..", false},
        {"/etc/passwd", false},
        {"a\\..\\b", false},
        {"C:evil", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::Files::isSafeName(c.name), c.safe) << c.name;
}

TEST(Files, WriteCreatesFoldersAndReadsBack) {
    plat_test::TempDir dir;
    plat::Files files(dir.path());
    std::string err;
    ASSERT_TRUE(files.writeText("Texture/Icon/horse_1.png", "abc", &err)) << err;
    EXPECT_TRUE(files.exists("Texture/Icon/horse_1.png"));
    EXPECT_EQ(files.readText("Texture/Icon/horse_1.png").value(), "abc");
    // Overwrite replaces the whole content and leaves no temporary file behind.
    ASSERT_TRUE(files.writeText("Texture/Icon/horse_1.png", "x"));
    EXPECT_EQ(files.readText("Texture/Icon/horse_1.png").value(), "x");
    int entries = 0;
    for (auto& e : fs::directory_iterator(dir.path() / "Texture/Icon")) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST(Files, MissingAndUnsafe) {
    plat_test::TempDir dir;
    plat::Files files(dir.path() / "docs");
    std::string err;
    EXPECT_FALSE(files.readBytes("none.bin", &err).has_value());
    EXPECT_FALSE(err.empty());
    // Removing a file that is not there counts as success.
    EXPECT_TRUE(files.remove("none.bin"));
    EXPECT_FALSE(files.writeText("../outside.txt", "x", &err));
    // Looks beside the root, where the refused name would have landed.
    EXPECT_FALSE(fs::exists(dir.path() / "outside.txt"));
    EXPECT_FALSE(files.exists("../docs"));
}

TEST(Files, FailedWriteKeepsOldContent) {
    plat_test::TempDir dir;
    plat::Files files(dir.path());
    ASSERT_TRUE(files.writeText("keep.txt", "old"));
    // A folder in the way of the target: the rename fails, the temporary is cleaned up.
    fs::create_directories(dir.path() / "blocked.txt" / "inner");
    std::string err;
    EXPECT_FALSE(files.writeText("blocked.txt", "new", &err));
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(files.readText("keep.txt").value(), "old");
    int entries = 0;
    for (auto& e : fs::directory_iterator(dir.path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 2);  // keep.txt and blocked.txt only
}

TEST(Files, AtomicFileInPieces) {
    plat_test::TempDir dir;
    const fs::path target = dir.path() / "sub" / "t.bin";
    // The folder sub does not exist yet, so this write also has to create it.
    ASSERT_TRUE(plat::Files::writeAtomic(target, std::vector<uint8_t>{9}));
    const std::vector<uint8_t> a{1, 2}, b{3};
    {
        // Destroyed uncommitted: the old file stays and no temporary is left.
        plat::AtomicFile f;
        ASSERT_TRUE(f.open(target));
        ASSERT_TRUE(f.append(a));
    }
    EXPECT_EQ(plat::Files::readAll(target).value(), std::vector<uint8_t>{9});
    plat::AtomicFile f;
    ASSERT_TRUE(f.open(target));
    ASSERT_TRUE(f.append(a));
    ASSERT_TRUE(f.append(b));
    EXPECT_EQ(f.size(), 3u);
    // Appended pieces stay out of the target until commit: it still holds the single byte 9,
    // although 3 bytes have been appended.
    EXPECT_EQ(plat::Files::readAll(target).value(), std::vector<uint8_t>{9});
    ASSERT_TRUE(f.commit());
    EXPECT_EQ(plat::Files::readAll(target).value(), (std::vector<uint8_t>{1, 2, 3}));
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(target.parent_path())) ++entries;
    // After the commit only t.bin is left in the folder.
    EXPECT_EQ(entries, 1);
}
