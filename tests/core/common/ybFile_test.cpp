/*
 * Builds container files in memory and checks how ybFile reads them. Builder writes the header,
 * the sections and the end mark; ybFile then offers the sections to the registered load objects,
 * here Recorder or ybLoadAni. A kind '1' file is read in one go, while a kind '2' file stays open
 * with a list of sub-files that are loaded later by name or by number. Further tests cover reads
 * at the end of a ybStream and the growth of ybBitConverter.
 */
#include "core/common/ybFile.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/common/ybBitConverter.h"
#include "core/common/ybLoadAni.h"
#include "platform/engine/Log.h"
#include "platform/io/BZip2.h"
#include "tests/support/ConsoleFixture.h"

namespace {

// Builds container files for the tests.
struct Builder {
    std::vector<uint8_t> b;
    void U32(uint32_t v) {
        // Low byte first: 0x01020304 is stored as 04 03 02 01.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void Bytes(const std::vector<uint8_t>& d) { b.insert(b.end(), d.begin(), d.end()); }
    void Text(const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }
    // The header is 56 bytes, zero where nothing is set: the signature from byte 0, the kind
    // character at byte 24 and the compression flag at byte 32.
    void Header(char kind, bool zip, const char* sig = "Ruvask") {
        std::vector<uint8_t> h(56, 0);
        std::memcpy(h.data(), sig, std::strlen(sig));
        h[24] = static_cast<uint8_t>(kind);
        h[32] = zip ? 1 : 0;
        Bytes(h);
    }
    void Section(uint32_t type, const std::vector<uint8_t>& data, bool zip) {
        // The size written below is that of the stored bytes, so for a compressed section it is
        // the packed length and not that of data.
        std::vector<uint8_t> stored = zip ? plat::BZip2().compress(data) : data;
        Text("//");
        U32(type);
        U32(static_cast<uint32_t>(stored.size()));
        Bytes(stored);
    }
    void End() { Text("EF"); }
};

// Layout is a record count, then for each record its index, the negated index, the tick, the name
// length and the name. The length counts the closing zero byte, so "f0" is written with length 3.
std::vector<uint8_t> Ani_Data(const std::vector<int>& ticks) {
    Builder d;
    d.U32(static_cast<uint32_t>(ticks.size()));
    for (size_t i = 0; i < ticks.size(); ++i) {
        d.U32(static_cast<uint32_t>(i));
        d.U32(static_cast<uint32_t>(-static_cast<int>(i)));
        d.U32(static_cast<uint32_t>(ticks[i]));
        std::string name = "f" + std::to_string(i);
        d.U32(static_cast<uint32_t>(name.size() + 1));
        d.Text(name);
        d.b.push_back(0);
    }
    return d.b;
}

// Records the sections offered to it.
struct Recorder : ybLoadYB3 {
    uint32_t want;
    std::vector<std::vector<uint8_t>> seen;
    explicit Recorder(uint32_t t) : want(t) {}
    bool Load_Data(uint32_t iType, uint32_t iSize, ybStream& s) override {
        // Returning false without touching the stream declines the section, and loading goes on
        // with the next one.
        if (iType != want) return false;
        seen.push_back(s.Read_Bytes(static_cast<int>(iSize)));
        return true;
    }
};

class ybFileTest : public zr::test::ConsoleFixture {};

TEST_F(ybFileTest, SectionsPlainAndCompressed) {
    for (bool zip : {false, true}) {
        Builder f;
        f.Header('1', zip);
        f.Section(999, {9, 9, 9}, zip);  // unknown type: passed over
        f.Section(FileID::FILE_ID_WEBP, {1, 2, 3, 4}, zip);
        f.Section(FileID::FILE_ID_WEBP, {5}, zip);
        f.End();
        ybFile file;
        Recorder rec(FileID::FILE_ID_WEBP);
        file.Add_LoadObject(&rec);
        // A null load object must not disturb loading.
        file.Add_LoadObject(nullptr);
        ASSERT_TRUE(file.Load_File(f.b)) << zip;
        EXPECT_EQ(file.Get_Zip2(), zip);
        // A kind '1' file is closed once its sections are read; a kind '2' file, tested further
        // down, stays open.
        EXPECT_FALSE(file.Is_Open());
        EXPECT_EQ(rec.seen, (std::vector<std::vector<uint8_t>>{{1, 2, 3, 4}, {5}}));
    }
    Builder empty;
    empty.Header('1', false);
    empty.End();
    EXPECT_TRUE(ybFile().Load_File(empty.b));
    EXPECT_TRUE(console.empty());
}

TEST_F(ybFileTest, BadInputIsRefused) {
    struct C {
        const char* name;
        std::vector<uint8_t> data;
        const char* message;
    };
    Builder sig, mark, cut, trunc;
    sig.Header('1', false, "Other");
    sig.End();
    mark.Header('1', false);
    mark.Text("XX");
    cut.Header('1', false);
    cut.Section(16, {1, 2, 3}, false);
    // Leaves 1 of the 3 data bytes that the section header announces.
    cut.b.resize(cut.b.size() - 2);  // section data runs past the end
    trunc.Header('1', false);
    trunc.b.resize(30);
    const C cases[] = {{"signature", sig.b, "Load file error"},
                       {"mark", mark.b, "SectionHeader error !"},
                       {"cut", cut.b, ""},
                       {"short header", trunc.b, "Load file error"},
                       {"empty", {}, "Load file error"}};
    for (const auto& c : cases) {
        console.clear();
        EXPECT_FALSE(ybFile().Load_File(c.data)) << c.name;
        // An empty message means that just the refusal is checked, not what is logged.
        if (*c.message) {
            EXPECT_EQ(console, std::vector<std::string>{c.message}) << c.name;
        }
    }
}

TEST_F(ybFileTest, FileListAndAnimationSubFile) {
    for (bool zip : {false, true}) {
        // Header, list section, then two sub-files of sections.
        Builder body;
        body.Section(FileID::FILE_ID_NAME, Ani_Data({1, 1}), zip);
        body.End();
        // Offset of the second sub-file within body, just after the end mark of the first.
        size_t second = body.b.size();
        body.Section(FileID::FILE_ID_NAME, Ani_Data({3, 4, 5}), zip);
        body.End();

        Builder list;
        auto entry = [&](uint32_t loc, uint32_t crc, const std::string& name) {
            list.U32(loc);
            list.U32(crc);
            list.U32(static_cast<uint32_t>(name.size() + 1));
            list.Text(name);
            list.b.push_back(0);
        };
        // The list size is needed for the offsets: build once to measure.
        for (int pass = 0; pass < 2; ++pass) {
            // In the first pass this is 0, so the offsets are wrong but the list already has its
            // final size. The second pass uses that size to write the right offsets.
            size_t listBytes = list.b.size();
            list.b.clear();
            list.U32(2);
            // Offsets count from the start of the file: 56 bytes of header, 10 for the section
            // mark, type and size, then the list. This list has 4 + 17 + 16 = 37 bytes, so the
            // first sub-file starts at 103.
            uint32_t base = static_cast<uint32_t>(56 + 10 + listBytes);
            entry(base, 11, "walk");
            entry(base + static_cast<uint32_t>(second), 22, "run");
        }
        Builder f;
        f.Header('2', zip);
        f.Text("//");
        f.U32(FileID::FILE_ID_LIST);
        f.U32(static_cast<uint32_t>(list.b.size()));
        // The list is stored plain even when the header flag says compressed; only the sections in
        // the sub-files are packed.
        f.Bytes(list.b);
        f.Bytes(body.b);

        ybFile file;
        ASSERT_TRUE(file.Load_File(f.b));
        ASSERT_TRUE(file.Is_Open());
        ASSERT_EQ(file.Get_FileList().size(), 2u);
        EXPECT_EQ(file.Get_FileList()[1].stFileName, "run");
        ybLoadAni ani;
        ASSERT_TRUE(ani.Load_File(&file, "run"));
        ASSERT_EQ(ani.Get_AniData().size(), 3u);
        EXPECT_EQ(ani.Get_AniData()[1].stFileName, "f1");
        EXPECT_EQ(ani.Get_AniData()[2].iy, -2);
        std::vector<int> sums;
        for (const auto& d : ani.Get_AniData()) sums.push_back(d.iSumTick);
        // iSumTick is a running total: ticks 3, 4 and 5 give 3, 7 and 12, and the last one equals
        // iTotalTick.
        EXPECT_EQ(sums, (std::vector<int>{3, 7, 12}));
        EXPECT_EQ(ani.iTotalTick, 12);
        // The number is the second value of a list entry, here that of "walk"; 0 matches no entry.
        EXPECT_TRUE(file.Load_SubFile(11u));
        EXPECT_FALSE(file.Load_SubFile(0u));
        EXPECT_FALSE(file.Load_SubFile("fly"));
        EXPECT_FALSE(ani.Load_File(nullptr, "run"));
    }
}

TEST(ybStream, ReadsStopAtTheEnd) {
    ybStream s(std::vector<uint8_t>{0x01, 0x02, 0x03, 0x04, 0x05});
    int32_t i = 0;
    s.fread(i);
    EXPECT_EQ(i, 0x04030201);
    int32_t j = 77;
    s.fread(j);  // only one byte left: nothing read
    EXPECT_EQ(j, 77);
    EXPECT_TRUE(s.Failed());
    uint8_t b = 0;
    s.fread(b);
    // The failed four-byte read did not move the position, so the single byte left can still be
    // read.
    EXPECT_EQ(b, 5);
}

TEST(ybBitConverter, GrowsBy128WhenNearlyFull) {
    ybBitConverter w;
    for (int i = 0; i < 63; ++i) w.To_Byte(int32_t{i});
    // 63 values of 4 bytes fill 252, yet the capacity is already 384: the buffer grows before it
    // is full.
    EXPECT_EQ(w.Get_Capacity(), 384);
    EXPECT_EQ(w.Get_Length(), 252);
    w.To_Byte(int16_t{-2});
    w.To_Byte(1.0f);
    auto bytes = w.Get_Byte();
    ASSERT_EQ(bytes.size(), 258u);
    EXPECT_EQ(bytes[4], 1);
    EXPECT_EQ(bytes[252], 0xFE);
    EXPECT_EQ(bytes[253], 0xFF);
    // 1.0f is 0x3F800000, so with the low byte first its last byte, at 252 + 2 + 4 - 1 = 257, is
    // 0x3F.
    EXPECT_EQ(bytes[257], 0x3F);
}

}  // namespace
