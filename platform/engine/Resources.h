// Built-in resources and asset bundles, read from the assets folder:
//   templates  "<assets>/resources/<path>.tpl"   (scene format, one root node)
//   raw data   "<assets>/resources/<path>.bytes" (or .txt)
//   bundles    any file in the scene format; its root nodes are its assets
//   other kinds (materials) are read by their own layer and kept here
// Loaded assets are registered objects: Engine::find reaches them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace plat {

class Engine;
class Node;

class TextAsset : public Object {
public:
    std::string bytes;  // raw content
};

class AssetBundle : public Object {
public:
    // The asset root of that name, or nullptr.
    Node* load(const std::string& name) const;
    std::vector<std::string> names() const;
    // Destroys the bundle's assets; instances made from them stay.
    void unload();

private:
    friend class Resources;
    std::vector<Handle<Node>> roots_;
};

class Resources {
public:
    explicit Resources(Engine& e) : engine_(e) {}

    // Template asset (cached); nullptr, logged, when missing or malformed.
    Node* loadTemplate(const std::string& path);
    // Raw bytes as a text asset (cached); nullptr when missing (not logged).
    TextAsset* loadText(const std::string& path);
    std::optional<std::string> loadBytes(const std::string& path);
    // Bundle from a file path; nullptr, logged, when missing or malformed.
    AssetBundle* loadBundle(const std::string& filePath);
    // Registers an asset another layer read (named already) and keeps it for
    // the engine's life: Engine::find reaches it.
    void keep(std::shared_ptr<Object> asset);
    // Asks to free unused assets. Nothing heavy is held headless; counted.
    void unloadUnused() { ++unloadCalls_; }
    int unloadCalls() const { return unloadCalls_; }
    std::string resourcePath(const std::string& path, const char* ext) const;

private:
    Engine& engine_;
    std::map<std::string, Handle<Node>> templates_;
    std::map<std::string, Handle<TextAsset>> texts_;
    int unloadCalls_ = 0;
};

}  // namespace plat
