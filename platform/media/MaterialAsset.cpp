/*
 * Loads one-line material files into assets kept with the engine and ties one of them to the scene
 * as its skybox. loadMaterial looks for an asset already named by the path and otherwise has
 * readMaterial fill a new Material, which becomes an asset only if the whole file is accepted. The
 * skybox is held as a path in the scene settings, and skybox looks its material up through
 * loadMaterial at each call.
 */
#include "platform/media/MaterialAsset.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneFile.h"

namespace plat {

namespace {

// n floats separated by commas.
bool toFloats(const std::string& s, float* out, int n) {
    std::istringstream in(s);
    std::string part;
    int k = 0;
    while (std::getline(in, part, ',')) {
        // The count is tested first, so a surplus part is refused before it could be written past
        // the end of out.
        if (k == n || !prop::toFloat(part, out[k])) return false;
        ++k;
    }
    // getline gives no empty part after a last comma, so "1,2," would otherwise pass as two
    // numbers.
    return k == n && (s.empty() || s.back() != ',');
}

bool readMaterial(Engine& e, const std::string& path, Material& m, std::string& error) {
    SceneDoc doc;
    SceneError err;
    if (!loadSceneFile(e.resources().resourcePath(path, ".mat"), doc, err)) return error = err.text(), false;
    auto at = [&](int line, const std::string& msg) {
        error = SceneError{doc.file, line, msg}.text();
        return false;
    };
    if (!doc.settings.empty() || doc.roots.size() != 1) return at(0, "expected one material line");
    const SceneNodeDecl& d = doc.roots[0];
    if (d.components.size() != 1 || d.components[0].kind != "material" || !d.nodeProps.empty() ||
        !d.children.empty())
        return at(d.line, "expected one material line");
    for (auto& [k, v] : d.components[0].props) {
        float f[4];
        if (k == "texture") {
            const std::string file = e.assetsRoot() + "/textures/" + v + ".png";
            std::ifstream in(file, std::ios::binary);
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                             std::istreambuf_iterator<char>());
            auto t = std::make_shared<Texture>(1, 1);
            // Reading through the buffer iterators leaves the stream's state alone, so !in here
            // means that the file did not open.
            if (!in || !t->LoadImage(bytes)) return at(d.line, "texture " + file + " does not load");
            m.setMainTexture(std::move(t));
        } else if (k == "offset" && toFloats(v, f, 2)) {
            m.setMainTextureOffset({f[0], f[1]});
        } else if (k == "tiling" && toFloats(v, f, 2)) {
            m.setMainTextureScale({f[0], f[1]});
        } else if (k == "color" && toFloats(v, f, 4)) {
            m.setColor(Color(f[0], f[1], f[2], f[3]));
        } else if (k == "offset" || k == "tiling" || k == "color") {
            // Reached by a known key whose numbers failed above, so that it is not reported as
            // unknown.
            return at(d.line, k + ": expected " + (k == "color" ? "r,g,b,a" : "x,y") + ", got '" + v + "'");
        } else {
            return at(d.line, "unknown material key '" + k + "'");
        }
    }
    return true;
}

}  // namespace

MaterialAsset* loadMaterial(Engine& e, const std::string& path, std::string* error) {
    if (auto* a = e.find<MaterialAsset>(path)) return a;
    auto m = std::make_shared<Material>(path);
    std::string why;
    if (!readMaterial(e, path, *m, why)) {
        // A failure leaves no asset behind, so the next call reads the file and logs again.
        logError("material " + path + ": " + why);
        if (error) *error = why;
        return nullptr;
    }
    auto a = std::make_shared<MaterialAsset>();
    // The name is what the find above looks for; without it the file would be read again at each
    // call.
    a->setName(path);
    a->material = std::move(m);
    e.resources().keep(a);
    return a.get();
}

Material* skybox(Engine& e) {
    const std::string path = e.sceneSetting("skybox");
    if (path.empty()) return nullptr;
    auto* a = loadMaterial(e, path);
    return a ? a->material.get() : nullptr;
}

bool setSkybox(Engine& e, const std::string& path) {
    if (!loadMaterial(e, path)) return false;
    e.setSceneSetting("skybox", path);
    return true;
}

}  // namespace plat
