// The main thread's split of received bytes into messages: plain messages,
// binary race positions, server batches and what happens to broken input.
#include <gtest/gtest.h>

#include "core/zrSocketManager.h"
#include "tests/support/TransportTestKit.h"

using namespace transport_test;

namespace {

// The tests drive the receiving side without a socket or a read thread: frame() fills the read
// buffer, runs Receive() on the calling thread and returns what reached the recorder. The members
// live for one test, so a test can call frame() several times on one connection state.
class SocketReceive : public ::testing::Test {
protected:
    void SetUp() override { s.Set_Target(&rec); }
    // Puts bytes into the read buffer as the read thread would and runs a frame's receive.
    std::vector<Seen> frame(const Bytes& b) {
        // An empty frame skips the copy but still runs Receive(), which is how a frame without new
        // data is tested.
        if (!b.empty()) {
            EXPECT_TRUE(s.Get_ReadBuf().Copy(b.data(), int(b.size())));
        }
        s.Receive();
        return rec.take();
    }
    static std::vector<uint16_t> types(const std::vector<Seen>& v) {
        std::vector<uint16_t> t;
        for (auto& x : v) t.push_back(x.usType);
        return t;
    }
    LogCapture log;
    Recorder rec;
    // Declared last and so destroyed first, while the recorder it points to and the log still
    // exist.
    zrSocketManager s;
};

TEST_F(SocketReceive, TextBinaryAndHeadOnlyReachTheirOverloads) {
    const Bytes pos = {1, 2, 3, 4, 5};
    // The 99 is the message's count field and the 5 its payload length. They differ, so a mix-up
    // of the two would show.
    Bytes posMsg = head(1012, 7, 2, 99, 5);
    posMsg.insert(posMsg.end(), pos.begin(), pos.end());
    auto seen = frame(cat({head(59, -3, 4), msg(120, 0, 1, "{\"a\":1}"), posMsg, head(1012, 8, 0),
                           msg(121, 0, 0, "\xC3\xA9")}));
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_FALSE(seen[0].bBinary);
    EXPECT_FALSE(seen[0].text.has_value());  // null, not empty
    EXPECT_EQ(seen[0].dwDa1, -3);
    EXPECT_EQ(seen[0].usData, 4);
    EXPECT_EQ(seen[1].text, "{\"a\":1}");
    EXPECT_TRUE(seen[2].bBinary);
    EXPECT_EQ(seen[2].usCount, 99);
    EXPECT_EQ(seen[2].binary, pos);
    EXPECT_FALSE(seen[3].bBinary);  // 1012 without payload: text overload, null text
    EXPECT_FALSE(seen[3].text.has_value());
    EXPECT_EQ(seen[4].text, "\xC3\xA9");
}

TEST_F(SocketReceive, ReceiveRefreshesTheSignOfLife) {
    int64_t now = 1000;
    // Setting the clock also stamps the sign of life: the 1000 expected below was taken here,
    // before now moved to 1500.
    s.Set_Clock([&] { return now; });
    now = 1500;
    frame({});
    EXPECT_EQ(s.Get_SockSec(), 1000);  // nothing received
    frame(head(59, 0, 0));
    EXPECT_EQ(s.Get_SockSec(), 1500);
}

TEST_F(SocketReceive, BatchesAreUnpackedInOrder) {
    const Bytes inner = cat({msg(200, 1, 0, "{\"x\":1}"), head(201, 2, 0), msg(202, 3, 0, "[]")});
    // The plain messages on either side show that the batch's contents are delivered in its place
    // and not before or after the frame.
    auto seen = frame(cat({head(10, 0, 0), batch(inner), head(11, 0, 0)}));
    EXPECT_EQ(types(seen), (std::vector<uint16_t>{10, 200, 201, 202, 11}));
    EXPECT_EQ(seen[1].text, "{\"x\":1}");
    EXPECT_EQ(seen[3].text, "[]");
}

TEST_F(SocketReceive, EmptyBatchIsSkipped) {
    // Type 8002 marks a batch. This one has a head but no payload; it is logged, and the message
    // behind it still arrives.
    auto seen = frame(cat({head(8002, 0, 0), head(12, 0, 0)}));
    EXPECT_EQ(types(seen), (std::vector<uint16_t>{12}));
    EXPECT_TRUE(log.has("ERROR BZip length error"));
}

struct BrokenBatch {
    const char* name;
    Bytes content;  // what the batch decompresses to
    std::vector<uint16_t> types;
    const char* line;
};

TEST_F(SocketReceive, BrokenBatchKeepsItsLeadingWholeMessages) {
    // A head is 16 bytes. In the first case whole messages end at 16 and at 16 + 18 = 34; the last
    // head claims 40 bytes where 10 follow, so 34 + 16 + 40 = 90 runs past 60. In the second, 5
    // stray bytes follow position 16. In the third, 9 bytes are too few for a head.
    const BrokenBatch cases[] = {
        {"last message runs past the end",
         cat({head(300, 0, 0), msg(302, 0, 0, "{}"), head(301, 0, 0, 0, 40), Bytes(10, 0)}),
         {10, 300, 302, 11},
         "BZip batch broken at 34 of 60, rest dropped"},
        {"stray bytes after the messages",
         cat({head(300, 0, 0), Bytes(5, 0)}),
         {10, 300, 11},
         "BZip batch broken at 16 of 21, rest dropped"},
        {"no whole message at all", Bytes(9, 1), {10, 11}, "BZip batch broken at 0 of 9, rest dropped"},
    };
    for (const auto& c : cases) {
        auto seen = frame(cat({head(10, 0, 0), batch(c.content), head(11, 0, 0)}));
        // Message 11 arrives each time: the damage stays within the batch, because the outer
        // head's length tells where the next message starts.
        EXPECT_EQ(types(seen), c.types) << c.name;
        EXPECT_EQ(log.count(c.line), 1) << c.name;
    }
    EXPECT_EQ(log.count("BZip batch broken"), int(std::size(cases)));  // one line per batch
}

TEST_F(SocketReceive, BatchPastTheCapIsRefused) {
    // Zeros compress to almost nothing: a few kilobytes stand for megabytes.
    Bytes big(zrSocketManager::MAX_BZIP + 16, 0);
    auto seen = frame(cat({batch(big), head(11, 0, 0)}));
    EXPECT_EQ(types(seen), (std::vector<uint16_t>{11}));
    EXPECT_TRUE(log.has("over"));
}

TEST_F(SocketReceive, CorruptStreamKeepsTheWholeMessagesBeforeTheDamage) {
    Bytes inner;
    for (int i = 0; i < 4000; ++i) {
        // The first data value counts up with i, so the messages that survive can be checked for
        // gaps and order.
        Bytes m = msg(uint16_t(400 + i % 7), i, 0, "{\"n\":" + std::to_string(i) + "}");
        inner.insert(inner.end(), m.begin(), m.end());
    }
    Bytes z = bz2(inner);
    // The decompressor gives out data but does not reach the end of the stream.
    z.resize(z.size() - 8);  // stream cut short
    // The length field has 16 bits, so the compressed size has to stay below 65536 for the cast to
    // keep it.
    Bytes b = head(8002, 0, 0, 0, uint16_t(z.size()));
    b.insert(b.end(), z.begin(), z.end());
    auto seen = frame(cat({b, head(11, 0, 0)}));
    ASSERT_GT(seen.size(), 1u);
    EXPECT_EQ(seen.back().usType, 11);
    // How many messages survive is left open; they have to be an unbroken run from 0. The last one
    // seen is the plain 11 and is left out.
    for (size_t i = 0; i + 1 < seen.size(); ++i) EXPECT_EQ(seen[i].dwDa1, int32_t(i));
    EXPECT_EQ(log.count("BZ2_bzDecompress error"), 1);  // one line for the batch

    // Garbage in place of a stream: nothing of it, the rest goes on.
    Bytes junk = head(8002, 0, 0, 0, 20);
    // 16 bytes of head and 20 of filler match the length in the head, so the failure lies in the
    // decompression and not in the outer split.
    junk.resize(36, 0x42);
    seen = frame(cat({junk, head(12, 0, 0)}));
    EXPECT_EQ(types(seen), (std::vector<uint16_t>{12}));
}

TEST_F(SocketReceive, MessageRunningPastTheEndDropsTheRestOfTheFrame) {
    Bytes cut = head(13, 0, 0, 0, 50);
    cut.resize(30);
    auto seen = frame(cat({head(10, 0, 0), cut}));
    EXPECT_EQ(types(seen), (std::vector<uint16_t>{10}));
    // The cut message has its head at 16 and its payload at 32. It needs bytes up to 82, but the
    // frame ends at 16 + 30 = 46.
    EXPECT_TRUE(log.has("Start = 32  Length = 50  NumData2 = 46"));
    // A short tail that is not even a head.
    seen = frame(cat({head(10, 0, 0), Bytes(5, 1)}));
    EXPECT_EQ(types(seen), (std::vector<uint16_t>{10}));
    // The next frame starts clean.
    seen = frame(head(14, 0, 0));
    EXPECT_EQ(types(seen), (std::vector<uint16_t>{14}));
}

TEST_F(SocketReceive, HandlerExceptionStaysInside) {
    struct Thrower : zrIManager {
        int n = 0;
        bool On_RecvMsg(uint16_t, int32_t, uint16_t, const std::string*) override {
            if (++n == 1) throw std::runtime_error("boom");
            return true;
        }
    } t;
    s.Set_Target(&t);
    Bytes b = cat({head(10, 0, 0), head(11, 0, 0)});
    s.Get_ReadBuf().Copy(b.data(), int(b.size()));
    EXPECT_NO_THROW(s.Receive());
    // The second message of the same frame is still delivered after the first one threw.
    EXPECT_EQ(t.n, 2);
    EXPECT_TRUE(log.has("handler error : boom"));
}

TEST(SocketReadBuf, PiecesAndRanges) {
    LogCapture log;
    zrReadBuf rb;
    const Bytes a = head(5, 0, 0, 0, 2), p = {7, 8};
    EXPECT_FALSE(rb.Copy(a.data(), 16, nullptr, 2));
    EXPECT_TRUE(log.has("data1 = null or data2 = null"));
    // A refused copy stores nothing, not even the valid first piece.
    EXPECT_EQ(rb.Get_Data1(), 0);
    EXPECT_TRUE(rb.Copy(a.data(), 16, p.data(), 2));
    ASSERT_TRUE(rb.Copy_Buf());
    EXPECT_EQ(rb.Get_Type(0), 5);
    EXPECT_EQ(rb.Get_Length(0), 2);
    // 18 bytes were copied, so 15 remain from position 3.
    EXPECT_EQ(rb.Get_Type(3), 0);  // fewer than 16 bytes left
    EXPECT_EQ(rb.Get_Buf(-1, 4), nullptr);
    EXPECT_TRUE(log.has("Start = -1  Length = 4"));
    // A length of 0 gives null even at a valid start.
    EXPECT_EQ(rb.Get_Buf(0, 0), nullptr);
    // 16 + 2 is exactly the end of the data, which is still in range.
    ASSERT_NE(rb.Get_Buf(16, 2), nullptr);
    EXPECT_EQ(rb.Get_Buf(16, 2)[1], 8);
}

}  // namespace
