// The course builders: bind a course scene's scenery by tag, trim it once by
// the device's memory, then raise a detail level while the frame rate is low,
// hiding scenery in a fixed order per course. The level is kept in the
// profile between races; the frame-rate figures go to the server at exit.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Object.h"

class zrFormFPS;
namespace plat {
class FrameRateCounter;
}

class zrRaceSite {
public:
    // What one course binds and hides; fields are indices into its tags.
    struct Course {
        std::vector<const char*> tags;                // nullptr: made by Check_Memory, not found
        std::vector<int> trimShort;                   // short of memory
        std::vector<int> trimWarn;                    // ... and total <= 850
        std::vector<int> trimCritical;                // ... and total <= 650
        std::vector<int> trimEnough;                  // not short of memory
        std::vector<std::pair<int32_t, int>> ladder;  // hidden from that level on
    };

    virtual ~zrRaceSite() = default;
    virtual void Find_Object();
    virtual void Check_Memory();
    // Once a device second: raises the level by the counter's average frame
    // rate and keeps the profile's level; FormFPS (may be null) shows it.
    virtual void Cal_LodLevel(zrFormFPS* FormFPS);
    // The frame-rate report (915) when the race is left.
    void Send_Counter();

    int32_t Get_LodLevel() const { return _iLodLevel; }
    int32_t Get_LodSec() const { return _iLodSec; }
    // The object bound to field iField; none when missing or destroyed.
    plat::Handle<plat::Node> Get_Object(int iField) const;
    const Course* Get_Course() const { return _Course; }

    // Level raise for an average frame rate at a level.
    static int32_t Cal_Raise(int32_t iLevel, int32_t iAvg);
    // The running frame-rate counter; null when the scene has none.
    static plat::FrameRateCounter* Get_Counter();

protected:
    explicit zrRaceSite(const Course* course = nullptr) : _Course(course) {}
    void _Destroy_Object(int iField);
    void _Set_LodLevel(int32_t iLevel);
    static void _Reset_Counter();

    const Course* _Course;
    std::vector<plat::Handle<plat::Node>> _Objects;
    int32_t _iLodSec = 0;
    int32_t _iLodLevel = 0;
};

// The first course scene (map numbers 1 to 3).
class zrRaceShaTin : public zrRaceSite {
public:
    // Each course lists its own scene objects; the names both start with are
    // only alike, their slots belong to different scenes.
    enum Field {
        ReedA,
        ReedB,
        ReedC,
        ReedE,
        BushH,
        BushI,
        BushJ,
        BushL,
        BushN,
        BushP,
        BushW,
        BushX,
        BushElo,
        BushFlo,
        BushGlo,
        BushEhi,
        BushFhi,
        BushGhi,
        TreeBlo,
        TreeBhi,
        BigTreeC,
        StoneA,
        StandA,
        LamppostA,
        LamppostC,
        Building1,
        Building2,
        Building3,
        Building4,
        Building5,
        Building7,
        Building11,
        Building12,
        Building15,
        FieldCount
    };
    zrRaceShaTin();
    void Find_Object() override;
    void Check_Memory() override;

private:
    void _Make_BigTree();
};

// The second course scene (every other map number).
class zrRaceNakayama : public zrRaceSite {
public:
    enum Field {
        ReedA,
        ReedB,
        ReedC,
        ReedE,
        BushD,
        BushE,
        BushF,
        BushH,
        BushI,
        BushJ,
        BushL,
        BushN,
        BushW,
        BushX,
        Building2,
        Building3,
        Building4,
        Building5,
        Building6,
        Building7,
        Building8,
        Building9,
        Building10,
        Building11,
        Building12,
        Building13,
        Building14,
        LamppostA,
        FieldCount
    };
    zrRaceNakayama();
};
