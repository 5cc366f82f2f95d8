// Message head wire form, the send operations and the write buffer's room rule.
#include <gtest/gtest.h>

#include <functional>

#include "core/zrSocketManager.h"
#include "tests/support/TransportTestKit.h"

using namespace transport_test;

namespace {

// What the write thread would take from the fill side.
std::string taken(zrWriteBuf& buf) {
    // Copy_Buf gives false on an empty fill side and keeps the old drain side, so without this
    // check an already taken message would be reported again.
    if (!buf.Copy_Buf()) return "";
    return hex(buf.Get_Buffer(), size_t(buf.Get_Length()));
}

// One row of the wire table: act runs against a fresh manager, and bytes is the whole content
// expected on the fill side afterwards, as hex pairs split by blanks.
struct SendCase {
    const char* name;
    std::function<void(zrSocketManager&)> act;
    const char* bytes;
};

TEST(TCPSend, WireBytesOfEachSend) {
    // Numbers go out low byte first. Send(10, 0x01020304, 0xABCD, text) gives the type 0A 00, the
    // data CD AB, then da1 as 04 03 02 01. Bytes 8 and 9 hold the race count, bytes 10 and 11 the
    // text length in bytes (02 00 for one two-byte character), and the text follows the 16-byte
    // head.
    const SendCase cases[] = {
        {"keep-alive head", [](zrSocketManager& s) { s.Send(8003, 0, 0); },
         "43 1F 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"negative da1 and data 5", [](zrSocketManager& s) { s.Send(77, -1, 5); },
         "4D 00 05 00 FF FF FF FF 00 00 00 00 00 00 00 00"},
        {"two-byte UTF-8 text", [](zrSocketManager& s) { s.Send(10, 0x01020304, 0xABCD, "\xC3\xA9"); },
         "0A 00 CD AB 04 03 02 01 00 00 02 00 00 00 00 00 C3 A9"},
        {"empty text is head only", [](zrSocketManager& s) { s.Send(10, 0, 0, std::string()); },
         "0A 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"three sends back to back",
         [](zrSocketManager& s) {
             s.Send(1, 1, 0);
             s.Send(2, 0, 0, "{}");
             s.Send(3, 0, 2);
         },
         "01 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 "
         "02 00 00 00 00 00 00 00 00 00 02 00 00 00 00 00 7B 7D "
         "03 00 02 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"race message after reset carries count 1",
         [](zrSocketManager& s) {
             s.SendR(1004, 12, 3);
             s.Reset_Count();
             // Takes the first race message off the fill side, so the bytes compared later are
             // those of the second one alone. Its count is 1 again because of the reset.
             s.Get_WriteBuf().Copy_Buf();
             s.SendR(1004, 12, 3);
         },
         "EC 03 03 00 0C 00 00 00 01 00 00 00 00 00 00 00"},
    };
    for (const auto& c : cases) {
        zrSocketManager s;
        c.act(s);
        EXPECT_EQ(taken(s.Get_WriteBuf()), c.bytes) << c.name;
    }
}

TEST(TCPSend, RaceCountsGoToBothBuffersAndWrap) {
    zrSocketManager s;
    s.SendR(1001, 5, 1);
    s.SendR(1006, 5, 1);
    const std::string tcp = taken(s.Get_WriteBuf());
    // SendR puts the same bytes in the TCP and the UDP buffer, and one call uses up one count, not
    // one per buffer.
    EXPECT_EQ(tcp, taken(s.Get_UDPBuf()));
    EXPECT_EQ(tcp,
              "E9 03 01 00 05 00 00 00 01 00 00 00 00 00 00 00 "
              "EE 03 01 00 05 00 00 00 02 00 00 00 00 00 00 00");

    // 65,535 is the last count; the next one wraps to 0.
    for (int i = 3; i <= 65535; ++i) {
        // Two messages went out before the loop, so the count equals i after this call.
        s.SendR(1001, 0, 0);
        // Both sides must be emptied on the way: a head is 16 bytes, so 1000 of them take 16,000
        // bytes, while about 3,839 would reach the 61,438-byte limit and start a wait that nobody
        // ends.
        if (i % 1000 == 0) {
            s.Get_WriteBuf().Copy_Buf();
            s.Get_UDPBuf().Copy_Buf();
        }
    }
    EXPECT_EQ(s.Get_Count(), 65535);
    // The last take in the loop was at 65,000, so 535 messages are still waiting. They are moved
    // out here so that the wrapped message stands at the start of the next take.
    s.Get_WriteBuf().Copy_Buf();
    s.SendR(1001, 0, 0);
    EXPECT_EQ(s.Get_Count(), 0);
    ASSERT_TRUE(s.Get_WriteBuf().Copy_Buf());
    EXPECT_EQ(zrTCPHead::Read_U16(s.Get_WriteBuf().Get_Buffer() + 8), 0);
}

TEST(TCPHead, SetDataIsTheInverseAndIgnoresShortInput) {
    // Each field has different bytes, so a swapped pair or a wrong byte order shows up. For
    // example -123456 is 0xFFFE1DC0 and must appear as C0 1D FE FF.
    zrTCPHead h(0xBEEF, -123456, 0x1234, 0xFFFE, 0x0102);
    h.dwSum = 0xA1B2C3D4;
    const auto b = h.Get_Byte();
    EXPECT_EQ(hex(b.data(), b.size()), "EF BE 34 12 C0 1D FE FF FE FF 02 01 D4 C3 B2 A1");

    zrTCPHead back;
    back.Set_Data(b.data(), b.size());
    EXPECT_EQ(back.Get_Byte(), b);

    zrTCPHead kept(7, 8, 9);
    // 15 bytes is one short of a head: Set_Data must leave the fields alone instead of filling
    // some of them.
    kept.Set_Data(b.data(), 15);
    EXPECT_EQ(kept.usType, 7);
    EXPECT_EQ(kept.dwDa1, 8);
    EXPECT_EQ(kept.usData, 9);
    kept.Set_Data(nullptr, 16);
    EXPECT_EQ(kept.usType, 7);
}

TEST(TCPWriteBuf, RoomRuleAtTheLimit) {
    LogCapture log;
    zrWriteBuf buf;
    buf.Set_WaitLimit(100);
    // 61,422 bytes plus one 16-byte head is exactly 61,438, the most a side accepts.
    const Bytes fill(61422, 0x55);
    const Bytes h = head(8003, 0, 0);

    ASSERT_TRUE(buf.Copy(fill.data(), int(fill.size())));
    EXPECT_TRUE(buf.Copy(h.data(), int(h.size())));  // exactly 61,438
    EXPECT_EQ(buf.Get_Data1(), 61438);
    EXPECT_FALSE(log.has("Buffer full"));

    zrWriteBuf buf2;
    buf2.Set_WaitLimit(100);
    // One byte more than above: with the head it would be 61,439, so this copy still fits but the
    // next one has to wait for room.
    const Bytes fill2(61423, 0x55);
    ASSERT_TRUE(buf2.Copy(fill2.data(), int(fill2.size())));
    // No write thread takes the fill side: the wait ends and the message is dropped.
    EXPECT_FALSE(buf2.Copy(h.data(), int(h.size())));
    EXPECT_EQ(log.count("ERROR Buffer full : 61439"), 1);
    EXPECT_EQ(log.count("dropped"), 1);
    // A dropped message leaves nothing behind; a partly written head would shift all that follows
    // it in the stream.
    EXPECT_EQ(buf2.Get_Data1(), 61423);
    // Still nobody draining: the next message is dropped without a second wait.
    EXPECT_FALSE(buf2.Copy(h.data(), int(h.size())));
    EXPECT_EQ(log.count("ERROR Buffer full : 61439"), 1);
    EXPECT_EQ(log.count("dropped"), 2);
    // Once the side is taken, sending works again.
    ASSERT_TRUE(buf2.Copy_Buf());
    EXPECT_TRUE(buf2.Copy(h.data(), int(h.size())));
}

TEST(TCPWriteBuf, MessageLongerThanASideIsRefusedAtOnce) {
    LogCapture log;
    zrSocketManager s;
    // With no end to the wait, this test can finish only if the length is checked before waiting
    // for room.
    s.Get_WriteBuf().Set_WaitLimit(-1);  // a wait would never end
    // 61,423 bytes of text and the 16-byte head make 61,439, which would not fit even in an empty
    // side.
    EXPECT_FALSE(s.Send(500, 0, 0, std::string(61423, 'x')));
    EXPECT_TRUE(log.has("Message too long for the buffer : 61439"));
    EXPECT_FALSE(log.has("Buffer full"));
    EXPECT_EQ(s.Get_WriteBuf().Get_Data1(), 0);
    EXPECT_FALSE(s.Send(500, 0, 0, std::string(70000, 'x')));  // past the 16-bit length
    EXPECT_TRUE(s.Send(500, 0, 0, std::string(61422, 'x')));   // the largest that fits
}

TEST(TCPWriteBuf, TakeMovesAndEmptiesTheFillSide) {
    zrWriteBuf buf;
    EXPECT_FALSE(buf.Copy_Buf());
    EXPECT_FALSE(buf.Copy(nullptr, 4));
    const Bytes a = {1, 2, 3};
    buf.Copy(a.data(), 3);
    ASSERT_TRUE(buf.Copy_Buf());
    EXPECT_EQ(buf.Get_Length(), 3);
    EXPECT_EQ(buf.Get_Data1(), 0);
    // Empty fill side: false, drain side kept.
    EXPECT_FALSE(buf.Copy_Buf());
    EXPECT_EQ(buf.Get_Length(), 3);
    // The drain side can be replaced by the write thread (relogin).
    buf.Clear_Buf2();
    const Bytes b = {9, 9};
    // Joins two pieces on the drain side, the first argument pair in front, without going through
    // the fill side.
    EXPECT_TRUE(buf.Copy_Buf2(b.data(), 2, a.data(), 3));
    EXPECT_EQ(hex(buf.Get_Buffer(), size_t(buf.Get_Length())), "09 09 01 02 03");
}

}  // namespace
