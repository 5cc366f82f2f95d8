// The course builders: course objects, detail levels and the frame-rate
// report of one course scene. Build nothing yet.
#pragma once

#include <cstdint>

class zrFormFPS;

class zrRaceSite {
public:
    virtual ~zrRaceSite() = default;
    virtual void Find_Object() {}
    virtual void Check_Memory() {}
    virtual void Cal_LodLevel(zrFormFPS* FormFPS) { (void)FormFPS; }
    virtual void Send_Counter() {}
};

// The first course scene (map numbers 1 to 3).
class zrRaceShaTin : public zrRaceSite {};
// The second course scene (every other map number).
class zrRaceNakayama : public zrRaceSite {};
