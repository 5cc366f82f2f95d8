/*
 * Checks a log writer against a real file in a temporary directory that the fixture makes before
 * each test and removes afterwards. Slurp reads the file back as raw bytes, so line ends and
 * encoding are compared exactly. The tests follow a log from opening, which truncates, through its
 * two line forms to closing, and also try a path that cannot be opened.
 */
#include "core/common/ybLogFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ybLogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files.
        dir = fs::temp_directory_path() / ("yblog_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        path = dir / "zrLog.txt";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir, path;
};

TEST_F(ybLogFileTest, TruncatesAndWritesTypedAndRawLines) {
    { std::ofstream(path) << "line of an earlier run\n"; }
    ybLogFile log(path.string());
    ASSERT_TRUE(log.Is_Open());
    EXPECT_EQ(Slurp(path), "");  // opening empties the earlier run's log
    log.Print_Msg("LOG", "x");
    log.Print_Msg("trace 1 2");
    log.Print_Msg("ERROR", "caf\xC3\xA9");
    // Flushed at once: readable while the log is still open.
    std::string text = Slurp(path);
    // A typed line is the tag, the text, two spaces and a time stamp; a raw line is the text
    // alone. Both end in CRLF.
    std::regex re(
        "\\[LOG\\] x  \\[\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d\\]\r\n"
        "trace 1 2\r\n"
        "\\[ERROR\\] caf\xC3\xA9  \\[[^\\]]+\\]\r\n");
    EXPECT_TRUE(std::regex_match(text, re)) << text;
    EXPECT_EQ(text.find("\xEF\xBB\xBF"), std::string::npos);
}

TEST_F(ybLogFileTest, NothingAfterClose) {
    ybLogFile log(path.string());
    log.Print_Msg("LOG", "kept");
    log.Close();
    log.Print_Msg("LOG", "dropped");
    log.Print_Msg("dropped");
    std::string text = Slurp(path);
    EXPECT_NE(text.find("kept"), std::string::npos);
    EXPECT_EQ(text.find("dropped"), std::string::npos);
}

TEST_F(ybLogFileTest, UnwritablePathReportsError) {
    // The "missing" directory is never created, so opening the file fails.
    ybLogFile log((dir / "missing" / "zrLog.txt").string());
    EXPECT_FALSE(log.Is_Open());
    EXPECT_FALSE(log.Error().empty());
    log.Print_Msg("LOG", "x");  // no crash
}

}  // namespace
