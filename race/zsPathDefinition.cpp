/*
 * Builds a strip of four-cornered sectors between two named rail paths and prints it as text.
 * Build_Sectors walks both point lists in step, turning a marked straight into one sector and a
 * curve into samples joined pairwise, with prev1 and prev2 carrying the last sample across
 * segments. Overlay rebuilds the strip on each call, so it follows the current properties.
 */
#include "race/zsPathDefinition.h"

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/Log.h"
#include "race/zrPathMove.h"

using plat::Vec3;

void zsPathDefinition::Register_Kind() {
    if (!plat::ComponentKinds::has("sectorStrip")) plat::ComponentKinds::add<zsPathDefinition>("sectorStrip");
}

bool zsPathDefinition::setProperty(const std::string& key, const std::string& value, std::string& error) {
    if (key == "steps") {
        int v = 0;
        if (plat::prop::toInt(value, v) && v >= 1 && v <= MAX_STEPS) return Steps = v, true;
        error = "expected an integer 1.." + std::to_string(MAX_STEPS) + ", got '" + value + "'";
        return false;
    }
    if (key == "start") {
        int v = 0;
        if (plat::prop::toInt(value, v) && v >= 0) return Start = v, true;
        error = "expected an integer of at least 0, got '" + value + "'";
        return false;
    }
    if (key == "path1") return Path1 = value, true;
    if (key == "path2") return Path2 = value, true;
    return Component::setProperty(key, value, error);
}

void zsPathDefinition::dumpProperties(plat::PropertyList& out) const {
    // Values equal to the defaults are left out, so 20 has to match the initial value of Steps in
    // the header. With a default of 30, a strip set to 20 would not be written and would come back
    // as 30.
    if (Steps != 20) out.emplace_back("steps", std::to_string(Steps));
    if (Start != 0) out.emplace_back("start", std::to_string(Start));
    if (!Path1.empty()) out.emplace_back("path1", Path1);
    if (!Path2.empty()) out.emplace_back("path2", Path2);
}

std::vector<zsSector> zsPathDefinition::Build_Sectors() const {
    std::vector<zsSector> out;
    const zrPathDefinition* p1 = zrPathDefinition::Find(Path1);
    const zrPathDefinition* p2 = zrPathDefinition::Find(Path2);
    if (!p1 || !p2) return out;
    const auto r1 = p1->Get_PointList();
    const auto r2 = p2->Get_PointList();
    // One index serves both lists below, so unequal lengths could read past the shorter one.
    if (r1.size() != r2.size()) {
        plat::logError("Count = " + std::to_string(r1.size()) + ", " + std::to_string(r2.size()) + " error");
        return out;
    }
    // Corners 1..4 become LB, RB, LT, RT.
    auto add = [&](const Vec3& c1, const Vec3& c2, const Vec3& c3, const Vec3& c4) {
        // zsSector declares its members as RB, LB, RT, LT, so each pair is swapped here.
        out.push_back({c2, c1, c4, c3});
    };
    Vec3 prev1, prev2;
    bool skip = true;  // the first sample of the strip and the first after a straight
    const int steps = Steps > 0 ? Steps : 1;
    for (size_t i = 0; i + 1 < r1.size(); ++i) {
        const zrFollowPoint &a1 = r1[i], &b1 = r1[i + 1], &a2 = r2[i], &b2 = r2[i + 1];
        if (a1.bLine) {
            if (i > 0) add(a1.Point, prev1, a2.Point, prev2);
            add(a1.Point, b1.Point, a2.Point, b2.Point);
            prev1 = b1.Point;
            prev2 = b2.Point;
            skip = true;
            continue;
        }
        for (int k = 0; k < steps; ++k) {
            const float t = float(k) / float(steps);
            const Vec3 s1 = zrPathDefinition::_Get_Position(a1.Point, a1.Out, b1.In, b1.Point, t);
            const Vec3 s2 = zrPathDefinition::_Get_Position(a2.Point, a2.Out, b2.In, b2.Point, t);
            // A sector needs two samples, so the first one only sets prev1 and prev2: with 2
            // steps, two curved segments from the start give four samples and three sectors. After
            // a straight, the first sample belongs to the rail point already held in prev1 and
            // prev2, so it is skipped too.
            if (!skip) add(prev1, s1, prev2, s2);
            skip = false;
            prev1 = s1;
            prev2 = s2;
        }
    }
    return out;
}

std::string zsPathDefinition::Overlay() const {
    const auto sectors = Build_Sectors();
    std::string text;
    // k counts from the start of the strip, so a sector keeps its number and colour whatever Start
    // is. A Start past the end gives empty text.
    for (size_t k = size_t(Start); k < sectors.size(); ++k) {
        const zsSector& s = sectors[k];
        text += "sector " + std::to_string(k) + (k % 2 ? " yellow" : " red") +
                " LB=" + plat::prop::fromVec3(s.LB) + " RB=" + plat::prop::fromVec3(s.RB) +
                " LT=" + plat::prop::fromVec3(s.LT) + " RT=" + plat::prop::fromVec3(s.RT) + "\n";
    }
    return text;
}
