// Reports of messages nobody takes, as the loopback log service receives them:
// per type at most one a minute of game time, the later ones folded into it
// with their count.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/zrObjectManager.h"
#include "platform/io/Http.h"
#include "tests/support/Harness.h"
#include "tools/server/HttpStub.h"

namespace {

constexpr uint16_t kText = 60001, kHead = 60002, kBinary = 60003;

class UntakenReports : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(web.start());
        web.route("/log/error", {.body = "ok"});
        http.attach(h.engine());
        zrObjectManager::Set_ThreadName("Main");
        om = std::make_unique<zrObjectManager>();
        om->Set_LogPath(h.tempDir() + "/zrLog_untaken.txt");
        om->Set_Http(&http);
        om->Set_LogUrl(web.url("/log/"));
        hook = h.engine().addHook(plat::Phase::Update, [this] { om->Update(); });
        // Seconds of the schedule are whole seconds of the device clock.
        ASSERT_EQ(h.clock().epochMicros() % 1000000, 0);
    }
    void TearDown() override {
        h.engine().removeHook(hook);
        http.cancelAll();
        om.reset();
    }
    // Game time to `sec` seconds after the start, in the longest frames.
    void To(int sec) {
        const int64_t ms = (int64_t(sec) * 1000000 - h.clock().micros()) / 1000;
        if (ms > 0) h.advance(ms, h.maxFrameMicros());
    }
    // Every untaken-message report the service got, once all sent so far
    // arrived: a marker report goes last and the client waits until it is in
    // and no request is left in flight. Sorted, for the requests race.
    std::vector<std::string> Arrived() {
        const std::string mark = "mark " + std::to_string(++marks);
        zrObjectManager::Error_Log(mark);
        bool in = h.settle(
            [&] {
                if (http.active() != 0) return false;
                for (const auto& r : web.requests())
                    if (r.params.find("error")->second == mark) return true;
                return false;
            },
            30);
        EXPECT_TRUE(in) << mark;
        std::vector<std::string> out;
        for (const auto& r : web.requests()) {
            const std::string& e = r.params.find("error")->second;
            if (e.rfind("mark ", 0) != 0) out.push_back(e);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    plat::test::Harness h;
    zrtools::HttpStub web;
    plat::HttpClient http;
    std::unique_ptr<zrObjectManager> om;
    plat::HookId hook = 0;
    int marks = 0;
    int n = 0;  // running number carried by every message
};

TEST_F(UntakenReports, OnePerTypeAMinuteWithTheFoldedCount) {
    const uint8_t bytes[3] = {1, 2, 3};
    auto send = [&](uint16_t type, int count) {
        for (int i = 0; i < count; ++i, ++n) {
            if (type == kBinary) {
                om->On_RecvMsg(type, n, 0, 0, bytes, 3);
            } else if (type == kHead) {
                om->On_RecvMsg(type, n, 7, nullptr);
            } else {
                const std::string json = "{\"n\":" + std::to_string(n) + "}";
                om->On_RecvMsg(type, n, 0, &json);
            }
        }
    };
    auto text = [](int i) { return "On_RecvMsg1 error type=60001 string={\"n\":" + std::to_string(i) + "}"; };
    auto head = [](int i) { return "On_RecvMsg1 error type=60002 da1=" + std::to_string(i) + " usData=7"; };
    const std::string binary = "On_RecvMsg2 error type=60003 length=3";

    struct Step {
        int sec;
        uint16_t type;  // 0: only time moves
        int count;
        std::vector<std::string> reports;  // what arrived by then, in all
    };
    // Message numbers: 0-9 text, 10-12 head, 13 binary, 14-18 text, 19-20
    // head, 21 binary, 22 text, 23 head.
    std::vector<Step> steps = {
        {0, kText, 10, {text(0)}},
        {0, kHead, 3, {text(0), head(10)}},
        {0, kBinary, 1, {text(0), head(10), binary}},
        {20, kText, 5, {text(0), head(10), binary}},
        {59, kHead, 2, {text(0), head(10), binary}},
        // The minute of each type is over: the folded ones go as one report
        // each; the binary type folded none and is forgotten.
        {60, 0, 0, {text(0), head(10), binary, text(18) + " count=14", head(20) + " count=4"}},
        {70, kBinary, 1, {text(0), head(10), binary, text(18) + " count=14", head(20) + " count=4", binary}},
        {70, kText, 1, {text(0), head(10), binary, text(18) + " count=14", head(20) + " count=4", binary}},
        {119, 0, 0, {text(0), head(10), binary, text(18) + " count=14", head(20) + " count=4", binary}},
        {120,
         0,
         0,
         {text(0), head(10), binary, text(18) + " count=14", head(20) + " count=4", binary,
          text(22) + " count=1"}},
        // Quiet for its whole minute from 60: reported at once again.
        {121,
         kHead,
         1,
         {text(0), head(10), binary, text(18) + " count=14", head(20) + " count=4", binary,
          text(22) + " count=1", head(23)}},
    };
    for (auto& st : steps) {
        SCOPED_TRACE("second " + std::to_string(st.sec) + " type " + std::to_string(st.type));
        To(st.sec);
        if (st.type) send(st.type, st.count);
        std::sort(st.reports.begin(), st.reports.end());
        EXPECT_EQ(Arrived(), st.reports);
    }
}

}  // namespace
