// The player's account in the stable world: its binding, user id and import flag.
//
//   54  -> 55 (da1 0) the account bound to the text's "Email" (with its "Password"
//          digest); kRefused when either is missing or no text
//   52  -> 53 (da1 0) the account bound to the social id in the text; kRefused for no text
//   66  -> 67 (da1 0) the social login of a result post (the social id as text); kRefused
//          for no text; the binding is not touched
//   363 -> nothing: the import flag (da1 != 0) kept for the next login
//   login, with the setting "account_login" 1: 5 (da1 the record's "user_id"), 364 (da1
//          the import flag, 1 at first), 365 (da1 the binding kind, 0 none, 1 social or 2
//          e-mail; text the bound social id or address); without it the login names none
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
    int32_t bind_ = 0;   // the binding kind: 0 none, 1 social id, 2 e-mail
    std::string bound_;  // the bound social id or address
    bool import_ = true;
};

}  // namespace zrtools
