/*
 * Holds one account binding and an import flag in memory, changes them from client messages and
 * reports them at login. The e-mail and social handlers write the same two fields, so a later
 * binding replaces an earlier one of either kind. The handlers and login take mu_ to use these
 * fields, so login sees a kind and a text that belong together.
 */
#include "tools/server/AccountPart.h"

#include "platform/io/Json.h"

namespace zrtools {

namespace {

namespace C = Common;

}  // namespace

void AccountPart::attach(GameServer& srv) {
    srv.onMessage(C::ZRC_BIND_EMAIL, [this](const Message& m, int) {
        const auto j = plat::parseJson(m.payload);
        // The tests run left to right, so the text is known to be an object before a key is looked
        // up. An empty Password passes, an empty Email does not.
        const bool ok = j && j->is_object() && j->contains("Email") && (*j)["Email"].is_string() &&
                        !(*j)["Email"].get<std::string>().empty() && j->contains("Password") &&
                        (*j)["Password"].is_string();
        if (ok) {
            std::lock_guard lk(mu_);
            bind_ = 2;
            bound_ = (*j)["Email"].get<std::string>();
        }
        return Reply::of({{.type = C::ZRS_BIND_EMAIL, .da1 = ok ? 0 : kRefused}});
    });
    srv.onMessage(C::ZRC_BIND_FB, [this](const Message& m, int) {
        if (m.payload.empty()) return Reply::of({{.type = C::ZRS_BIND_FB, .da1 = kRefused}});
        std::lock_guard lk(mu_);
        bind_ = 1;
        bound_ = m.payload;
        return Reply::of({{.type = C::ZRS_BIND_FB, .da1 = 0}});
    });
    srv.onMessage(C::ZRC_FB_POST_LOGIN, [](const Message& m, int) {
        return Reply::of({{.type = C::ZRS_FB_POST_LOGIN, .da1 = m.payload.empty() ? kRefused : 0}});
    });
    srv.onMessage(C::ZRC_CHAR_IMPORT, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        import_ = m.da1 != 0;
        return Reply{};
    });
}

void AccountPart::login(std::vector<Message>& out) {
    if (core_.setting("account_login", 0) == 0) return;
    const int64_t uid = core_.with([](Record& r) { return Record::integer(r.player, "user_id"); });
    std::lock_guard lk(mu_);
    out.push_back({.type = C::ZRS_CHAR_UID, .da1 = int32_t(uid)});
    out.push_back({.type = C::ZRS_CHAR_IMPORT, .da1 = import_ ? 1 : 0});
    out.push_back({.type = C::ZRS_CHAR_BIND_DATA, .da1 = bind_, .payload = bound_});
}

}  // namespace zrtools
