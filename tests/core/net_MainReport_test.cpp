// Error reports reach a loopback HTTP log service with their values intact.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "tests/support/Harness.h"

// The text holds a space, &, #, +, =, % and a non-ASCII letter, which would be cut or changed in a
// query if sent unescaped. The server decodes the parameters, so equality proves the whole round
// trip.
TEST(MainReport, ValuesArriveIntactAtTheLogService) {
    httplib::Server srv;
    std::mutex mu;
    std::vector<std::string> errors, types;
    srv.Get("/error", [&](const httplib::Request& req, httplib::Response& res) {
        // Handlers run on the server's threads, while the test thread reads the same vectors.
        std::lock_guard<std::mutex> g(mu);
        errors.push_back(req.get_param_value("error"));
        types.push_back(req.get_param_value("type"));
        res.set_content("ok", "text/plain");
    });
    // Binding before the thread starts makes the port known for the log address.
    int port = srv.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread t([&] { srv.listen_after_bind(); });

    zrMain::Register();
    {
        plat::test::Harness h;
        ASSERT_TRUE(h.boot("Start"));
        h.frame();
        zrObjectManager* om = zrMain::Get_ObjMgr();
        om->Set_LogUrl("http://127.0.0.1:" + std::to_string(port) + "/");
        const std::string text = "Get_PathInfo error MapNo=1 & WayNo=#2 + caf\xC3\xA9 100%";
        zrObjectManager::Error_Log(text);
        EXPECT_TRUE(h.settle([&] {
            std::lock_guard<std::mutex> g(mu);
            for (auto& e : errors)
                if (e == text) return true;
            return false;
        }));
        // Locked only after settle has returned, since its condition takes the same mutex.
        std::lock_guard<std::mutex> g(mu);
        ASSERT_FALSE(types.empty());
        EXPECT_EQ(types.back(), "2");
    }
    zrMain::Release_All();
    // Makes the listening call return; without it the join would wait forever.
    srv.stop();
    t.join();
}
