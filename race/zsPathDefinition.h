// The authoring view of a sector strip (kind "sectorStrip"): the strip drawn
// between two rail paths (zrPathDefinition, named by `path1` and `path2`),
// `steps` samples per curved segment, one sector for a segment whose rail-1
// point carries the "Line" mark. Its overlay is text: one line per sector from
// `start` on. Nothing in the game makes or calls it; racetool strip does.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "race/zsSector.h"

class zsPathDefinition : public plat::Cloneable<zsPathDefinition> {
public:
    static constexpr int MAX_STEPS = 1000;

    int Steps = 20;     // sub-steps per curved segment, 1..MAX_STEPS
    int Start = 0;      // index of the first sector shown
    std::string Path1;  // node names of the two rails
    std::string Path2;

    static void Register_Kind();
    // The strip; empty when a rail is missing, and empty with "Count = a, b
    // error" on the engine console when the rails have different point counts.
    std::vector<zsSector> Build_Sectors() const;
    // The overlay: "sector K yellow|red LB=x,y,z RB=.. LT=.. RT=.." for every
    // sector from Start on (odd indices yellow, even red); each is drawn as the
    // lines LB-RB, LT-RT, LT-LB and RT-RB.
    std::string Overlay() const;

    std::string kind() const override { return "sectorStrip"; }
    bool setProperty(const std::string& key, const std::string& value, std::string& error) override;
    void dumpProperties(plat::PropertyList& out) const override;
};
