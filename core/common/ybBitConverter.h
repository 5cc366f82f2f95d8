// Growable little-endian byte writer, and the small point records of the
// packed resource format.
#pragma once

#include <cstdint>
#include <vector>

class ybBitConverter {
public:
    ybBitConverter() : _Data(256) {}

    void To_Byte(int16_t v) { Put(&v, 2); }
    void To_Byte(int32_t v) { Put(&v, 4); }
    void To_Byte(float v) { Put(&v, 4); }
    int Get_Length() const { return _iLoc; }
    int Get_Capacity() const { return static_cast<int>(_Data.size()); }
    // The written bytes; the buffer is cut to them.
    std::vector<uint8_t> Get_Byte();

private:
    void Put(const void* p, int n);

    std::vector<uint8_t> _Data;
    int _iLoc = 0;
};

struct ybPoint2 {
    float x = 0, y = 0;
};
struct ybPoint3 {
    float x = 0, y = 0, z = 0;
};
struct ybPoint4 {
    float x = 0, y = 0, z = 0, h = 0;
};
