/*
 * Reads typed values from shared, read-only bytes. The fread overloads and Read_Bytes go through
 * Take, which alone checks the bounds, copies, moves the cursor and sets the failed flag.
 */
#include "core/common/ybStream.h"

#include <cstring>

ybStream::ybStream(std::vector<uint8_t> d)
    : ybStream(std::make_shared<const std::vector<uint8_t>>(std::move(d))) {}

// _Data is declared before _iSize, so the size comes from the member already filled. A null
// pointer gives an empty stream.
ybStream::ybStream(std::shared_ptr<const std::vector<uint8_t>> d)
    : _Data(std::move(d)), _iSize(_Data ? static_cast<int>(_Data->size()) : 0) {}

bool ybStream::Take(void* out, int n) {
    // Comparing n with the bytes left avoids overflow in _iLoc + n. With size 10 and cursor 8, n =
    // 2 passes and n = 3 fails.
    if (n < 0 || _iLoc < 0 || _iLoc >= _iSize || n > _iSize - _iLoc) {
        // A zero-length read exactly at the end returns false without marking the stream failed.
        if (n != 0 || _iLoc > _iSize) _bFailed = true;
        return false;
    }
    if (n) std::memcpy(out, _Data->data() + _iLoc, static_cast<size_t>(n));
    _iLoc += n;
    return true;
}

void ybStream::fread(bool& v) {
    uint8_t b;
    if (Take(&b, 1)) v = b != 0;
}

template <class T>
static T From_LE(const uint8_t* p) {
    T v{};
    uint8_t tmp[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i) tmp[i] = p[i];
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    for (size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(tmp[i], tmp[sizeof(T) - 1 - i]);
#endif
    std::memcpy(&v, tmp, sizeof(T));
    return v;
}

#define YB_STREAM_READ(T)                          \
    void ybStream::fread(T& v) {                   \
        uint8_t b[sizeof(T)];                      \
        if (Take(b, sizeof(T))) v = From_LE<T>(b); \
    }
YB_STREAM_READ(int16_t)
YB_STREAM_READ(uint16_t)
YB_STREAM_READ(int32_t)
YB_STREAM_READ(uint32_t)
YB_STREAM_READ(float)
#undef YB_STREAM_READ

void ybStream::fread(uint8_t& v) {
    Take(&v, 1);
}

void ybStream::fread(uint8_t* d, int iLength) {
    if (d) Take(d, iLength);
}

void ybStream::fread(char* d, int iLength) {
    if (d) Take(d, iLength);
}

void ybStream::fread(std::string& d, int iLength) {
    // A length of zero or less leaves the text and the cursor as they were and does not fail the
    // stream.
    if (iLength <= 0) return;
    std::string tmp(static_cast<size_t>(iLength), '\0');
    if (Take(tmp.data(), iLength)) {
        tmp.pop_back();
        d = std::move(tmp);
    }
}

std::vector<uint8_t> ybStream::Read_Bytes(int iLength) {
    std::vector<uint8_t> out(iLength > 0 ? static_cast<size_t>(iLength) : 0);
    if (!Take(out.data(), iLength)) out.clear();
    return out;
}
