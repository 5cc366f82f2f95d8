/*
 * Turns messages into bytes and back, and packs several of them into one compressed message.
 * Encoding writes a fixed head and then the payload, so a stream is just messages laid end to end,
 * and the decoder finds each next head from the length in the one before. makeBatch compresses
 * such a stream into the payload of a single message, and openBatch reverses it through the same
 * decoder.
 */
#include "tools/server/WireMessage.h"

#include <span>

#include "core/CommonMessages.h"
#include "platform/io/BZip2.h"

namespace zrtools {

namespace {

// Shifting byte by byte gives little-endian order whatever the host uses: 0x0295 is stored as 95
// 02.
void put16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint16_t get16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t get32(const uint8_t* p) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

}  // namespace

void writeHead(const Message& m, uint16_t length, uint8_t out[kHeadSize]) {
    put16(out + 0, m.type);
    put16(out + 2, m.data);
    put32(out + 4, static_cast<uint32_t>(m.da1));
    put16(out + 8, m.count);
    put16(out + 10, length);
    put32(out + 12, m.sum);
}

// The length is returned because Message has no field for it; the payload is left untouched.
uint16_t readHead(const uint8_t in[kHeadSize], Message& m) {
    m.type = get16(in + 0);
    m.data = get16(in + 2);
    m.da1 = static_cast<int32_t>(get32(in + 4));
    m.count = get16(in + 8);
    m.sum = get32(in + 12);
    return get16(in + 10);
}

std::string encode(const Message& m) {
    if (m.payload.size() > 0xFFFF) return {};
    uint8_t head[kHeadSize];
    writeHead(m, static_cast<uint16_t>(m.payload.size()), head);
    std::string out(reinterpret_cast<const char*>(head), kHeadSize);
    out += m.payload;
    return out;
}

std::string encodeAll(const std::vector<Message>& list) {
    std::string out;
    for (const auto& m : list) out += encode(m);
    return out;
}

std::vector<Message> decodeAll(const std::string& bytes, std::string* error) {
    std::vector<Message> out;
    size_t at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < kHeadSize) {
            if (error) *error = "incomplete head at " + std::to_string(at);
            break;
        }
        Message m;
        uint16_t len = readHead(reinterpret_cast<const uint8_t*>(bytes.data() + at), m);
        // The subtraction can't wrap, as the check above made sure of a whole head. Messages read
        // before the break are still returned.
        if (bytes.size() - at - kHeadSize < len) {
            if (error) *error = "incomplete payload at " + std::to_string(at);
            break;
        }
        m.payload = bytes.substr(at + kHeadSize, len);
        out.push_back(std::move(m));
        // Payloads of 5 and 0 bytes put the heads at 0 and 21 and the end at 37.
        at += kHeadSize + len;
    }
    return out;
}

bool makeBatch(const std::vector<Message>& list, Message& batch, std::string* error) {
    std::string plain = encodeAll(list);
    plat::BZip2 bz;
    std::vector<uint8_t> packed;
    if (!bz.compress(std::span(reinterpret_cast<const uint8_t*>(plain.data()), plain.size()), packed, error))
        return false;
    // The limit applies to the compressed size, since the head's length field has 16 bits. batch
    // is not written until this passes.
    if (packed.size() > 0xFFFF) {
        if (error) *error = "batch too large: " + std::to_string(packed.size()) + " compressed bytes";
        return false;
    }
    batch = Message{};
    batch.type = Common::ZRS_MAIN_BZIP2;
    batch.payload.assign(packed.begin(), packed.end());
    return true;
}

std::vector<Message> openBatch(const std::string& payload, std::string* error) {
    // The cap bounds how far a small payload can unpack.
    auto r = plat::BZip2::decompress(
        std::span(reinterpret_cast<const uint8_t*>(payload.data()), payload.size()), kMaxBatchBytes);
    if (!r.ok()) {
        if (error) *error = r.error;
        return {};
    }
    return decodeAll(std::string(r.bytes.begin(), r.bytes.end()), error);
}

}  // namespace zrtools
