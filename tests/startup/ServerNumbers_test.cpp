// Numbers no field can hold, sent to the start and patch steps: each step reads the field's
// fallback (and logs the number) instead of converting it. Run in the sanitizer build, which
// traps a float-to-integer conversion out of range.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "core/CommonConst.h"
#include "platform/io/Json.h"
#include "tests/startup/StartFixture.h"

namespace zr::test {
namespace {

class ServerNumbers : public StartFixture {
protected:
    // One field of one step: the text around the value (at '@'), the step, and the field.
    struct Field {
        const char* name;
        const char* text;
        int64_t fallback;
        std::function<int64_t(const std::string&)> step;
    };

    static std::string Fill(const char* text, const std::string& value) {
        std::string s = text;
        s.replace(s.find('@'), 1, value);
        return s;
    }

    // Runs one step on a fresh manager of kind M and reads one field of it.
    template <class M>
    int64_t Step(const std::function<void(M&)>& run, const std::function<int64_t(const M&)>& field) {
        M fresh;
        fresh.Set_Env(&Env);
        run(fresh);
        return field(fresh);
    }

    static int64_t First_Server(const zrPatchManager& p, bool crc) {
        const auto& list = p.Get_SFileList();
        if (!list || list->empty() || !(*list)[0]) return -1;
        return crc ? (*list)[0]->iCrc : (*list)[0]->iSize;
    }

    static int64_t First_Local(const zrPatchManager& p, bool crc) {
        const auto& list = p.Get_CFileList();
        if (list.empty()) return -1;
        return crc ? list[0].iCrc : list[0].iSize;
    }

    std::vector<Field> Fields() {
        auto server = [this](const std::string& t, auto get) {
            return Step<zrStartManager>([&](zrStartManager& s) { s._Load_Data(&t); }, get);
        };
        auto sPatch = [this](const std::string& t, bool crc) {
            return Step<zrPatchManager>([&](zrPatchManager& p) { p._Load_SPatchData(t); },
                                        [crc](const zrPatchManager& p) { return First_Server(p, crc); });
        };
        auto cPatch = [this](const std::string& t, bool crc) {
            Files->Write_File(t, Common::ZR_PATCH_FILE);
            return Step<zrPatchManager>([](zrPatchManager& p) { p.Load_CPatchList(); },
                                        [crc](const zrPatchManager& p) { return First_Local(p, crc); });
        };
        return {
            {"server list port", R"({"ser_list":[{"ip":"h","port":@}]})", 0,
             [=](const std::string& t) {
                 return server(t, [](const zrStartManager& s) { return s.Get_PortNo(); });
             }},
            {"list-wide port", R"({"port":@})", 8080,
             [=](const std::string& t) {
                 return server(t, [](const zrStartManager& s) { return s.Get_PortNo(); });
             }},
            {"trial check", R"({"trialan_check":@})", 0,
             [=](const std::string& t) {
                 return server(t, [](const zrStartManager& s) { return s.Get_Trial(); });
             }},
            {"maintenance flag", R"({"maintain":@,"ser_list":[{"ip":"h","port":1}]})", 0,
             [=](const std::string& t) {
                 return server(t, [](const zrStartManager& s) { return int64_t(s.Get_Maintain()); });
             }},
            {"node port", R"({"node":[{"ip1":"n","port1":@}]})", 8083,
             [this](const std::string& t) {
                 return Step<zrStartManager>([&](zrStartManager& s) { s._Load_NodeData(t); },
                                             [](const zrStartManager& s) { return s.Get_NodePort1(); });
             }},
            {"inherited user id", R"({"code":1,"uid":@,"sid":2})", 0,
             [this](const std::string& t) {
                 return Step<zrStartManager>([&](zrStartManager& s) { s._Load_Json(t); },
                                             [](const zrStartManager& s) { return s.Get_UIDFound(); });
             }},
            {"patch list size", R"({"Patch":[{"name":"a.bytes","size":@,"crc":1}]})", 0,
             [=](const std::string& t) { return sPatch(t, false); }},
            {"patch list crc", R"({"Patch":[{"name":"a.bytes","size":1,"crc":@}]})", 0,
             [=](const std::string& t) { return sPatch(t, true); }},
            {"local list size", R"({"Patch":[{"name":"a.bytes","size":@,"crc":1}]})", 0,
             [=](const std::string& t) { return cPatch(t, false); }},
            {"local list crc", R"({"Patch":[{"name":"a.bytes","size":1,"crc":@}]})", 0,
             [=](const std::string& t) { return cPatch(t, true); }},
        };
    }
};

TEST_F(ServerNumbers, OutOfRangeAndWrongKindsReadTheFallback) {
    struct Value {
        const char* text;
        bool logged;  // out of range: one error line
    } values[] = {
        {"1e30", true},        {"-1e30", true},   {"9.9e300", true},
        {"-9.9e300", true},    {"1e19", true},    {"18446744073709551615", true},
        {"true", false},       {"null", false},   {"[7]", false},
        {R"({"v":7})", false}, {R"("x")", false},
    };
    for (auto& f : Fields()) {
        // A value the field holds goes through, so the fallbacks below are the reader's.
        EXPECT_EQ(f.step(Fill(f.text, "1")), 1) << f.name;
        for (auto& v : values) {
            Errors.clear();
            EXPECT_EQ(f.step(Fill(f.text, v.text)), f.fallback) << f.name << " = " << v.text;
            EXPECT_EQ(Logged_Error("Payload \""), v.logged) << f.name << " = " << v.text;
        }
    }
}

TEST_F(ServerNumbers, NonFiniteNumbers) {
    // The parser refuses a text whose number overflows a double: the step keeps what it had.
    std::string text = R"({"ser_list":[{"ip":"h","port":1e400}]})";
    Start._Load_Data(&text);
    EXPECT_FALSE(Start.Get_End());
    EXPECT_EQ(Start.Get_PortNo(), 8080);
    text = R"({"Patch":[{"name":"a.bytes","size":-1e400,"crc":1}]})";
    Patch._Load_SPatchData(text);
    EXPECT_FALSE(Patch.Get_SFileList());

    // A list already held can carry any double: choosing a server from it reads the fallback.
    for (double d : {std::nan(""), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity(), 1e30}) {
        Errors.clear();
        Setting.jSerList = plat::Json::array({{{"ip", "h"}, {"port", d}}});
        Start.Ref_ServerIP();
        EXPECT_EQ(Start.Get_HostIP(), "h") << d;
        EXPECT_EQ(Start.Get_PortNo(), 0) << d;
        EXPECT_TRUE(Logged_Error("Payload \"port\"")) << d;
    }
}

}  // namespace
}  // namespace zr::test
