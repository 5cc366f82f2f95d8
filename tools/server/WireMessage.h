// The local game server's own codec for the game protocol's messages: a 16-byte
// little-endian head (u16 type, u16 data, i32 da1, u16 count, u16 length, u32 sum) and
// `length` payload bytes. Written apart from the client's codec so each checks the other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zrtools {

inline constexpr size_t kHeadSize = 16;
// Largest unpacked batch the server accepts.
inline constexpr size_t kMaxBatchBytes = 4 * 1024 * 1024;

struct Message {
    uint16_t type = 0;
    uint16_t data = 0;
    int32_t da1 = 0;
    uint16_t count = 0;
    uint32_t sum = 0;
    std::string payload{};  // head length = payload.size()
};

// Head fields of `m` with length = payload size (must fit 16 bits).
void writeHead(const Message& m, uint16_t length, uint8_t out[kHeadSize]);
// Fills every head field of `m` from 16 bytes; returns the head's length field.
uint16_t readHead(const uint8_t in[kHeadSize], Message& m);

// Head and payload; empty when the payload is longer than 65,535 bytes.
std::string encode(const Message& m);
std::string encodeAll(const std::vector<Message>& list);

// Messages back to back. Stops at the first incomplete one and says why in `error`.
std::vector<Message> decodeAll(const std::string& bytes, std::string* error = nullptr);

// One ZRS_MAIN_BZIP2 message whose payload is the bzip2 stream of the messages back to back.
// False (with error) when the compressed stream does not fit one message.
bool makeBatch(const std::vector<Message>& list, Message& batch, std::string* error = nullptr);
// The messages inside a ZRC_MAIN_BZIP2 / ZRS_MAIN_BZIP2 payload.
std::vector<Message> openBatch(const std::string& payload, std::string* error = nullptr);

}  // namespace zrtools
