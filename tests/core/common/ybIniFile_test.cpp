/*
 * Runs ini text through ybIniFile: parsing, lookup with defaults, changing, saving and loading
 * again. Names are matched without regard to case but keep the spelling they were first given. A
 * lookup that finds no usable value returns the caller's default, and file errors are reported
 * through the log.
 */
#include "core/common/ybIniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/engine/Log.h"

namespace fs = std::filesystem;

namespace {

TEST(ybIniFile, LoadLookupAndSave) {
    ybIniFile ini;
    // Covers the odd lines: a key before the first section belongs to the section "", blanks
    // around '=' stay part of key and value, and "[Open" without its closing bracket is a key of
    // [Main] with an empty value.
    ini.Load_Data("a = b\n; comment\n\n   \n[Main]\nX=1\n[Open\nf=2.5\nX=3\n");
    EXPECT_EQ(ini.Get_Key(""), (std::vector<std::string>{"a "}));
    EXPECT_EQ(ini.Read_String("", "a ", "?"), " b");
    EXPECT_EQ(ini.Read_String("main", "x", "?"), "3");  // case-insensitive; the later value wins
    EXPECT_EQ(ini.Get_Key("MAIN"), (std::vector<std::string>{"X", "[Open", "f"}));
    EXPECT_EQ(ini.Read_String("Main", "[Open", "?"), "");
    EXPECT_EQ(ini.Read_Integer("Main", "X", -1), 3);
    EXPECT_FLOAT_EQ(ini.Read_Float("Main", "f", 0), 2.5f);
    // "2.5" is not a whole number, so the default comes back, not 2.
    EXPECT_EQ(ini.Read_Integer("Main", "f", -1), -1);
    EXPECT_EQ(ini.Read_String("None", "X", "dflt"), "dflt");
    // The unnamed section can be read but is not listed, and it is also left out when saving.
    EXPECT_EQ(ini.Get_Section(), std::vector<std::string>{"Main"});
    EXPECT_EQ(ini.Get_NumSection(), 1);

    ini.Write_Integer("Extra", "n", 42);
    ini.Write_String("main", "X", "9");
    // The process id keeps test runs that go on at the same time from sharing a file.
    auto path = fs::temp_directory_path() / ("ybini_" + std::to_string(::getpid()) + ".ini");
    ASSERT_TRUE(ini.Save_ToFile(path.string()));
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Saving uses CR LF line ends and writes '=' after each key, so "[Open" becomes "[Open=".
    EXPECT_EQ(text, "[Main]\r\nX=9\r\n[Open=\r\nf=2.5\r\n[Extra]\r\nn=42\r\n");

    ybIniFile back;
    ASSERT_TRUE(back.Load_FromFile(path.string()));
    EXPECT_EQ(back.Read_Integer("extra", "N", 0), 42);
    // Reloading a section replaces it.
    back.Load_Data("[Main]\nY=1");
    EXPECT_EQ(back.Get_Key("Main"), std::vector<std::string>{"Y"});
    fs::remove(path);
}

TEST(ybIniFile, FileErrorsGoToConsole) {
    std::vector<std::string> console;
    auto old = plat::setLogSink([&](plat::LogLevel, const std::string& s) { console.push_back(s); });
    ybIniFile ini;
    EXPECT_FALSE(ini.Load_FromFile("/nonexistent/dir/x.ini"));
    EXPECT_FALSE(ini.Save_ToFile("/nonexistent/dir/x.ini"));
    // Put back before the first ASSERT: an early return would otherwise leave a sink that refers
    // to the destroyed console vector.
    plat::setLogSink(old);
    ASSERT_EQ(console.size(), 2u);
    EXPECT_EQ(console[0].rfind("Load file error : ", 0), 0u);
    EXPECT_EQ(console[1].rfind("Save file error : ", 0), 0u);
    EXPECT_TRUE(ybIniFile::IsNullOrWhiteSpace(" \t"));
    EXPECT_FALSE(ybIniFile::IsNullOrWhiteSpace(" x"));
}

}  // namespace
