/*
 * Turns scene text into declarations and those into live nodes, and does the same in reverse.
 * parseScene splits lines into tokens and uses indentation to hang node and component declarations
 * under their parent; SceneBuilder then creates the nodes and components. On the way back, capture
 * reads live nodes into declarations and dumpNode writes them as text, quoting what tokenize would
 * misread. Both directions share the node keys, so a new one has to go into isNodeKey, setNodeProp
 * and capture together.
 */
#include "platform/engine/SceneFile.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

namespace plat {

std::string SceneError::text() const {
    return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
}

// Decides where a key on a node's line goes: these belong to the node, the others to the component
// that shares the line.
bool isNodeKey(const std::string& k) {
    return k == "active" || k == "tag" || k == "layer" || k == "persistent" || k == "pos" || k == "rot" ||
           k == "scale";
}

bool isSceneSetting(const std::string& k) {
    return k == "skybox";
}

namespace {

struct Token {
    bool kv = false;
    bool quoted = false;     // a plain token written in quotes
    std::string key, value;  // a plain token keeps its text in value
};

// Expects `i` on the opening quote and leaves it just past the closing one. \n and \t are decoded;
// after a backslash, other characters stand for themselves, which covers \" and \\. Returns false
// when the text ends before the closing quote.
bool readQuoted(const std::string& s, size_t& i, std::string& out) {
    ++i;  // opening quote
    while (i < s.size()) {
        char c = s[i++];
        if (c == '"') return true;
        if (c == '\\' && i < s.size()) {
            char e = s[i++];
            out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        } else {
            out += c;
        }
    }
    return false;
}

// Splits on spaces only. A word is a key when '=' follows it directly, and a bare value runs to
// the next space, so a=b=c gives key "a" with value "b=c", and "a=" gives an empty value.
bool tokenize(const std::string& s, std::vector<Token>& out, std::string& msg) {
    size_t i = 0;
    while (true) {
        while (i < s.size() && s[i] == ' ') ++i;
        if (i >= s.size()) return true;
        Token t;
        if (s[i] == '"') {
            if (!readQuoted(s, i, t.value)) return msg = "unterminated quote", false;
            t.quoted = true;
        } else {
            size_t b = i;
            while (i < s.size() && s[i] != ' ' && s[i] != '=') {
                if (s[i] == '"') return msg = "stray quote", false;
                ++i;
            }
            std::string word = s.substr(b, i - b);
            if (i < s.size() && s[i] == '=') {
                if (word.empty()) return msg = "empty key", false;
                t.kv = true;
                t.key = word;
                ++i;
                if (i < s.size() && s[i] == '"') {
                    if (!readQuoted(s, i, t.value)) return msg = "unterminated quote", false;
                } else {
                    size_t vb = i;
                    while (i < s.size() && s[i] != ' ') {
                        if (s[i] == '"') return msg = "stray quote", false;
                        ++i;
                    }
                    t.value = s.substr(vb, i - vb);
                }
            } else {
                t.value = word;
            }
        }
        // Only quoted text can stop short of a space here, as in "a"b. It also refuses "a"=1, so
        // keys can't be quoted.
        if (i < s.size() && s[i] != ' ') return msg = "expected a space after a quoted text", false;
        out.push_back(std::move(t));
    }
}

// An empty text must be quoted or it would vanish as a token. '=' would turn a name into a key,
// and '#' at the start of a line would turn it into a comment.
bool needsQuotes(const std::string& v) {
    if (v.empty() || v == "@scene") return true;  // bare, it would start a settings line
    for (char c : v)
        if (c == ' ' || c == '"' || c == '\\' || c == '=' || c == '#' || c == '\n' || c == '\t' || c == '\r')
            return true;
    return false;
}

// Reverse of readQuoted: a line break becomes \n, so a value never spreads over two lines of the
// file.
std::string quote(const std::string& v) {
    if (!needsQuotes(v)) return v;
    std::string o = "\"";
    for (char c : v) {
        if (c == '"' || c == '\\')
            o += '\\', o += c;
        else if (c == '\n')
            o += "\\n";
        else if (c == '\t')
            o += "\\t";
        else
            o += c;
    }
    return o + "\"";
}

// Keys are written bare, because tokenize accepts no quoted key.
void dumpProps(std::string& o, const PropertyList& pl) {
    for (auto& [k, v] : pl) o += " " + k + "=" + quote(v);
}

void dumpNode(std::string& o, const SceneNodeDecl& n, int depth) {
    std::string ind(depth * 2, ' ');
    // The first component goes on the node's line unless its kind would read as
    // a plain node or a component line, or a key of it as a node key.
    bool first =
        !n.components.empty() && n.components[0].kind != "node" && n.components[0].kind.rfind('+', 0) != 0;
    // A component property called "pos", for example, would be read back as the node's position,
    // so such a component gets its own '+' line.
    if (first)
        for (auto& [k, v] : n.components[0].props)
            if (isNodeKey(k)) first = false;
    // A node "Hero" with first component "Sprite" starts as "Sprite Hero"; without a usable first
    // component it is "node Hero".
    o += ind + (first ? quote(n.components[0].kind) : std::string("node")) + " " + quote(n.name);
    dumpProps(o, n.nodeProps);
    if (first) dumpProps(o, n.components[0].props);
    o += "\n";
    // Component lines are indented two spaces deeper than the node, exactly like its children,
    // because parseScene demands one indentation for everything directly below a node.
    for (size_t i = first ? 1 : 0; i < n.components.size(); ++i) {
        o += ind + "  " + quote("+" + n.components[i].kind);
        dumpProps(o, n.components[i].props);
        o += "\n";
    }
    for (auto& ch : n.children) dumpNode(o, ch, depth + 1);
}

}  // namespace

// Stops at the first error, with its line number in `err`; `out` then holds only what was read up
// to there.
bool parseScene(const std::string& text, const std::string& file, SceneDoc& out, SceneError& err) {
    out = SceneDoc{};
    out.file = file;
    // An open node that later lines can attach to. `childIndent` is -1 until the first line below
    // the node fixes it.
    struct Level {
        int indent;
        SceneNodeDecl* node;
        int childIndent;
    };
    std::vector<Level> stack;
    int rootIndent = -1;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& m) {
        err = {file, lineNo, m};
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // Accepts files with CRLF line ends, since getline removes only the line feed.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t ind = 0;
        while (ind < line.size() && (line[ind] == ' ' || line[ind] == '\t')) {
            if (line[ind] == '\t') return fail("tab in indentation");
            ++ind;
        }
        // Blank and comment lines are skipped before the indentation checks, so they can stand at
        // any depth. A '#' later in a line is ordinary text.
        if (ind >= line.size() || line[ind] == '#') continue;
        std::vector<Token> toks;
        std::string msg;
        if (!tokenize(line.substr(ind), toks, msg)) return fail(msg);
        if (toks[0].kv) return fail("line must start with a kind");
        std::string kind = toks[0].value;
        // Quoted, "@scene" is an ordinary kind, which is why needsQuotes lists it.
        if (kind == "@scene" && !toks[0].quoted) {
            if (ind != 0) return fail("@scene line must not be indented");
            for (size_t i = 1; i < toks.size(); ++i) {
                if (!toks[i].kv) return fail("expected key=value, got '" + toks[i].value + "'");
                if (!isSceneSetting(toks[i].key)) return fail("unknown scene setting '" + toks[i].key + "'");
                for (auto& [k, v] : out.settings)
                    if (k == toks[i].key) return fail("duplicate key '" + k + "'");
                out.settings.emplace_back(toks[i].key, toks[i].value);
            }
            // Closes the open nodes, so the next node line has to be a root.
            stack.clear();
            continue;
        }
        while (!stack.empty() && stack.back().indent >= int(ind)) stack.pop_back();
        // Lines directly below a node must agree: after a root at 0 and a child at 2, a line at 1
        // closes the child but doesn't match the root's 2, and fails.
        auto checkChildIndent = [&](Level& parent) {
            if (parent.childIndent < 0) parent.childIndent = int(ind);
            return parent.childIndent == int(ind);
        };
        if (kind[0] == '+') {
            if (kind.size() == 1) return fail("missing component kind after '+'");
            if (stack.empty()) return fail("component line outside a node");
            if (!checkChildIndent(stack.back())) return fail("indentation does not match the lines above");
            SceneComponentDecl c{kind.substr(1), {}, lineNo};
            for (size_t i = 1; i < toks.size(); ++i) {
                if (!toks[i].kv) return fail("expected key=value, got '" + toks[i].value + "'");
                for (auto& [k, v] : c.props)
                    if (k == toks[i].key) return fail("duplicate key '" + k + "'");
                c.props.emplace_back(toks[i].key, toks[i].value);
            }
            stack.back().node->components.push_back(std::move(c));
            continue;
        }
        // The name is required, and one containing '=' must be quoted or it would be taken for a
        // property.
        if (toks.size() < 2 || toks[1].kv) return fail("missing node name after '" + kind + "'");
        SceneNodeDecl n;
        n.name = toks[1].value;
        n.line = lineNo;
        PropertyList comp;
        for (size_t i = 2; i < toks.size(); ++i) {
            if (!toks[i].kv) return fail("expected key=value, got '" + toks[i].value + "'");
            // Both lists are searched, so a key can appear once per line whichever side it belongs
            // to.
            for (auto* pl : {&n.nodeProps, &comp})
                for (auto& [k, v] : *pl)
                    if (k == toks[i].key) return fail("duplicate key '" + k + "'");
            (isNodeKey(toks[i].key) ? n.nodeProps : comp).emplace_back(toks[i].key, toks[i].value);
        }
        // A plain node has no component to take the remaining keys, so the first one is reported.
        if (kind == "node") {
            if (!comp.empty()) return fail("unknown node property '" + comp[0].first + "'");
        } else {
            n.components.push_back({kind, std::move(comp), lineNo});
        }
        SceneNodeDecl* placed;
        if (stack.empty()) {
            // The first root sets the indentation for the other roots; it need not be zero.
            if (rootIndent < 0) rootIndent = int(ind);
            if (rootIndent != int(ind)) return fail("indentation does not match the lines above");
            out.roots.push_back(std::move(n));
            placed = &out.roots.back();
        } else {
            if (!checkChildIndent(stack.back())) return fail("indentation does not match the lines above");
            // This may reallocate the sibling list, but earlier siblings were already popped from
            // the stack, so no pointer held there goes stale.
            stack.back().node->children.push_back(std::move(n));
            placed = &stack.back().node->children.back();
        }
        stack.push_back({int(ind), placed, -1});
    }
    return true;
}

