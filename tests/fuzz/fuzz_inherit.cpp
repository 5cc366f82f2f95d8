// The inheritance reply of the start road: the start manager's launch asks the
// local HTTP stub about the device, which answers with the fuzz input; the
// step reads the reply and refreshes the start screen.
#include <atomic>

#include "core/zrDeploy.h"
#include "platform/io/Http.h"
#include "platform/ui/UiKinds.h"
#include "tests/fuzz/FuzzStart.h"
#include "tests/support/Harness.h"
#include "tools/server/HttpStub.h"
#include "ui/zrIFormBase.h"

namespace {

struct Rig {
    Rig() : start("inherit") {
        plat::uiRegisterKinds();
        if (!web.start()) fuzz::Fail("cannot start the HTTP stub");
        zrDeploy d = *zrDeploy::Get();
        for (std::string* s :
             {&d.ZR_INHERIT_URL, &d.ZRE_INHERIT_URL, &d.ZR_TEST_INHERIT_URL, &d.ZR_TRAIL_INHERIT_URL,
              &d.ZR_IP_LIST_URL, &d.ZRE_IP_LIST_URL, &d.ZR_TEST_LIST_URL})
            *s = web.url("/");
        zrDeploy::Use(d);
        http.attach(h.engine());
        start.env.engine = &h.engine();
        start.env.http = &http;
        start.env.CloseWait = [this] { bAnswered = true; };
    }
    plat::test::Harness h;
    zrtools::HttpStub web;
    plat::HttpClient http;
    fuzz::StartRig start;
    bool bAnswered = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Rig* rig = new Rig();
    rig->web.route("/inherit/sn", {.body = fuzz::Text(data, size)});
    rig->bAnswered = false;
    rig->start.home.profile.Set_UID("");
    rig->start.start.Create();  // a device without an account asks first
    if (!rig->h.settle([] { return rig->bAnswered; })) fuzz::Fail("no answer from the stub");
    rig->h.frame();
    return 0;
}
