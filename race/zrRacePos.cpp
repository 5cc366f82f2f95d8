/*
 * Turns one little-endian position payload into a zrBoidPos and tells the receiver what to do with
 * it. Accept is the entry: it rejects packets of another race or with a stale running count, has
 * Read decode and validate the bytes, and then compares runner 0 with the local field. The running
 * count is the one state kept between packets.
 */
#include "race/zrRacePos.h"

#include <bit>
#include <cmath>

#include "core/zrObjectManager.h"

namespace {

uint32_t U32(const uint8_t* d) {
    return uint32_t(d[0]) | uint32_t(d[1]) << 8 | uint32_t(d[2]) << 16 | uint32_t(d[3]) << 24;
}
float F32(const uint8_t* d) {
    return std::bit_cast<float>(U32(d));
}

}  // namespace

void zrRacePos::Set_Data(const uint8_t* data, size_t index) {
    r = {F32(data + index), F32(data + index + 4)};
    p = {F32(data + index + 8), F32(data + index + 12)};
}

bool zrBoidPos::Read(int32_t iRaceNo, int32_t iRunners, const uint8_t* data, uint16_t usLength,
                     std::string& stError) {
    const std::string race = "RaceNo=" + std::to_string(iRaceNo);
    // The runner range is tested before Length is called, since a negative count would become a
    // huge size_t, and Pos has MAX slots. Three runners need exactly 16 * 3 + 12 = 60 bytes.
    if (iRunners < 0 || iRunners > MAX || !data || usLength != Length(iRunners)) {
        stError = race + " pos length=" + std::to_string(usLength) + " error";
        return false;
    }
    iFPS = std::bit_cast<int32_t>(U32(data));
    if (iFPS <= 0) {
        stError = race + " pos frames=" + std::to_string(iFPS) + " error";
        return false;
    }
    fDist = F32(data + 8);
    if (!std::isfinite(fDist)) {
        stError = race + " pos distance not finite";
        return false;
    }
    iNum = iRunners;
    for (int32_t k = 0; k < iRunners; ++k) {
        zrRacePos& e = Pos[size_t(k)];
        e.Set_Data(data, 12 + 16 * size_t(k));
        // When this fails, the header fields and entries 0 to k are already overwritten, so a
        // caller must not use the struct after false.
        if (!std::isfinite(e.r[0]) || !std::isfinite(e.r[1]) || !std::isfinite(e.p[0]) ||
            !std::isfinite(e.p[1])) {
            stError = race + " pos runner " + std::to_string(k) + " not finite";
            return false;
        }
    }
    return true;
}

zrBoidPosFilter::Result zrBoidPosFilter::Accept(const Local& local, int32_t iRaceNo, uint16_t usCount,
                                                const uint8_t* data, uint16_t usLength, zrBoidPos& out) {
    if (iRaceNo != local.iRaceNo) {
        zrObjectManager::Error_Log("Recv_BoidPos RaceNo=" + std::to_string(iRaceNo) + ", " +
                                   std::to_string(local.iRaceNo));
        return Result::Ignored;
    }
    const int32_t count = usCount;
    if (local.bNode) {
        // The relay nodes and TCP carry the same packets: the first copy counts.
        if (count <= _iCount) return Result::Ignored;
    } else if (count < _iCount) {
        zrObjectManager::Error_Log("RaceNo=" + std::to_string(iRaceNo) + " pos count error (" +
                                   std::to_string(_iCount) + ", " + std::to_string(count) + ")");
        return Result::Ignored;
    }
    // A malformed copy must not keep the good copy from the other path out.
    std::string error;
    if (!out.Read(iRaceNo, local.iRunners, data, usLength, error)) {
        zrObjectManager::Error_Log(error);
        return Result::Ignored;
    }
    // Stored before the distance rule, so a packet answered with Behind still uses up its count.
    _iCount = count;
    if (local.fDist0 - out.fDist > AHEAD) return Result::Behind;
    if (out.iNum == 0) return Result::Glide;
    const float dx = local.fX0 - out.Pos[0].p[0];
    const float dy = local.fY0 - out.Pos[0].p[1];
    // Each axis is tested alone on its square: an offset of 25 gives 625 and glides, 26 gives 676
    // and snaps.
    return dx * dx > SNAP || dy * dy > SNAP ? Result::Snap : Result::Glide;
}
