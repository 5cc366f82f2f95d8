// The player's account in the stable world: its binding, user id and import flag.
//
//   54  -> 55 (da1 0) the account bound to the text's "Email" (with its "Password"
//          digest); kRefused when either is missing or no text
//   363 -> nothing: the import flag (da1 != 0) kept for the next login
//   login, with the setting "account_login" 1: 5 (da1 the record's "user_id"), 364 (da1
//          the import flag, 1 at first), 365 (da1 the binding kind, 0 none or 2 e-mail;
//          text the bound address); without it the login names none of them
//
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "tools/server/WorldCore.h"

namespace zrtools {

class AccountPart : public WorldPart {
public:
    static constexpr int32_t kRefused = 5;

    using WorldPart::WorldPart;
    void attach(GameServer& srv) override;
    void login(std::vector<Message>& out) override;

private:
    std::mutex mu_;
    std::string email_;  // the bound address, "" when unbound
    bool import_ = true;
};

}  // namespace zrtools
