// Shared pieces of the transport tests: a recording message target, a log
// capture and byte builders.
#pragma once

#include <bzlib.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/zrIManager.h"
#include "core/zrObjectManager.h"
#include "core/zrTCPHead.h"

namespace transport_test {

using Bytes = std::vector<uint8_t>;

// One dispatched message as the target saw it.
struct Seen {
    uint16_t usType = 0;
    int32_t dwDa1 = 0;
    uint16_t usData = 0;
    // Tells which overload was called. usCount and binary are filled only when it is true, text
    // only when it is false.
    bool bBinary = false;
    uint16_t usCount = 0;
    std::optional<std::string> text;  // text overload; nullopt = null text
    Bytes binary;
};

// Stores a copy of each message under a mutex, so one thread can dispatch while another polls size
// or takes the list. Both overloads report the message as handled.
class Recorder : public zrIManager {
public:
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override {
        Seen s;
        s.usType = usType, s.dwDa1 = dwDa1, s.usData = usData;
        // An empty string gives a text that is set but empty, which stays distinct from a null
        // pointer.
        if (StrJson) s.text = *StrJson;
        add(std::move(s));
        return true;
    }
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, uint16_t usCount, const uint8_t* data,
                    uint16_t usLength) override {
        Seen s;
        s.usType = usType, s.dwDa1 = dwDa1, s.usData = usData, s.bBinary = true, s.usCount = usCount;
        s.binary.assign(data, data + usLength);
        add(std::move(s));
        return true;
    }
    std::vector<Seen> take() {
        std::lock_guard<std::mutex> l(m);
        // Moving the list out leaves the recorder empty, so size counts the messages since the
        // last take.
        return std::move(seen);
    }
    size_t size() {
        std::lock_guard<std::mutex> l(m);
        return seen.size();
    }

private:
    void add(Seen s) {
        std::lock_guard<std::mutex> l(m);
        seen.push_back(std::move(s));
    }
    std::mutex m;
    std::vector<Seen> seen;
};

// Collects every log line while alive.
class LogCapture {
public:
    LogCapture() {
        // Tap.Line is one shared slot: a later capture replaces this one, and the destructor of
        // either clears the hook for both. The lambda holds this, so the hook must not outlive the
        // object.
        zrObjectManager::Tap.Line = [this](const char* type, const std::string& str) {
            std::lock_guard<std::mutex> l(m);
            // Type and text are joined by a space, so a search for "ERROR boot" matches both at
            // once.
            lines.push_back(std::string(type) + " " + str);
        };
    }
    ~LogCapture() { zrObjectManager::Tap = {}; }
    bool has(const std::string& part) {
        std::lock_guard<std::mutex> l(m);
        for (auto& s : lines)
            if (s.find(part) != std::string::npos) return true;
        return false;
    }
    int count(const std::string& part) {
        std::lock_guard<std::mutex> l(m);
        int n = 0;
        // Adds one per matching line, however often part occurs in it.
        for (auto& s : lines) n += s.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> all() {
        std::lock_guard<std::mutex> l(m);
        return lines;
    }

private:
    std::mutex m;
    std::vector<std::string> lines;
};

// length is only written into the head and no payload is added, so the caller appends the bytes it
// announces, as batch does.
inline Bytes head(uint16_t type, int32_t da1, uint16_t data, uint16_t count = 0, uint16_t length = 0) {
    auto a = zrTCPHead(type, da1, data, count, length).Get_Byte();
    return Bytes(a.begin(), a.end());
}

// Head plus text payload.
inline Bytes msg(uint16_t type, int32_t da1, uint16_t data, const std::string& text) {
    // The length field has 16 bits, so text must stay within 65,535 bytes. "hi" gives a length of
    // 2 and an 18-byte message.
    Bytes h = head(type, da1, data, 0, uint16_t(text.size()));
    // Sized once: gcc 12 reads an insert onto the 16-byte head as out of bounds.
    Bytes b(h.size() + text.size());
    std::copy(h.begin(), h.end(), b.begin());
    std::copy(text.begin(), text.end(), b.begin() + std::ptrdiff_t(h.size()));
    return b;
}

// Joins messages back to back, as a stream carries them, so that one buffer can hold several or
// end in a partial one.
inline Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

inline Bytes bz2(const Bytes& in) {
    // Room for input that does not shrink: bzip2 may need 1% plus 600 bytes more than it was
    // given. For 1,000 bytes this reserves 1,710.
    Bytes out(in.size() + in.size() / 100 + 700);
    // Holds the capacity going in and the compressed size coming out.
    unsigned n = unsigned(out.size());
    int r = BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(out.data()), &n,
                                     const_cast<char*>(reinterpret_cast<const char*>(in.data())),
                                     unsigned(in.size()), 9, 0, 0);
    // An empty result means failure, since even empty input compresses to a stream with a header
    // and trailer.
    if (r != BZ_OK) return {};
    out.resize(n);
    return out;
}

// cap bounds the unpacked size. Output beyond it makes the call fail and gives an empty result,
// which looks the same as a stream that unpacks to nothing.
inline Bytes unbz2(const uint8_t* in, size_t n, size_t cap = 1 << 20) {
    Bytes out(cap);
    unsigned m = unsigned(cap);
    int r =
        BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(out.data()), &m,
                                   const_cast<char*>(reinterpret_cast<const char*>(in)), unsigned(n), 0, 0);
    if (r != BZ_OK) return {};
    out.resize(m);
    return out;
}

// An 8002 batch holding the given bytes.
inline Bytes batch(const Bytes& content) {
    Bytes z = bz2(content);
    // The head's length is the compressed size, not that of content, because it counts the bytes
    // that follow on the wire.
    Bytes b = head(8002, 0, 0, 0, uint16_t(z.size()));
    b.insert(b.end(), z.begin(), z.end());
    return b;
}

inline std::string hex(const uint8_t* p, size_t n) {
    static const char* d = "0123456789ABCDEF";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        if (i) s += ' ';
        // High four bits first, so the bytes 31 and 160 give "1F A0".
        s += d[p[i] >> 4];
        s += d[p[i] & 15];
    }
    return s;
}
inline std::string hex(const Bytes& b) {
    return hex(b.data(), b.size());
}

}  // namespace transport_test
