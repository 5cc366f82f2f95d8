/*
 * Loads templates, raw data and bundles from disk and hands their ownership to the engine.
 * Scene-format files are parsed into a SceneDoc, then built with the asset flag and no parent,
 * which lists the root nodes in the engine's assets. The two caches and the bundles hold only weak
 * handles, so a destroyed asset reads as none instead of dangling.
 */
#include "platform/engine/Resources.h"

#include <fstream>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneFile.h"

namespace plat {

namespace {
// Binary mode keeps the bytes as they are on disk. An empty file succeeds with an empty string;
// `out` is untouched when the file can't be opened.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::stringstream ss;
    ss << f.rdbuf();
    out = ss.str();
    return true;
}
}  // namespace

std::string Resources::resourcePath(const std::string& path, const char* ext) const {
    return engine_.assetsRoot() + "/resources/" + path + ext;
}

// A cached handle whose node was destroyed reads as none, so the file is loaded again and the
// entry replaced.
Node* Resources::loadTemplate(const std::string& path) {
    if (auto it = templates_.find(path); it != templates_.end())
        if (Node* n = it->second.get()) return n;
    SceneDoc doc;
    SceneError err;
    if (!loadSceneFile(resourcePath(path, ".tpl"), doc, err)) {
        logError("template " + path + ": " + err.text());
        return nullptr;
    }
    if (!doc.settings.empty()) {
        logError("template " + path + ": scene settings belong in a scene file");
        return nullptr;
    }
    // Checked before building, so a refused file leaves no nodes behind.
    if (doc.roots.size() != 1) {
        logError("template " + path + ": expected one root node, found " + std::to_string(doc.roots.size()));
        return nullptr;
    }
    std::vector<Node*> built;
    if (!buildScene(engine_, doc, nullptr, true, built, err)) {
        logError("template " + path + ": " + err.text());
        return nullptr;
    }
    templates_[path] = Handle<Node>(built[0]);
    return built[0];
}

TextAsset* Resources::loadText(const std::string& path) {
    if (auto it = texts_.find(path); it != texts_.end())
        if (TextAsset* t = it->second.get()) return t;
    std::string bytes;
    // The .bytes file wins when both exist.
    if (!readFile(resourcePath(path, ".bytes"), bytes) && !readFile(resourcePath(path, ".txt"), bytes))
        return nullptr;
    auto t = std::make_shared<TextAsset>();
    // The name is the last path part: "ui/strings" gives "strings". The cache still uses the full
    // path.
    size_t slash = path.rfind('/');
    t->setName(slash == std::string::npos ? path : path.substr(slash + 1));
    t->bytes = std::move(bytes);
    engine_.registerObject(t.get());
    engine_.assets_.push_back(t);
    texts_[path] = Handle<TextAsset>(t);
    return t.get();
}

void Resources::keep(std::shared_ptr<Object> asset) {
    if (!asset) return;
    engine_.registerObject(asset.get());
    engine_.assets_.push_back(std::move(asset));
}

// Returns a copy of the content; an empty file gives an empty string, not nullopt.
std::optional<std::string> Resources::loadBytes(const std::string& path) {
    if (TextAsset* t = loadText(path)) return t->bytes;
    return std::nullopt;
}

// Not cached: loading the same file twice builds two separate sets of nodes.
AssetBundle* Resources::loadBundle(const std::string& filePath) {
    SceneDoc doc;
    SceneError err;
    if (!loadSceneFile(filePath, doc, err)) {
        logError("bundle: " + err.text());
        return nullptr;
    }
    if (!doc.settings.empty()) {
        logError("bundle " + filePath + ": scene settings belong in a scene file");
        return nullptr;
    }
    std::vector<Node*> built;
    if (!buildScene(engine_, doc, nullptr, true, built, err)) {
        logError("bundle: " + err.text());
        return nullptr;
    }
    auto b = std::make_shared<AssetBundle>();
    size_t slash = filePath.rfind('/');
    b->setName(slash == std::string::npos ? filePath : filePath.substr(slash + 1));
    for (Node* n : built) b->roots_.push_back(Handle<Node>(n));
    engine_.registerObject(b.get());
    engine_.assets_.push_back(b);
    return b.get();
}

// With duplicate names the first live root in file order wins.
Node* AssetBundle::load(const std::string& name) const {
    for (auto& h : roots_)
        if (Node* n = h.get(); n && n->name() == name) return n;
    return nullptr;
}

std::vector<std::string> AssetBundle::names() const {
    std::vector<std::string> out;
    for (auto& h : roots_)
        if (Node* n = h.get()) out.push_back(n->name());
    return out;
}

void AssetBundle::unload() {
    Engine* e = engine();
    if (!e) return;
    for (auto& h : roots_)
        if (Node* n = h.get()) e->destroyImmediate(n);
    // Cleared before the bundle itself goes, since its members must not be touched after that
    // call.
    roots_.clear();
    e->destroyImmediate(this);
}

}  // namespace plat
