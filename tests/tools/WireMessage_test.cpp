/*
 * Checks the byte form of messages and their round trips: encode writes a 16-byte little-endian
 * head followed by the payload, decodeAll reads a run of such messages back, and makeBatch and
 * openBatch carry several of them inside one bzip2 message. Input that breaks off or is not bzip2
 * leaves its reason in an optional error text.
 */
#include "tools/server/WireMessage.h"

#include <gtest/gtest.h>

#include <span>

#include "core/CommonMessages.h"
#include "platform/io/BZip2.h"

namespace {

std::string hex(const std::string& bytes) {
    static const char* d = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that bytes from 0x80 up still shift to a valid index: C3 gives 12 and 3,
    // printed as "C3".
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += d[c >> 4];
        out += d[c & 15];
    }
    return out;
}

}  // namespace

TEST(WireMessage, HeadBytes) {
    struct Case {
        zrtools::Message m;
        const char* bytes;
    } cases[] = {
        {{.type = 8003}, "43 1F 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {{.type = 1051, .data = 1, .da1 = 12, .count = 0x1170},
         "1B 04 01 00 0C 00 00 00 70 11 00 00 00 00 00 00"},
        {{.type = 7, .data = 5, .da1 = -1, .sum = 0xA1B2C3D4},
         "07 00 05 00 FF FF FF FF 00 00 00 00 D4 C3 B2 A1"},
        {{.type = 2, .payload = "\xC3\xA9"}, "02 00 00 00 00 00 00 00 00 00 02 00 00 00 00 00 C3 A9"},
    };
    for (const auto& c : cases) {
        std::string wire = zrtools::encode(c.m);
        EXPECT_EQ(hex(wire), c.bytes);
        auto back = zrtools::decodeAll(wire);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].type, c.m.type);
        EXPECT_EQ(back[0].data, c.m.data);
        EXPECT_EQ(back[0].da1, c.m.da1);
        EXPECT_EQ(back[0].count, c.m.count);
        EXPECT_EQ(back[0].sum, c.m.sum);
        EXPECT_EQ(back[0].payload, c.m.payload);
    }
}

TEST(WireMessage, DecodeStopsAtIncompleteMessage) {
    std::string two =
        zrtools::encode({.type = 1, .payload = "ab"}) + zrtools::encode({.type = 2, .payload = "cd"});
    std::string err;
    // Each message takes 16 + 2 = 18 bytes. Without the last of the 36 the second head is whole
    // but its payload is a byte short; the 24 bytes used further down hold only 6 of that head.
    auto cut = zrtools::decodeAll(two.substr(0, two.size() - 1), &err);
    EXPECT_EQ(cut.size(), 1u);
    EXPECT_NE(err.find("payload"), std::string::npos);
    err.clear();
    EXPECT_EQ(zrtools::decodeAll(two.substr(0, 17 + 2 + 5), &err).size(), 1u);
    EXPECT_NE(err.find("head"), std::string::npos);
    // The head keeps the payload length in 16 bits, so 70000 does not fit and encode gives an
    // empty string.
    EXPECT_TRUE(zrtools::encode({.payload = std::string(70000, 'x')}).empty());
}

TEST(WireMessage, BatchRoundTrip) {
    std::vector<zrtools::Message> three = {
        {.type = 10, .da1 = 1}, {.type = 11, .payload = "{\"a\":1}"}, {.type = 12}};
    zrtools::Message batch;
    ASSERT_TRUE(zrtools::makeBatch(three, batch));
    EXPECT_EQ(batch.type, Common::ZRS_MAIN_BZIP2);
    EXPECT_EQ(batch.payload.substr(0, 4), "BZh9");
    auto back = zrtools::openBatch(batch.payload);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[1].payload, "{\"a\":1}");
    std::string err;
    EXPECT_TRUE(zrtools::openBatch("not bzip2", &err).empty());
    EXPECT_FALSE(err.empty());
}
