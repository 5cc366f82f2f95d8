// Scripts for the local game server from a JSON text (the zrserver program's --script):
//
//   {
//     "tcp": {
//       "1":    {"reply": [{"type": 2, "da1": 0, "data": 0, "payload": {"id": 5}}]},
//       "300":  {"reply": [{"type": 301}, {"type": 302, "payload": "text"}], "batch": true,
//                "chunk": 1, "pauseMs": 0, "delayMs": 0, "drop": false},
//       "9":    {"drop": true}
//     },
//     "http": {
//       "/zrServer.php": {"status": 200, "body": {"list": []}, "delayMs": 0,
//                         "contentType": "application/json", "chunk": 0}
//     },
//     "silent": false
//   }
//
// A payload or body that is a JSON value other than a string is sent as its compact text.
// Message fields left out are 0. Nothing is applied when the script has an error.
#pragma once

#include <string>

#include "tools/server/LocalServer.h"

namespace zrtools {

bool applyScript(LocalServer& server, const std::string& jsonText, std::string* error = nullptr);

}  // namespace zrtools
