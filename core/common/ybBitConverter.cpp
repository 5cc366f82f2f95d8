/*
 * Appends 2- and 4-byte values at a write position in a buffer that grows ahead of it, and cuts
 * the buffer to the written length when the bytes are taken.
 */
#include "core/common/ybBitConverter.h"

#include <cstring>

void ybBitConverter::Put(const void* p, int n) {
    // Keeps at least 16 bytes free before the copy: at position 242 of 256 only 14 are left, so
    // the buffer grows to 384.
    if (static_cast<int>(_Data.size()) - _iLoc < 16) _Data.resize(_Data.size() + 128);
    uint8_t tmp[4];
    std::memcpy(tmp, p, static_cast<size_t>(n));
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    for (int i = 0; i < n / 2; ++i) std::swap(tmp[i], tmp[n - 1 - i]);
#endif
    std::memcpy(_Data.data() + _iLoc, tmp, static_cast<size_t>(n));
    _iLoc += n;
}

std::vector<uint8_t> ybBitConverter::Get_Byte() {
    _Data.resize(static_cast<size_t>(_iLoc));
    return _Data;
}
