// Scene, panel and template text files (see docs/scene-format.md):
//
//   # comment
//   node Main persistent=true
//     +entry MainMode=0
//     label LA_00300 pos=0,10,0 text="Hello world"
//
// One node per line, indentation (spaces) for the hierarchy, `kind name
// key=value ...`; kind "node" is a plain node, any other kind is a
// registered component kind whose component the node gets. Lines starting
// with "+kind" add a further component to the node above them. A root-level
// "@scene key=value ..." line holds settings of the whole scene (`skybox`).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace plat {

class Engine;
class Node;

struct SceneComponentDecl {
    std::string kind;
    PropertyList props;
    int line = 0;
    bool operator==(const SceneComponentDecl& o) const { return kind == o.kind && props == o.props; }
};

struct SceneNodeDecl {
    std::string name;
    PropertyList nodeProps;                      // active tag layer persistent pos rot scale
    std::vector<SceneComponentDecl> components;  // the line's kind first (unless "node")
    std::vector<SceneNodeDecl> children;
    int line = 0;
    bool operator==(const SceneNodeDecl& o) const {
        return name == o.name && nodeProps == o.nodeProps && components == o.components &&
               children == o.children;
    }
};

struct SceneDoc {
    std::string file;       // for messages
    PropertyList settings;  // "@scene" keys, in file order
    std::vector<SceneNodeDecl> roots;
    bool operator==(const SceneDoc& o) const { return settings == o.settings && roots == o.roots; }
};

struct SceneError {
    std::string file;
    int line = 0;
    std::string message;
    std::string text() const;  // "file:line: message"
};

// The node keys; every other key of a line belongs to its component.
bool isNodeKey(const std::string& key);
// The keys an "@scene" line accepts.
bool isSceneSetting(const std::string& key);

bool parseScene(const std::string& text, const std::string& file, SceneDoc& out, SceneError& err);
bool loadSceneFile(const std::string& path, SceneDoc& out, SceneError& err);
std::string dumpScene(const SceneDoc& doc);

// Builds the declared nodes under `parent` (nullptr: roots of the current
// scene, or loose asset roots when `asAsset`). Components wake only after
// the whole tree is built. On error nothing stays built.
bool buildScene(Engine& e, const SceneDoc& doc, Node* parent, bool asAsset, std::vector<Node*>& built,
                SceneError& err);
// The declaration of live nodes, in the form the dump writes. Components
// without a kind are left out.
SceneNodeDecl captureNode(const Node& n);
SceneDoc captureScene(const std::vector<Node*>& roots);

}  // namespace plat
