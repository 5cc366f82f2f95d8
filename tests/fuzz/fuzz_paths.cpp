// Scene text through the path authoring tools (racetool path-walk and strip):
// the paths, the follow preview and the sector strips of any text that builds
// run a few fixed steps. A path whose coordinates stay within 1e6 gives times
// within its segments and finite positions.
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/SceneFile.h"
#include "race/zrFollowPath.h"
#include "race/zrPathMove.h"
#include "race/zsPathDefinition.h"
#include "tests/fuzz/FuzzKit.h"
#include "tests/support/Harness.h"

namespace {

// Built on the first call and kept for the whole run, so every input shares one engine. The kinds
// are registered in that same step, before any text is parsed or built.
plat::test::Harness& H() {
    static plat::test::Harness* h = [] {
        zrPathDefinition::Register_Kind();
        zrFollowPath::Register_Kind();
        zsPathDefinition::Register_Kind();
        plat::setLogSink([](plat::LogLevel, const std::string&) {});
        return new plat::test::Harness();
    }();
    return *h;
}

// A NaN coordinate fails its comparison, so it counts as not small, just as an infinite one does.
bool Small(const plat::Vec3& v) {
    return std::fabs(v.x) <= 1e6f && std::fabs(v.y) <= 1e6f && std::fabs(v.z) <= 1e6f;
}

void Check_Path(const zrPathDefinition& path, plat::Node& carrier) {
    const auto points = path.Get_PointList();
    bool small = true;
    for (const auto& p : points) small = small && Small(p.Point) && Small(p.In) && Small(p.Out);
    zrPathMove move;
    if (!move.Create(0, &path, &carrier)) fuzz::Fail("a path with an object builds");
    const float n = float(move._List.size());
    // Covers a distance before the start, the start itself, points along the way, the exact end
    // and one unit past it.
    for (float d : {-1.0f, 0.0f, 0.5f, 3.0f, move.Total() * 0.5f, move.Total(), move.Total() + 1}) {
        const float T = move._Dist_ToTime(d);
        move.Set_Location(d);
        // Negative distances and paths with large coordinates still run both calls above, but
        // their results are not judged.
        if (!small || d < 0) continue;
        // Time counts list entries from 0, so with 4 entries T must lie in 0 to 3. With fewer than
        // two there is no segment, and T need only be finite.
        if (!std::isfinite(T) || (n >= 2 && (T < 0 || T > n - 1)))
            fuzz::Fail("time " + std::to_string(T) + " outside the path");
        const plat::Vec3 at = move.Get_Position(d);
        if (!std::isfinite(at.x) || !std::isfinite(at.z) || !std::isfinite(carrier.position().x))
            fuzz::Fail("a position that is not finite");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::SceneDoc doc;
    plat::SceneError err;
    if (!plat::parseScene(fuzz::Text(data, size), "fuzz", doc, err)) return 0;
    plat::test::Harness& h = H();
    std::vector<plat::Node*> built;
    if (!plat::buildScene(h.engine(), doc, nullptr, false, built, err)) return 0;
    h.frame(3);  // the previews start and walk
    plat::Node* carrier = h.engine().createNode("Carrier");
    for (auto* p : h.engine().findAll<zrPathDefinition>()) Check_Path(*p, *carrier);
    for (auto* s : h.engine().findAll<zsPathDefinition>()) {
        const auto sectors = s->Build_Sectors();
        const std::string text = s->Overlay();
        // With Start 2 and two sectors the overlay must be empty; a third sector may give text. A
        // negative Start turns into a huge size_t, so any text then fails too.
        if (sectors.size() <= size_t(s->Start) && !text.empty()) fuzz::Fail("overlay of sectors not drawn");
    }
    // The engine outlives this input, so roots left here would turn up in the next input's
    // findAll.
    for (plat::Node* n : built) h.engine().destroy(n);
    h.engine().destroy(carrier);
    h.frame();
    return 0;
}
