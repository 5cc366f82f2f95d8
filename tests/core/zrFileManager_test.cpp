/*
 * Checks file access under the document folder: text files, byte files, pictures, and bzip2 tables
 * whose first bytes are stored altered. The fixture builds a file manager on a temporary folder of
 * its own, and the tests write through it or straight to disk, then compare bytes, results and
 * logged errors. Tables pass through several stages, from reading and header repair to
 * decompression and JSON parsing, and a failure at any tested stage gives an empty result and one
 * error line. Failed writes must leave the former file intact.
 */
#include "core/zrFileManager.h"

#include <bzlib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/zrObjectManager.h"
#include "tests/core/FileManagerSizeLimit.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Put(const fs::path& p, const std::string& s) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // next call reads them.
    std::ofstream(p, std::ios::binary) << s;
}

std::vector<uint8_t> Compress(const std::string& text, int blockSize) {
    // bzip2 asks for an output buffer one percent larger than the input plus 600 bytes, since data
    // that does not compress grows a little.
    std::vector<char> out(text.size() + text.size() / 100 + 700);
    // In and out parameter: the buffer's capacity going in, the compressed length coming back.
    unsigned int n = static_cast<unsigned int>(out.size());
    EXPECT_EQ(BZ2_bzBuffToBuffCompress(out.data(), &n, const_cast<char*>(text.data()),
                                       static_cast<unsigned int>(text.size()), blockSize, 0, 0),
              BZ_OK);
    return std::vector<uint8_t>(out.begin(), out.begin() + n);
}

std::string Decompress(const std::vector<uint8_t>& data, int* pErr) {
    // Room for 1 MiB of output; a longer text would come back as an error in pErr and an empty
    // string.
    std::vector<char> out(1 << 20);
    unsigned int n = static_cast<unsigned int>(out.size());
    *pErr = BZ2_bzBuffToBuffDecompress(out.data(), &n,
                                       const_cast<char*>(reinterpret_cast<const char*>(data.data())),
                                       static_cast<unsigned int>(data.size()), 0, 0);
    return std::string(out.data(), *pErr == BZ_OK ? n : 0);
}

class FileManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs in parallel processes out of each other's files.
        root = fs::temp_directory_path() / ("zrfm_" + std::to_string(::getpid()));
        fs::create_directories(root / "app/files");
        fs::create_directories(root / "res");
        // On Android the document folder is the parent of the given path, so files land in
        // root/app, which is where Doc points.
        fm = std::make_unique<zrFileManager>(zrFileManager::Platform::ANDROID, (root / "app/files").string(),
                                             "", (root / "res").string());
        zrObjectManager::Tap.Line = [this](const char* type, const std::string& s) {
            if (std::string(type) == "ERROR") errors.push_back(s);
        };
    }
    void TearDown() override {
        zrObjectManager::Tap = {};
        fs::remove_all(root);
    }
    fs::path Doc(const std::string& name) const { return root / "app" / name; }

    fs::path root;
    std::unique_ptr<zrFileManager> fm;
    std::vector<std::string> errors;
};

TEST(FileManagerFolder, DocumentFolderByPlatform) {
    struct Case {
        zrFileManager::Platform platform;
        const char* persistent;
        const char* data;
        const char* folder;
        const char* full;
    };
    // Android takes the parent of the persistent path, iOS takes that path itself, and other
    // platforms take the parent of the data path. The ignored paths are filled in to show that
    // they have no influence.
    const Case cases[] = {
        {zrFileManager::Platform::ANDROID, "/data/data/com.x/files", "/ignored/data", "/data/data/com.x",
         "/data/data/com.x/zrProfile.txt"},
        {zrFileManager::Platform::IOS, "/var/app/Documents", "/ignored", "/var/app/Documents",
         "/var/app/Documents/zrProfile.txt"},
        {zrFileManager::Platform::OTHER, "/ignored/persist", "/home/u/game/Data", "/home/u/game",
         "/home/u/game/zrProfile.txt"},
    };
    for (const auto& c : cases) {
        zrFileManager fm(c.platform, c.persistent, c.data);
        EXPECT_EQ(fm.Get_Path(), c.folder);
        EXPECT_EQ(fm.Get_DocumentPath("zrProfile.txt"), c.full);
    }
    zrFileManager fm(zrFileManager::Platform::ANDROID, "/a/files");
    EXPECT_EQ(fm.Get_DocumentPath("Texture/Icon/horse_7.png"), "/a/Texture/Icon/horse_7.png");
}

