/*
 * Answers a banner request with up to three messages built from the world's settings. Each is
 * added only if its setting exists with the expected type, so a wrongly typed one is skipped like
 * a missing one.
 */
#include "tools/server/NoticePart.h"

#include "platform/io/Json.h"

namespace zrtools {

namespace {

namespace C = Common;

}  // namespace

void NoticePart::attach(GameServer& srv) {
    srv.onMessage(C::ZRC_BANNER_DATA, [this](const Message&, int) {
        // All three lookups use this one local copy, so their iterators stay valid throughout.
        const plat::Json s = core_.settings();
        Reply r;
        if (auto it = s.find("banner"); it != s.end() && it->is_object())
            r.messages.push_back({.type = C::ZRS_BANNER_DATA, .payload = it->dump()});
        // The maintenance notices come with the notices the interface asks for.
        if (auto it = s.find("maintain_mess"); it != s.end() && it->is_string())
            r.messages.push_back({.type = C::ZRS_MAINTAIN_MESS, .payload = it->get<std::string>()});
        if (auto it = s.find("maintain"); it != s.end() && it->is_number_integer())
            r.messages.push_back({.type = C::ZRS_MAINTAIN, .da1 = it->get<int32_t>()});
        // With none of the settings present this is an empty reply.
        return r;
    });
}

}  // namespace zrtools
