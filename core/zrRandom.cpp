#include "core/zrRandom.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

namespace {

// The built-in table, read once for the run (null image when missing).
const std::vector<uint8_t>* Builtin_Table() {
    static std::once_flag once;
    static std::unique_ptr<std::vector<uint8_t>> table;
    std::call_once(once, [] {
        std::ifstream in(zrRandom::Table_Path(), std::ios::binary);
        if (!in) return;
        table = std::make_unique<std::vector<uint8_t>>(std::istreambuf_iterator<char>(in),
                                                       std::istreambuf_iterator<char>());
    });
    return table.get();
}

double Read_LE_Double(const uint8_t* p) {
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

}  // namespace

std::string zrRandom::Table_Path() {
    const char* root = std::getenv("ZR_ROOT");
    std::string base = (root && *root) ? root : ".";
    return base + "/assets/tables/Random.bytes";
}

zrRandom::zrRandom(int32_t iSeed, int32_t iCount) {
    _Init(iSeed, iCount, Builtin_Table());
}

zrRandom::zrRandom(int32_t iSeed, int32_t iCount, const std::vector<uint8_t>* pTable) {
    _Init(iSeed, iCount, pTable);
}

void zrRandom::_Init(int32_t iSeed, int32_t iCount, const std::vector<uint8_t>* pTable) {
    _NumData = 2048;
    if (!pTable) return;  // no table: every Rand() is 0
    _iCount = iCount % 9;
    size_t n = pTable->size() / 8;
    if (n > INT32_MAX) n = INT32_MAX;
    _NumData = static_cast<int32_t>(n);
    if (_NumData == 0) return;  // shorter than one value: an empty table, no division
    _iSeed = iSeed % _NumData;
    if (_iSeed < 0) _iSeed += _NumData;  // callers pass seeds >= 0; keep any index in the table
    auto data = std::make_shared<std::vector<double>>(n);
    for (size_t i = 0; i < n; ++i) (*data)[i] = Read_LE_Double(pTable->data() + 8 * i);
    _data = std::move(data);
}
