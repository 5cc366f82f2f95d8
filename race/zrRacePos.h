// Binary race positions (message 1012): one runner's entry (zrRacePos), the
// payload read whole (zrBoidPos), and the acceptance rules of a packet with
// the running count they keep (zrBoidPosFilter). Nothing here touches the
// flock; the controller applies what the filter lets through.
//
// Payload, little-endian, N runners, 16 * N + 12 bytes: i32 frames per packet,
// 4 reserved bytes, f32 course distance of runner 0, then per runner f32
// velocity x, y and position x, y.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class zrRacePos {
public:
    std::array<float, 2> r{};  // velocity x, y
    std::array<float, 2> p{};  // position x, y

    // r from bytes index and index + 4, p from index + 8 and index + 12.
    void Set_Data(const uint8_t* data, size_t index);
};

struct zrBoidPos {
    static constexpr int32_t MAX = 12;
    static constexpr size_t Length(int32_t iNum) { return 16 * size_t(iNum) + 12; }

    int32_t iFPS = 0;  // fixed steps over which runners move to the new positions
    float fDist = 0;   // course distance of runner 0 when the packet was made
    int32_t iNum = 0;  // runners read
    std::array<zrRacePos, MAX> Pos{};

    // Reads a payload of iNum runners (at most MAX); usLength must be exact.
    // False with the log text in stError for a wrong length, frames per
    // packet of 0 or less, or a value that is not finite.
    bool Read(int32_t iRaceNo, int32_t iRunners, const uint8_t* data, uint16_t usLength,
              std::string& stError);
};

class zrBoidPosFilter {
public:
    enum class Result {
        Ignored,  // another race, a duplicate or an older packet, or a bad payload
        Behind,   // the local field is ahead of the packet: dropped, count kept
        Glide,    // runners glide to the new positions
        Snap,     // runner 0 is too far off: every runner is put there at once
    };
    // What the packet is checked against.
    struct Local {
        int32_t iRaceNo = 0;   // current race
        int32_t iRunners = 0;  // the race's runner count
        bool bNode = false;    // relay nodes enabled: the same packet may come twice
        float fDist0 = 0;      // local runner 0: race distance and position
        float fX0 = 0;
        float fY0 = 0;
    };
    // Squared offset of runner 0 along x or y above which a packet snaps;
    // runners more than this far ahead of the packet's distance drop it.
    static constexpr float SNAP = 650;
    static constexpr float AHEAD = 12;

    // Checks one packet in order: race, count, payload (length, frames,
    // finite values), then stores the count, then the distance rule and the
    // snap test. Log lines go through zrObjectManager::Error_Log.
    Result Accept(const Local& local, int32_t iRaceNo, uint16_t usCount, const uint8_t* data,
                  uint16_t usLength, zrBoidPos& out);
    // Running count of the last accepted packet; -1 for a new race.
    int32_t Get_Count() const { return _iCount; }
    void Reset() { _iCount = -1; }

private:
    int32_t _iCount = -1;
};
