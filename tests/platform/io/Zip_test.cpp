/*
 * Builds small archives with libzip and unpacks them through plat::extractZip to pin down its
 * result: the names written and skipped, the byte count and the error text. makeZip lets a test
 * choose raw entry names and symbolic links that an ordinary zip tool would tidy up. Each test
 * works in its own TempDir, with the archive beside the output folder, so a file that escapes the
 * output shows up next to it.
 */
#include "platform/io/Zip.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <set>

#include "platform/io/Files.h"
#include "tests/platform/io/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct Entry {
    // Stored as given, including "..", backslashes or a leading slash.
    std::string name;
    // File content, or the link's target path when symlink is set.
    std::string data;
    bool symlink = false;
};

// Writes an archive with exactly these entry names (no clean-up of the names).
void makeZip(const fs::path& path, const std::vector<Entry>& entries) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (const auto& e : entries) {
        // The last argument 0 leaves the buffer with the caller. libzip reads it only in
        // zip_close, so entries must stay alive until then.
        zip_source_t* src = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
        zip_int64_t i = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0) << e.name;
        // Unix file modes sit in the upper 16 bits of the external attributes, hence the shift by
        // 16.
        if (e.symlink)
            zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    ASSERT_EQ(zip_close(z), 0);
}

}  // namespace

TEST(Zip, ExtractsFilesIntoFolders) {
    plat_test::TempDir dir;
    makeZip(dir.path() / "t.zip", {{"Texture/Jockey/jockey_m.png", "png"}, {"Texture/", ""}, {"a.txt", "A"}});
    auto r = plat::extractZip(dir.path() / "t.zip", dir.path() / "docs");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.written, (std::vector<std::string>{"Texture/Jockey/jockey_m.png", "a.txt"}));
    // "png" plus "A" is 3 + 1 = 4 bytes; the folder entry adds nothing and is not listed as
    // written.
    EXPECT_EQ(r.bytes, 4u);
    plat::Files docs(dir.path() / "docs");
    EXPECT_EQ(docs.readText("Texture/Jockey/jockey_m.png").value(), "png");
    EXPECT_EQ(docs.readText("a.txt").value(), "A");
}

TEST(Zip, UnsafeEntriesWriteNothingOutside) {
    struct Case {
        Entry bad;
    } cases[] = {
        {{"../outside.txt", "x"}},  {{"sub/../../outside.txt", "x"}},   {{"/tmp/zr_abs_outside.txt", "x"}},
        {{"..\\outside.txt", "x"}}, {{"link", "../outside.txt", true}},
    };
    for (const auto& c : cases) {
        plat_test::TempDir dir;
        fs::create_directories(dir.path() / "out");
        // The good entry comes second, which proves that extraction goes on after a skipped one.
        makeZip(dir.path() / "t.zip", {c.bad, {"ok.txt", "fine"}});
        auto r = plat::extractZip(dir.path() / "t.zip", dir.path() / "out");
        EXPECT_TRUE(r.ok) << c.bad.name << ": " << r.error;
        EXPECT_EQ(r.skipped, std::vector<std::string>{c.bad.name});
        EXPECT_EQ(r.written, std::vector<std::string>{"ok.txt"});
        EXPECT_FALSE(fs::exists(dir.path() / "outside.txt")) << c.bad.name;
        EXPECT_FALSE(fs::exists("/tmp/zr_abs_outside.txt"));
        EXPECT_FALSE(fs::is_symlink(dir.path() / "out" / "link"));

        // With failOnUnsafe the same archive is refused as a whole instead of having its bad entry
        // skipped.
        auto strict = plat::extractZip(dir.path() / "t.zip", dir.path() / "out2", {.failOnUnsafe = true});
        EXPECT_FALSE(strict.ok);
        EXPECT_NE(strict.error.find("unsafe"), std::string::npos);
    }
}

TEST(Zip, SizeCapAndDamagedArchives) {
    plat_test::TempDir dir;
    // 8 MiB of zeros deflate to under 100000 bytes, so the cap of 1 MiB has to be checked against
    // unpacked bytes, not the archive's size.
    makeZip(dir.path() / "bomb.zip", {{"small.txt", "abc"}, {"zeros.bin", std::string(8 << 20, '\0')}});
    ASSERT_LT(fs::file_size(dir.path() / "bomb.zip"), 100000u);
    auto r = plat::extractZip(dir.path() / "bomb.zip", dir.path() / "out", {.maxTotalBytes = 1 << 20});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("more than"), std::string::npos) << r.error;
    // The refused entry left nothing, not even its temporary; the earlier one stays.
    auto names = [](const fs::path& folder) {
        std::set<std::string> s;
        for (auto& e : fs::recursive_directory_iterator(folder)) s.insert(e.path().filename().string());
        return s;
    };
    EXPECT_EQ(names(dir.path() / "out"), (std::set<std::string>{"small.txt"}));
    // The walk is recursive and keeps bare file names, so small.txt inside out appears here too.
    EXPECT_EQ(names(dir.path()), (std::set<std::string>{"bomb.zip", "out", "small.txt"}));

    ASSERT_TRUE(plat::Files::writeAtomic(dir.path() / "junk.zip", std::vector<uint8_t>(100, 7)));
    struct Case {
        fs::path archive;
    } cases[] = {{dir.path() / "junk.zip"}, {dir.path() / "missing.zip"}};
    for (const auto& c : cases) {
        auto bad = plat::extractZip(c.archive, dir.path() / "out");
        EXPECT_FALSE(bad.ok) << c.archive;
        EXPECT_FALSE(bad.error.empty()) << c.archive;
    }
}
