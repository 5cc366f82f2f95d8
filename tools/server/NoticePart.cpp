#include "tools/server/NoticePart.h"

#include "platform/io/Json.h"

namespace zrtools {

namespace {

namespace C = Common;

}  // namespace

void NoticePart::attach(GameServer& srv) {
    srv.onMessage(C::ZRC_BANNER_DATA, [this](const Message&, int) {
        const plat::Json s = core_.settings();
        auto it = s.find("banner");
        if (it == s.end() || !it->is_object()) return Reply{};
        return Reply::of({{.type = C::ZRS_BANNER_DATA, .payload = it->dump()}});
    });
}

}  // namespace zrtools
