/*
 * Start builds an arc-length table for the named path, and FixedUpdate then turns a growing
 * distance into a path time and has the mover place the node there. Angle and Path are read only
 * in Start, so setting either property later does not alter a walk already begun. Without a path
 * the table stays empty and FixedUpdate returns at once.
 */
#include "race/zrFollowPath.h"

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

void zrFollowPath::Register_Kind() {
    // The kind is added only when absent, so a repeated call changes nothing.
    if (!plat::ComponentKinds::has("followPath")) plat::ComponentKinds::add<zrFollowPath>("followPath");
}

bool zrFollowPath::setProperty(const std::string& key, const std::string& value, std::string& error) {
    if (key == "angle") {
        if (plat::prop::toFloat(value, Angle)) return true;
        error = "expected a number, got '" + value + "'";
        return false;
    }
    if (key == "path") return Path = value, true;
    return Component::setProperty(key, value, error);
}

void zrFollowPath::dumpProperties(plat::PropertyList& out) const {
    // Values still at their defaults are left out of the dump.
    if (Angle != 0) out.emplace_back("angle", plat::prop::fromFloat(Angle));
    if (!Path.empty()) out.emplace_back("path", Path);
}

void zrFollowPath::Start() {
    const zrPathDefinition* path = zrPathDefinition::Find(Path);
    if (!path) {
        plat::logInfo("Attach the object with the script PathDefinition");
        return;
    }
    // The angle must be in place before Create and the first Set_Time use the mover.
    _Move._fAngle = Angle;
    if (!_Move.Create(0, path, node())) return;
    // The last point gets no line. Writing i + 1 < size also keeps an empty list from wrapping the
    // unsigned size, as size - 1 would.
    for (size_t i = 0; i + 1 < _Move._List.size(); ++i) {
        const zrFollowPoint& p = _Move._List[i];
        plat::logInfo(std::to_string(i + 1) + ". length=" + plat::prop::fromFloat(p.fLength) +
                      " Total=" + plat::prop::fromFloat(p.fTotal));
    }
}

void zrFollowPath::FixedUpdate() {
    if (_Move._List.empty()) return;
    _fDist += 1;
    // No end clamp: past the end nothing is found and the walk stops there.
    _fTime = _Move._Find_Time(_fDist);
    if (!_Move.Set_Time(_fTime)) return;
    const plat::Vec3 at = node()->localPosition();
    if (at.z <= 145) return;
    // Both windows are half open: x = 152.4 gives "Path6B_1", while x = 153 gives no mark.
    const char* mark = at.x >= 152 && at.x < 153   ? "Path6B_1"
                       : at.x >= -48 && at.x < -47 ? "Path6B_2"
                                                   : nullptr;
    if (mark)
        plat::logInfo(std::string(mark) + "  t=" + plat::prop::fromFloat(_fTime) +
                      "  dist=" + plat::prop::fromFloat(_fDist));
}