bool loadSceneFile(const std::string& path, SceneDoc& out, SceneError& err) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        err = {path, 0, "cannot open file"};
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return parseScene(ss.str(), path, out, err);
}

// Writes the settings line first, then the roots in order. The result can be read back by
// parseScene.
std::string dumpScene(const SceneDoc& doc) {
    std::string o;
    if (!doc.settings.empty()) {
        o += "@scene";
        dumpProps(o, doc.settings);
        o += "\n";
    }
    for (auto& r : doc.roots) dumpNode(o, r, 0);
    return o;
}

// Builds declarations into live nodes; a friend of Engine and Node.
class SceneBuilder {
public:
    SceneBuilder(Engine& e, const std::string& file, bool asAsset) : e_(e), file_(file), asset_(asAsset) {}

    // `made` receives the node as soon as it exists, also when building fails.
    Node* build(const SceneNodeDecl& d, Node* parent, SceneError& err, Node** made = nullptr) {
        Node* n = e_.createNode(d.name, parent);
        if (made) *made = n;
        // Only the root is detached and flagged as an asset; its descendants hang below it. This
        // comes before the properties and children are read, so a later failure finds the root
        // already listed in the engine's assets.
        if (!parent && asset_) {
            auto sp = e_.detach(n);
            sp->asset_ = true;
            e_.assets_.push_back(sp);
        }
        for (auto& [k, v] : d.nodeProps) {
            std::string m;
            if (!setNodeProp(*n, k, v, parent != nullptr, m)) {
                err = {file_, d.line, m};
                return nullptr;
            }
        }
        for (auto& c : d.components) {
            auto comp = ComponentKinds::make(c.kind);
            if (!comp) {
                err = {file_, c.line, "unknown component kind '" + c.kind + "'"};
                return nullptr;
            }
            // Attached before its properties are set, so setProperty works on a component that
            // already belongs to its node.
            n->attach(comp);
            for (auto& [k, v] : c.props) {
                std::string m;
                if (!comp->setProperty(k, v, m)) {
                    err = {file_, c.line, c.kind + " " + k + ": " + m};
                    return nullptr;
                }
            }
        }
        for (auto& ch : d.children)
            if (!build(ch, n, err)) return nullptr;
        return n;
    }

