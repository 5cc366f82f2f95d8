/*
 * Reads and writes the component's one integer property and, on Awake, makes its node persistent.
 */
#include "platform/engine/EntryPlaceholder.h"

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/Node.h"

namespace plat {

bool EntryPlaceholder::setProperty(const std::string& key, const std::string& value, std::string& error) {
    if (key == "MainMode") {
        if (prop::toInt(value, mainMode)) return true;
        error = "expected an integer, got '" + value + "'";
        return false;
    }
    return Component::setProperty(key, value, error);
}

void EntryPlaceholder::dumpProperties(PropertyList& out) const {
    out.emplace_back("MainMode", std::to_string(mainMode));
}

void EntryPlaceholder::Awake() {
    ++awakeCalls;
    // Persistence is kept on the root, so the whole tree around this node moves with it.
    if (node()) node()->setPersistent(true);
}

}  // namespace plat
