// Repeatable pseudo-random numbers read from the built-in "Random" table of
// doubles: the same seed and step give the same sequence on every device.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class zrRandom {
public:
    // Loads the table and sets the start index and the step (both taken
    // modulo, truncated toward zero: the step mod 9, the seed mod the count).
    zrRandom(int32_t iSeed, int32_t iCount);
    // The same over a given table image (little-endian 64-bit floats); a null
    // image stands for a missing table.
    zrRandom(int32_t iSeed, int32_t iCount, const std::vector<uint8_t>* pTable);

    // The next table value; 0 with an empty table.
    // Both inline: the race step draws them for every runner.
    double Rand() {
        if (!_data || _data->empty()) return 0;
        _iSeed += _iCount;
        if (_iSeed >= _NumData) _iSeed -= _NumData;
        if (_iSeed < 0) _iSeed += _NumData;  // only a negative step gets here
        return (*_data)[static_cast<size_t>(_iSeed)];
    }
    // The smaller bound plus (Rand() * (iMax - iMin)) truncated toward zero.
    int32_t Random(int32_t iMin, int32_t iMax) {
        double d = static_cast<double>(iMax) - static_cast<double>(iMin);
        int64_t lo = iMin < iMax ? iMin : iMax;
        int64_t r = lo + static_cast<int64_t>(std::trunc(Rand() * d));
        if (r < INT32_MIN) r = INT32_MIN;
        if (r > INT32_MAX) r = INT32_MAX;
        return static_cast<int32_t>(r);
    }

    int32_t Get_Seed() const { return _iSeed; }
    int32_t Get_Count() const { return _iCount; }
    int32_t Get_NumData() const { return _NumData; }

    // The built-in table file: <ZR_ROOT or .>/assets/tables/Random.bytes.
    static std::string Table_Path();

private:
    void _Init(int32_t iSeed, int32_t iCount, const std::vector<uint8_t>* pTable);

    int32_t _iSeed = 0;       // current index into the table
    int32_t _iCount = 0;      // step
    int32_t _NumData = 2048;  // values in the table (2048 until it is read)
    std::shared_ptr<const std::vector<double>> _data;
};