    // Writes most fields directly, without the setters, as the hooks for the active state wait
    // until buildAll has finished the whole tree. `m` gets the reason on failure. An unknown key
    // changes nothing and returns true, so callers must pass keys accepted by isNodeKey.
    bool setNodeProp(Node& n, const std::string& k, const std::string& v, bool hasParent, std::string& m) {
        bool b;
        int i;
        Vec3 x;
        if (k == "active") {
            if (!prop::toBool(v, b)) return m = "active: expected true or false, got '" + v + "'", false;
            n.activeSelf_ = b;
        } else if (k == "persistent") {
            if (!prop::toBool(v, b)) return m = "persistent: expected true or false, got '" + v + "'", false;
            // A child may still say persistent=false. A declared root counts as a child here when
            // it is built under a given parent.
            if (hasParent && b) return m = "persistent is allowed on root nodes only", false;
            // In an asset the value is checked but not applied.
            if (!asset_) n.setPersistent(b);
        } else if (k == "tag") {
            n.tag_ = v;
        } else if (k == "layer") {
            if (!prop::toInt(v, i) || i < 0 || i > 31)
                return m = "layer: expected 0..31, got '" + v + "'", false;
            n.layer_ = i;
        } else if (k == "pos" || k == "rot" || k == "scale") {
            if (!prop::toVec3(v, x)) return m = k + ": expected x,y,z, got '" + v + "'", false;
            if (k == "pos") n.localPos_ = x;
            if (k == "rot") n.localRot_ = Quat::euler(x);
            if (k == "scale") n.localScale_ = x;
        }
        return true;
    }

