// The messages a socket manager queued for the server, read off its write
// buffer without a connection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/zrSocketManager.h"
#include "core/zrTCPHead.h"
#include "core/zrWriteBuf.h"

namespace zr::test {

struct Queued {
    zrTCPHead head;
    std::string text;
};

// The messages queued since the last call, in order; the write buffer is drained.
inline std::vector<Queued> Take_Queued(zrSocketManager& s) {
    std::vector<Queued> out;
    zrWriteBuf& wb = s.Get_WriteBuf();
    if (!wb.Copy_Buf()) return out;
    const uint8_t* p = wb.Get_Buffer();
    const int n = wb.Get_Length();
    for (int i = 0; i + zrTCPHead::HEAD_SIZE <= n;) {
        Queued q;
        q.head.Set_Data(p + i, size_t(n - i));
        q.text.assign(reinterpret_cast<const char*>(p + i + zrTCPHead::HEAD_SIZE), q.head.usLength);
        i += zrTCPHead::HEAD_SIZE + q.head.usLength;
        out.push_back(std::move(q));
    }
    return out;
}

// The texts of Take_Queued.
inline std::vector<std::string> Take_Queued_Texts(zrSocketManager& s) {
    std::vector<std::string> out;
    for (auto& q : Take_Queued(s)) out.push_back(std::move(q.text));
    return out;
}

}  // namespace zr::test
