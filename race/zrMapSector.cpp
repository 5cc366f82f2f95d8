/*
 * Cuts the asset bytes into sector records and finds the sector under a point by linear scan or by
 * stepping away from a known index. Set_Data must have run first; until then the strip is empty
 * and lookups answer -1.
 */
#include "race/zrMapSector.h"

void zrMapSector::Set_Data(const std::vector<uint8_t>* data) {
    if (!data) return;
    const size_t n = data->size() / zrSector::RECORD;
    _Sector.assign(n, zrSector());
    _nSector = n;
    for (size_t i = 0; i < n; ++i) _Sector[i].Set_Data(*data, i * zrSector::RECORD);
}

int zrMapSector::Cross_ProductSign(int64_t index, float test_x, float test_y, int x1, int y1, int x2,
                                   int y2) const {
    const zrSector* s = Get_Sector(index);
    return s ? s->Cross_ProductSign(test_x, test_y, x1, y1, x2, y2) : 0;
}

int zrMapSector::Get_SectorID(float x, float z) const {
    for (size_t i = 0; i < _Sector.size(); ++i)
        if (_Sector[i].Get_InSector(x, z)) return int(i);
    return -1;
}

int zrMapSector::Get_ForwardSectorID(int64_t iSectorID, int iStep, float x, float z) const {
    for (int64_t i = 0; i < iStep; ++i) {
        // Indexes outside the strip are skipped, not fatal: from -2 with 4 steps, sectors 0 and 1
        // are still tried.
        if (iSectorID + i < 0 || uint64_t(iSectorID + i) >= _nSector) continue;
        const int id = Get_SectorID(iSectorID + i, x, z);
        if (id >= 0) return id;
    }
    return -1;
}

int zrMapSector::Get_BackwardSectorID(int64_t iSectorID, int iStep, float x, float z) const {
    // Stops at sector 0: from 2 with 5 steps the starting points are 2, 1 and 0.
    for (int64_t i = 0; i < iStep && i <= iSectorID; ++i) {
        const int id = Get_SectorID(iSectorID - i, x, z);
        if (id >= 0) return id;
    }
    return -1;
}

std::vector<zrSector::Line> zrMapSector::Draw_Line() const {
    std::vector<zrSector::Line> out;
    for (const zrSector& s : _Sector)
        for (const zrSector::Line& l : s.Draw_Line()) out.push_back(l);
    return out;
}