TEST_F(FileManagerTest, HeaderRestoreMakesJunkHeadedTableDecompress) {
    std::string json = "[{\"id\":1,\"name\":\"Saddle\"},{\"id\":2,\"name\":\"Whip\"}]";
    // The fourth byte of a bzip2 stream is the digit of its block size, so both ends of the range
    // are tried. Since it varies between streams, the repair cannot know it and has to keep what
    // is stored.
    for (int block : {1, 9}) {
        auto stream = Compress(json, block);
        ASSERT_EQ(stream[3], '0' + block);
        std::vector<uint8_t> stored = stream;
        // The entry at index 3 is a placeholder that the loop below skips.
        const uint8_t junk[10] = {0xDE, 0xAD, 0xBE, 0, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
        for (int i = 0; i < 10; ++i)
            if (i != 3) stored[i] = junk[i];
        // A length of 0 writes the whole buffer.
        fm->Write_File(stored, 0, "zrItemInfo.bytes");

        auto loaded = fm->Load_BZip2("zrItemInfo.bytes");
        ASSERT_TRUE(loaded);
        EXPECT_EQ(*loaded, stream);  // bytes 0-2, 4-9 restored; 3 and 10.. as stored
        int err = 0;
        EXPECT_EQ(Decompress(*loaded, &err), json);
        EXPECT_EQ(err, BZ_OK);
    }
    // Byte 3 is never rewritten, whatever it holds.
    std::vector<uint8_t> odd(12, 0x77);
    // Twelve bytes show both limits of the repair: index 3 keeps its value, and so do indexes 10
    // and 11 behind the header.
    EXPECT_TRUE(zrFileManager::Restore_Header(odd));
    EXPECT_EQ(odd,
              (std::vector<uint8_t>{0x42, 0x5A, 0x68, 0x77, 0x31, 0x41, 0x59, 0x26, 0x53, 0x59, 0x77, 0x77}));
}

TEST_F(FileManagerTest, ShortOrMissingTableIsRefused) {
    // The repair writes up to index 9 and so needs ten bytes; nine is the longest length that must
    // be refused.
    for (size_t len : {0u, 3u, 9u}) {
        errors.clear();
        Put(Doc("zrJockey.bytes"), std::string(len, 'x'));
        EXPECT_FALSE(fm->Load_BZip2("zrJockey.bytes")) << len;
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("zrJockey.bytes"), std::string::npos);
    }
    errors.clear();
    EXPECT_FALSE(fm->Load_BZip2("zrNone.bytes"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Load " + Doc("zrNone.bytes").string() + " error");
}

TEST_F(FileManagerTest, ResourcesGetTheSameRestore) {
    auto stream = Compress("[1,2,3]", 9);
    std::vector<uint8_t> stored = stream;
    // Damages only some of the repaired positions, including the first and the last of them.
    stored[0] = stored[1] = stored[9] = 0;
    std::ofstream(root / "res/zrLanguage.bytes", std::ios::binary)
        .write(reinterpret_cast<const char*>(stored.data()), static_cast<std::streamsize>(stored.size()));
    // The name is given without the .bytes ending that the file on disk has.
    auto loaded = fm->Load_Resources("zrLanguage");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, stream);
    EXPECT_FALSE(fm->Load_Resources("Missing"));
    EXPECT_FALSE(fm->Load_Resources("../app/zrLanguage"));
    ASSERT_EQ(errors.size(), 2u);
    // Resource errors carry the name as passed in, not a full path as for document tables.
    EXPECT_EQ(errors[0], "Load Missing error");
}

TEST_F(FileManagerTest, TextFilesFirstLineOnly) {
    EXPECT_FALSE(fm->Read_File("zrProfile.txt"));
    EXPECT_TRUE(errors.empty());  // a missing text file is silent
    EXPECT_TRUE(fm->Write_File(std::string("{\"a\":1}"), "zrProfile.txt"));
    // Writing adds a line end, and reading strips it again, so a single-line text survives the
    // round trip.
    EXPECT_EQ(Slurp(Doc("zrProfile.txt")), "{\"a\":1}\n");
    EXPECT_EQ(fm->Read_File("zrProfile.txt"), "{\"a\":1}");
    Put(Doc("multi.txt"), "first\r\nsecond\nthird");
    // Both characters of a Windows line end are removed, and later lines are ignored.
    EXPECT_EQ(fm->Read_File("multi.txt"), "first");
    Put(Doc("empty.txt"), "");
    EXPECT_FALSE(fm->Read_File("empty.txt"));
    // Text writes do not make folders; the failure is reported, not thrown.
    EXPECT_FALSE(fm->Write_File(std::string("x"), "nofolder/a.txt"));
    // The failed write is the only entry, so reading the empty file was as silent as reading the
    // missing one.
    EXPECT_EQ(errors.size(), 1u);
    // The last argument makes the name count as a full path, outside the document folder.
    EXPECT_TRUE(fm->Write_File(std::string("x"), (root / "abs.txt").string(), true));
    EXPECT_EQ(Slurp(root / "abs.txt"), "x\n");
}

TEST_F(FileManagerTest, ByteFilesLengthAndFolders) {
    std::vector<uint8_t> data = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(fm->Write_File(data, 0, "whole.bin"));
    EXPECT_EQ(fm->Load_ByteFile("whole.bin"), data);
    // A length of 5 stores only the first five of the eight bytes. Unlike text writes, byte writes
    // create the folders they need.
    ASSERT_TRUE(fm->Write_File(data, 5, "Texture/Icon/horse_3.png"));
    EXPECT_TRUE(fs::is_directory(Doc("Texture/Icon")));
    EXPECT_EQ(fm->Load_ByteFile("Texture/Icon/horse_3.png"), (std::vector<uint8_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(fm->Check_File("Texture/Icon/horse_3.png"));
    fm->Delete_File("Texture/Icon/horse_3.png");
    fm->Delete_File("Texture/Icon/horse_3.png");  // missing: no error
    EXPECT_FALSE(fm->Check_File("Texture/Icon/horse_3.png"));
    EXPECT_FALSE(fm->Check_File("Texture"));  // a folder is no file
    EXPECT_TRUE(errors.empty());
    // A missing byte file is logged, in contrast to a missing text file.
    EXPECT_FALSE(fm->Load_ByteFile("gone.bin"));
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(FileManagerTest, TexturesFromDocuments) {
    plat::Texture pic(3, 2);
    ASSERT_TRUE(fm->Write_File(pic.EncodeToPNG(), 0, "Texture/Icon/horse_9.png"));
    auto tex = fm->Load_Texture2D("Texture/Icon/horse_9.png", 128, 128, plat::TextureFormat::ARGB32);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 3);  // the picture sets the size
    EXPECT_EQ(tex->height(), 2);
    EXPECT_EQ(tex->format(), plat::TextureFormat::ARGB32);
    EXPECT_FALSE(tex->hasMipmaps());
    Put(Doc("junk.png"), "not a picture");
    auto junk = fm->Load_Texture2D("junk.png", 4, 4, plat::TextureFormat::RGBA32);
    // Bytes that do not decode still give a texture, in the requested 4 by 4 size and without an
    // error line. Only a missing file gives none.
    ASSERT_TRUE(junk);
    EXPECT_EQ(junk->width(), 4);
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(fm->Load_Texture2D("none.png", 4, 4, plat::TextureFormat::RGBA32));
    EXPECT_EQ(errors, std::vector<std::string>{"Load " + Doc("none.png").string() + " error"});
}

TEST_F(FileManagerTest, WriteCutShortKeepsOldFile) {
    ASSERT_TRUE(fm->Write_File(std::string("old content"), "keep.txt"));
    {
        // Storage full after 16 bytes: the write of the new text stops half-way.
        zrtest::FileSizeLimit limit(16);
        // 64 characters cannot fit into 16 bytes, so the save fails part-way. The inner block ends
        // the limit before the checks below.
        EXPECT_FALSE(fm->Write_File(std::string(64, 'n'), "keep.txt"));
    }
    EXPECT_EQ(fm->Read_File("keep.txt"), "old content");
    ASSERT_EQ(errors.size(), 1u);
    // The failed write must also clean up: no temporary file may stay in the folder.
    for (auto& e : fs::directory_iterator(root / "app"))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

}  // namespace

namespace {

// Each bad row fails at a different point. The object is valid JSON but no array, and the UTF-8
// row holds bytes that can never occur in such text.
TEST_F(FileManagerTest, TableIsOneJsonArrayOfUtf8Text) {
    struct Case {
        const char* name;
        std::string stored;  // file bytes
        bool ok;
        const char* error;  // part of the one error line
    } cases[] = {
        {"array", std::string(), true, ""},
        {"object", "{\"id\":1}", false, "no array"},
        {"invalid UTF-8", "[\"\xff\xfe\"]", false, "zrTable.bytes"},
        {"not JSON", "[{\"id\":", false, "zrTable.bytes"},
        {"not bzip2", "", false, "zrTable.bytes"},
    };
    for (const auto& c : cases) {
        errors.clear();
        std::vector<uint8_t> bytes;
        if (std::string(c.name) == "not bzip2") {
            // Forty bytes are enough to pass the length check and get a repaired header, so this
            // row fails in decompression.
            bytes.assign(40, 'x');
        } else {
            // The array row leaves its stored text empty and gets its two-element table here.
            bytes = Compress(std::string(c.name) == "array" ? "[{\"id\":1},{\"id\":2}]" : c.stored, 9);
        }
        fm->Write_File(bytes, 0, "zrTable.bytes");
        auto t = fm->Load_Table("zrTable.bytes");
        EXPECT_EQ(t.has_value(), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(t->size(), 2u);
            EXPECT_TRUE(errors.empty()) << c.name;
        } else {
            // One line per failure: the stages must not each report the same problem.
            ASSERT_EQ(errors.size(), 1u) << c.name;
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << c.name << ": " << errors[0];
        }
    }
}

}  // namespace