    // Records only what differs from a new node's defaults, so an untouched node yields just its
    // name. The defaults compared here must stay equal to the initial values in Node.
    static SceneNodeDecl capture(const Node& n) {
        SceneNodeDecl d;
        d.name = n.name();
        if (!n.activeSelf_) d.nodeProps.emplace_back("active", "false");
        if (n.tag_ != "Untagged") d.nodeProps.emplace_back("tag", n.tag_);
        if (n.layer_ != 0) d.nodeProps.emplace_back("layer", std::to_string(n.layer_));
        if (!n.parent_ && n.persistent_) d.nodeProps.emplace_back("persistent", "true");
        if (!(n.localPos_ == Vec3{})) d.nodeProps.emplace_back("pos", prop::fromVec3(n.localPos_));
        Vec3 e = n.localRot_.eulerAngles();
        // Hides the rounding noise of the quaternion conversion: 89.99998 becomes 90, and 359.9998
        // rounds to 360 and is written as 0. Minus zero becomes plain zero too.
        auto tidy = [](float a) {
            float r = std::round(a * 1000.0f) / 1000.0f;
            return (r == 0 || r == 360.0f) ? 0.0f : r;
        };
        e = {tidy(e.x), tidy(e.y), tidy(e.z)};
        if (!(e == Vec3{})) d.nodeProps.emplace_back("rot", prop::fromVec3(e));
        if (!(n.localScale_ == Vec3{1, 1, 1}))
            d.nodeProps.emplace_back("scale", prop::fromVec3(n.localScale_));
        for (auto& c : n.components_) {
            if (c->isDestroyed()) continue;
            std::string k = c->kind();
            // A component without a kind could not be made again from text, so it is left out.
            if (k.empty()) continue;
            SceneComponentDecl cd{k, {}, 0};
            c->dumpProperties(cd.props);
            d.components.push_back(std::move(cd));
        }
        for (auto& ch : n.children_)
            if (!ch->isDestroyed()) d.children.push_back(capture(*ch));
        return d;
    }

    // All or nothing: when one root fails, the roots built before it go as well. Pass `built` in
    // empty, because on failure everything in it is destroyed and the list is cleared.
    static bool buildAll(Engine& e, const SceneDoc& doc, Node* parent, bool asAsset,
                         std::vector<Node*>& built, SceneError& err) {
        SceneBuilder b(e, doc.file, asAsset);
        // Held above zero until the tree is complete or torn down, and put back on both outcomes.
        // Builds can nest, hence a counter and not a flag.
        ++e.awakeSuspended_;
        bool ok = true;
        for (auto& r : doc.roots) {
            Node* made = nullptr;
            Node* n = b.build(r, parent, err, &made);
            // Taken even when build failed, so that a half-made root is destroyed with the rest.
            if (made) built.push_back(made);
            if (!n) {
                ok = false;
                break;
            }
        }
        if (!ok) {
            for (Node* n : built) e.destroyNow(n);
            built.clear();
        }
        --e.awakeSuspended_;
        // Hooks run only after all roots exist with their properties set. Assets are not
        // refreshed, nor is a build that ends inside another one.
        if (ok && !asAsset && e.awakeSuspended_ == 0)
            for (Node* n : built)
                if (!n->isDestroyed()) n->refreshActive();
        return ok;
    }

private:
    Engine& e_;
    std::string file_;
    bool asset_;
};

bool buildScene(Engine& e, const SceneDoc& doc, Node* parent, bool asAsset, std::vector<Node*>& built,
                SceneError& err) {
    return SceneBuilder::buildAll(e, doc, parent, asAsset, built, err);
}

SceneNodeDecl captureNode(const Node& n) {
    return SceneBuilder::capture(n);
}

// Null and destroyed roots are skipped. The settings and file name stay empty, since nodes don't
// carry them.
SceneDoc captureScene(const std::vector<Node*>& roots) {
    SceneDoc d;
    for (Node* n : roots)
        if (n && !n->isDestroyed()) d.roots.push_back(captureNode(*n));
    return d;
}

}  // namespace plat
