// The sector strip of one course layout, read from its sector asset (76-byte
// records back to back, no header; a shorter remainder is ignored), and the
// lookups of which sector holds a point. Getters taking an index answer none
// or 0 for an index outside the strip.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "race/zrSector.h"

class zrMapSector {
public:
    // Replaces the strip; nothing for null.
    void Set_Data(const std::vector<uint8_t>* data);

    uint32_t Get_NumSector() const { return uint32_t(_nSector); }
    const zrSector* Get_Sector(int64_t index) const {
        return uint64_t(index) < _nSector ? &_Sector[size_t(index)]
                                          : nullptr;  // a negative one wraps past it
    }
    float Get_Angle(int64_t index) const {
        const zrSector* s = Get_Sector(index);
        return s ? s->Get_Angle() : 0.0f;
    }
    // Corner values (8), forward and second centre (2 each); null outside the strip.
    const float* Get_Point(int64_t index) const {
        const zrSector* s = Get_Sector(index);
        return s ? s->Get_Point().data() : nullptr;
    }
    const float* Get_Forward(int64_t index) const {
        const zrSector* s = Get_Sector(index);
        return s ? s->Get_Forward().data() : nullptr;
    }
    const float* Get_SectorCenter2(int64_t index) const {
        const zrSector* s = Get_Sector(index);
        return s ? s->Get_SectorCenter2().data() : nullptr;
    }
    bool Get_IsInner(int64_t index, float x, float z) const {
        const zrSector* s = Get_Sector(index);
        return s && s->Get_IsInner(x, z);
    }
    bool Get_IsOuter(int64_t index, float x, float z) const {
        const zrSector* s = Get_Sector(index);
        return s && s->Get_IsOuter(x, z);
    }
    bool Get_InSector(int64_t index, float x, float z) const {
        const zrSector* s = Get_Sector(index);
        return s && s->Get_InSector(x, z);
    }
    std::array<float, 2> Attract_ToEdgeForce(int64_t index, const std::array<float, 2>& pos) const {
        const zrSector* s = Get_Sector(index);
        return s ? s->Attract_ToEdgeForce(pos) : std::array<float, 2>{0, 0};
    }
    int Cross_ProductSign(int64_t index, float test_x, float test_y, int x1, int y1, int x2, int y2) const;

    // The first sector from 0 up that holds the point; -1 when none does.
    int Get_SectorID(float x, float z) const;
    // Local lookup: index, then index + 1, then index - 1; -1 when none holds it
    // (or index is outside the strip).
    int Get_SectorID(int64_t index, float x, float z) const {
        if (!Get_Sector(index)) return -1;
        if (Get_InSector(index, x, z)) return int(index);
        if (Get_InSector(index + 1, x, z)) return int(index + 1);
        if (index > 0 && Get_InSector(index - 1, x, z)) return int(index - 1);
        return -1;
    }
    // Local lookups at iSectorID + i for i < iStep (inside the strip); the first found.
    int Get_ForwardSectorID(int64_t iSectorID, int iStep, float x, float z) const;
    // Local lookups at iSectorID - i for i < iStep and i <= iSectorID; the first found.
    int Get_BackwardSectorID(int64_t iSectorID, int iStep, float x, float z) const;

    // Debug lines of every sector.
    std::vector<zrSector::Line> Draw_Line() const;

private:
    std::vector<zrSector> _Sector;
    uint64_t _nSector = 0;  // _Sector.size(), kept so the lookups do not divide by the record size
};
