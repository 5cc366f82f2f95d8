/*
 * Drives live UI nodes by name. Each action on a node looks it up with Find, then refuses through
 * _Fail or acts and reports through _Ok, and both add a line to the transcript. Click and Hold
 * send pointer events to the engine and also call uiPress and uiClick on the node, while the other
 * node actions go straight to its component. Waiting is done by calling StepFrame in a loop, which
 * Stopped can end early. Run turns one script line into these calls, and runScript feeds it lines
 * until one is refused.
 */
#include "platform/ui/UiDriver.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/LookupAudit.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiNames.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiPlayTween.h"
#include "platform/ui/UiPopupList.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTween.h"

namespace plat {

// The default step reads frameMicros on each call, so a new value counts from the next frame.
UiDriver::UiDriver(Engine& e) : _Engine(e) {
    StepFrame = [this] {
        _Engine.clock().sleepMicros(frameMicros);
        _Engine.frame();
    };
}

namespace {

// A name's node part, its path below it and, for "NAME#N", N (0 without one, -1 when
// N is no whole number from 1).
struct NameParts {
    std::string first, rest;
    int nth = 0;
};

// Cuts at the first slash and then looks for # in the first part only, so "Row#3/Name" gives Row,
// Name and 3, while a # further down stays part of the path.
NameParts splitName(const std::string& name) {
    NameParts p{name, {}, 0};
    if (size_t s = name.find('/'); s != std::string::npos)
        p.first = name.substr(0, s), p.rest = name.substr(s + 1);
    if (size_t h = p.first.find('#'); h != std::string::npos) {
        const std::string n = p.first.substr(h + 1);
        p.first.resize(h);
        char* end = nullptr;
        const long v = n.empty() ? 0 : std::strtol(n.c_str(), &end, 10);
        // An empty N leaves end null, so the emptiness test must come before *end. The upper bound
        // keeps the cast to int in range. "Row#0", "Row#" and "Row#2x" give -1.
        p.nth = !n.empty() && !*end && v >= 1 && v <= 100000 ? int(v) : -1;
    }
    return p;
}

// Every node named `p.first` (not an asset) holding `p.rest`: that node or the one at
// the path below it, in the order the named ones were made.
std::vector<Node*> candidates(const Engine& e, const NameParts& p) {
    std::vector<Node*> out;
    for (Object* o : e.named(p.first)) {
        auto* n = dynamic_cast<Node*>(o);
        if (!n || n->isAsset()) continue;
        if (Node* at = p.rest.empty() ? n : n->findChild(p.rest)) out.push_back(at);
    }
    return out;
}

}  // namespace

// A plain name returns at the first active candidate and keeps the first inactive one as a
// fallback. With a number only active candidates count and there is no fallback: for Row nodes
// off, on, on, "Row#2" is the third and "Row#3" is null.
Node* UiDriver::Find(const std::string& name) const {
    const NameParts p = splitName(name);
    if (p.nth < 0) return nullptr;
    Node* any = nullptr;
    int active = 0;
    for (Node* at : candidates(_Engine, p)) {
        if (at->activeInHierarchy()) {
            if (p.nth == 0 || ++active == p.nth) return at;
            continue;
        }
        if (!any && p.nth == 0) any = at;
    }
    return any;
}

// Explains a Find that returned null. With three active rows "Row#5" reads "no active Row#5 (3
// active Row)"; a plain name gets a list of similar node names instead.
std::string UiDriver::_Missing(const std::string& name) const {
    if (const NameParts p = splitName(name); p.nth != 0) {
        int active = 0;
        for (Node* at : candidates(_Engine, p)) active += at->activeInHierarchy() ? 1 : 0;
        std::string whole = p.rest.empty() ? p.first : p.first + "/" + p.rest;
        return p.nth < 0 ? name + ": N in NAME#N counts from 1"
                         : "no active " + name + " (" + std::to_string(active) + " active " + whole + ")";
    }
    std::vector<std::string> names;
    for (Node* n : _Engine.findAll<Node>())
        if (!n->isAsset()) names.push_back(n->name());
    std::string leaf = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
    auto near = nearestNames(leaf, names, 3);
    std::string why = "no object named " + name;
    if (!near.empty()) {
        why += " (nearest:";
        for (auto& s : near) why += " " + s;
        why += ")";
    }
    return why;
}

namespace {

int depthOf(const Node* n) {
    auto* p = uiPanelOf(n);
    return p ? p->depth : 0;
}

}  // namespace

// Returns the first reason that applies, so the order of the checks decides what a refusal says.
// An empty string means clickable; a null node is accepted and gets a reason too.
std::string UiDriver::whyNotClickable(Node* n) const {
    if (!n) return "nothing to click";
    const std::string& name = n->name();
    if (!n->activeInHierarchy()) {
        const Node* off = n;
        // The walk goes on to the root, so the outermost switched-off ancestor is named, not the
        // nearest one.
        for (const Node* a = n; a; a = a->parent())
            if (!a->activeSelf()) off = a;
        return off == n ? name + " is inactive" : name + " is inactive (" + off->name() + " is off)";
    }
    auto* col = n->getComponent<UiCollider>();
    auto* btn = n->getComponent<UiButton>();
    if (col && !col->enabled()) return name + " has its collider off";
    bool target = btn || n->getComponent<UiToggle>() || n->getComponent<UiPlayTween>() ||
                  n->getComponent<UiPlayAnimation>();
    if (!col && !target) return name + " has nothing to click";
    if (btn && (!btn->clickable || !btn->enabled())) return name + " is disabled";
    for (const Node* a = n; a; a = a->parent()) {
        if (uiIsClosed(a) && a->getComponent<UiPanel>())
            return name + " is hidden (" + a->name() + " is closed)";
        if (auto* p = a->getComponent<UiPanel>(); p && p->alpha <= 0)
            return name + " is hidden (" + a->name() + " is transparent)";
    }
    int depth = depthOf(n);
    for (auto* p : _Engine.findAll<UiPanel>()) {
        if (!p->blocking || !p->node() || p->node()->isAsset() || !p->isShown()) continue;
        // A blocking panel does not cover its own contents. For other nodes its depth must be
        // strictly greater: a widget at depth 5 is covered by a panel at 6, not by one at 5.
        if (n->isChildOf(p->node())) continue;
        if (p->depth > depth) return name + " is covered by " + p->node()->name();
    }
    return {};
}

UiDriver::Result UiDriver::_Fail(const std::string& what, const std::string& why) {
    _Transcript.push_back("refused " + what + ": " + why);
    return {false, why};
}

UiDriver::Result UiDriver::_Ok(const std::string& what) {
    _Transcript.push_back(what);
    return {true, {}};
}

// Turns a node position, measured from the centre with y up, into pixels from the top left: on a
// 1280 by 720 screen (100, 50) becomes (740, 310).
void UiDriver::_Pointer(Node* n, bool bDown) {
    Vec3 w = n->position();
    float x = _Engine.device().screenWidth / 2.0f + w.x;
    float y = _Engine.device().screenHeight / 2.0f - w.y;
    if (bDown)
        _Engine.input().injectPointerDown(x, y);
    else
        _Engine.input().injectPointerUp(x, y);
}

// The pointer events wait in the input for a frame, while uiPress and uiClick run listeners at
// once. A press listener may destroy the node, so the handle is tested before n is touched again.
void UiDriver::_PressRelease(Node& n) {
    Handle<Node> h(&n);
    _Pointer(&n, true);
    uiPress(n);
    if (!h) return;
    _Pointer(&n, false);
    uiClick(n);
}

UiDriver::Result UiDriver::Click(const std::string& name) {
    Node* n = Find(name);
    std::string what = "click " + name;
    if (!n) return _Fail(what, _Missing(name));
    if (auto why = whyNotClickable(n); !why.empty()) return _Fail(what, why);
    _PressRelease(*n);
    return _Ok(what);
}

std::string UiDriver::_Moving() const {
    for (auto* t : _Engine.findAll<UiTweenScale>()) {
        const Node* n = t->node();
        // Only a Once tween counts: one of another style need not end, and a waiting click would
        // then run to its limit.
        if (!t->enabled() || t->eStyle != UiTween::Style::Once || !n || n->isAsset()) continue;
        if (n->name().rfind("IT_", 0) == 0 && n->getComponent<UiPanel>() && n->activeInHierarchy())
            return n->name();
    }
    return {};
}

// Each pass looks the node up again, since the frames between may create or destroy it. The reason
// found in the last pass goes into the refusal. With ms 0 there is one pass and no frame.
UiDriver::Result UiDriver::Click(const std::string& name, int ms) {
    const std::string what = "click " + name;
    const int64_t start = _Engine.clock().micros();
    auto waited = [&] { return (_Engine.clock().micros() - start) / 1000; };
    int64_t retryAt = -1;  // ms into the wait when a dropped click may be made again
    std::string why;
    for (;;) {
        Node* n = Find(name);
        why = n ? whyNotClickable(n) : std::string();
        if (n && why.empty())
            if (const std::string moving = _Moving(); !moving.empty())
                why = moving + " is still opening or closing";
        if (n && why.empty() && ClickShut)
            if (const int shut = ClickShut(n->name()); shut > 0)
                why = "the game's click window is shut for " + std::to_string(shut) + " ms";
        // retryAt starts at -1, so the first attempt is made as soon as nothing blocks it. After a
        // drop at 200 ms with a window that opens in 300, no press is made before 500.
        if (n && why.empty() && waited() >= retryAt) {
            // The press runs listeners, during which the game may call ClickDropped and so store 0
            // or more. Because of this reset, a value still negative afterwards means the click
            // was not dropped.
            _iDroppedMs = -1;
            _PressRelease(*n);
            if (_iDroppedMs < 0) return _Ok(retryAt < 0 ? what : what + " (again after a dropped click)");
            _Transcript.push_back(what + " dropped by the game; again in " + std::to_string(_iDroppedMs) +
                                  " ms");
            retryAt = waited() + _iDroppedMs;
        }
        if (n && why.empty()) why = "the game dropped the click";
        if (waited() >= ms || (Stopped && Stopped())) break;
        StepFrame();
    }
    // A node that was found has a reason by now, so an empty one means that Find gave null in the
    // last pass.
    if (why.empty()) why = _Missing(name);
    return _Fail(what, ms > 0 ? why + " (waited " + std::to_string(waited()) + " ms)" : why);
}

// Frames run between press and release, and any of them may destroy the node, so the handle is
// tested after each stretch of frames. A node that vanishes ends the hold early, and this counts
// as done.
UiDriver::Result UiDriver::Hold(const std::string& name, int ms) {
    Node* n = Find(name);
    std::string what = "hold " + name + " " + std::to_string(ms) + " ms";
    if (!n) return _Fail(what, _Missing(name));
    if (auto why = whyNotClickable(n); !why.empty()) return _Fail(what, why);
    Handle<Node> h(n);
    // The pointer lands on the target first, as a finger's press comes with its place:
    // a game that watches the pointer from the press on sees no move.
    _Pointer(n, true);
    StepFrame();
    if (!h) return _Ok(what);
    uiPress(*h.get());
    Wait(ms);
    if (!h) return _Ok(what);
    _Pointer(h.get(), false);
    // The node may have been disabled or covered during the hold. The pointer still goes up then,
    // but no click follows.
    if (whyNotClickable(h.get()).empty()) uiClick(*h.get());
    return _Ok(what);
}

UiDriver::Result UiDriver::Type(const std::string& name, const std::string& text, bool bSubmit) {
    Node* n = Find(name);
    std::string what = "type " + name + " \"" + text + "\"";
    if (!n) return _Fail(what, _Missing(name));
    auto* in = n->getComponent<UiInput>();
    if (!in) return _Fail(what, name + " is no input");
    if (!n->activeInHierarchy()) return _Fail(what, name + " is inactive");
    if (auto* col = n->getComponent<UiCollider>(); col && !col->enabled())
        return _Fail(what, name + " has its collider off");
    in->setValue(text);
    if (bSubmit) in->Submit();
    return _Ok(what);
}

UiDriver::Result UiDriver::Select(const std::string& popup, int index) {
    Node* n = Find(popup);
    std::string what = "select " + popup + " " + std::to_string(index);
    if (!n) return _Fail(what, _Missing(popup));
    auto* pl = n->getComponent<UiPopupList>();
    if (!pl) return _Fail(what, popup + " is no pop-up list");
    if (!n->activeInHierarchy()) return _Fail(what, popup + " is inactive");
    // The negative test comes before the cast, which would turn -1 into a huge number. With 3
    // items, 0 to 2 pass.
    if (index < 0 || static_cast<size_t>(index) >= pl->Items.size())
        return _Fail(what, popup + " has " + std::to_string(pl->Items.size()) + " items");
    pl->Select(index);
    return _Ok(what);
}

UiDriver::Result UiDriver::Drag(const std::string& scroll, float dx, float dy) {
    Node* n = Find(scroll);
    std::ostringstream w;
    w << "drag " << scroll << " " << dx << "," << dy;
    if (!n) return _Fail(w.str(), _Missing(scroll));
    auto* sv = n->getComponent<UiScrollView>();
    if (!sv) return _Fail(w.str(), scroll + " is no scroll view");
    if (!n->activeInHierarchy()) return _Fail(w.str(), scroll + " is inactive");
    sv->Drag(dx, dy);
    return _Ok(w.str());
}

UiDriver::Result UiDriver::Tilt(float x, float y) {
    _Engine.input().injectAcceleration({x, y, 0});
    return _Ok("tilt " + std::to_string(x) + " " + std::to_string(y));
}

UiDriver::Result UiDriver::Swipe(float x0, float y0, float x1, float y1) {
    std::ostringstream w;
    w << "swipe " << x0 << "," << y0 << " -> " << x1 << "," << y1;
    const float sw = float(_Engine.device().screenWidth), sh = float(_Engine.device().screenHeight);
    auto on = [&](float x, float y) { return x >= 0 && x <= sw && y >= 0 && y <= sh; };
    if (!on(x0, y0) || !on(x1, y1)) return _Fail(w.str(), "a point lies off the screen");
    const int64_t start = _Engine.clock().micros();
    for (;;) {
        std::string why = _Moving();
        why = !why.empty() ? why + " is still opening or closing" : std::string();
        // ClickShut is asked only once no form is moving, and without a node name because a swipe
        // has no target node.
        if (const int shut = why.empty() && ClickShut ? ClickShut("") : 0; shut > 0)
            why = "the game's click window is shut for " + std::to_string(shut) + " ms";
        if (why.empty()) break;
        const int64_t waited = (_Engine.clock().micros() - start) / 1000;
        // Giving up comes before any event is injected, so a refused swipe leaves no pointer down.
        if (waited >= kClickWaitMs || (Stopped && Stopped()))
            return _Fail(w.str(), why + " (waited " + std::to_string(waited) + " ms)");
        StepFrame();
    }
    // The arguments have y from the bottom and the input takes it from the top: on a screen 720
    // high, y 100 becomes 620. The frame after each event lets handlers see press, move and
    // release one by one.
    _Engine.input().injectPointerDown(x0, sh - y0);
    StepFrame();
    _Engine.input().injectPointerMove(x1, sh - y1);
    StepFrame();
    _Engine.input().injectPointerUp(x1, sh - y1);
    StepFrame();
    return _Ok(w.str());
}

// Runs whole frames, so it may overrun: 100 ms at 33333 microseconds a frame takes 4 frames, as 3
// reach only 99999. The cast to int64_t comes before the multiplication, which would overflow a
// 32-bit int from 2147484 ms.
void UiDriver::Wait(int ms) {
    int64_t start = _Engine.clock().micros();
    while (_Engine.clock().micros() - start < int64_t(ms) * 1000 && !(Stopped && Stopped())) StepFrame();
}

// Run looks a verb up here before it reaches its own branches. A verb added to this table needs a
// branch there as well, or its words would be read as a drag.
const std::vector<UiDriver::Verb>& UiDriver::Verbs() {
    static const std::vector<Verb> kVerbs = {
        {"click", "click NAME [MS]", "once clickable, within MS (10000 by default); again if dropped"},
        {"hold", "hold NAME MS"},
        {"type", "type NAME TEXT"},
        {"select", "select NAME INDEX"},
        {"drag", "drag NAME DX DY"},
        {"swipe", "swipe X0 Y0 X1 Y1"},
        {"tilt", "tilt X Y"},
        {"wait", "wait MS"},
        {"screen", "screen"},
    };
    return kVerbs;
}

UiDriver::Result UiDriver::Run(const std::string& line) {
    std::istringstream in(line);
    std::string verb, name;
    in >> verb;
    // Skipped lines succeed without a transcript entry. Reading with >> drops leading blanks, so
    // an indented # line is skipped too.
    if (verb.empty() || verb[0] == '#') return {true, {}};
    const auto& verbs = Verbs();
    const auto it = std::find_if(verbs.begin(), verbs.end(), [&](const Verb& v) { return verb == v.name; });
    if (it == verbs.end()) return _Fail(line, "unknown action " + verb);
    auto bad = [&] { return _Fail(line, std::string("expected: ") + it->form); };
    if (verb == "screen") {
        _Transcript.push_back(Screen());
        return {true, {}};
    }
    if (verb == "wait") {
        int ms = 0;
        if (!(in >> ms) || ms < 0) return bad();
        Wait(ms);
        // Wait records nothing itself, so its line is logged here; the other actions log their
        // own.
        return _Ok(line);
    }
    if (verb == "swipe") {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (!(in >> x0 >> y0 >> x1 >> y1)) return bad();
        return Swipe(x0, y0, x1, y1);
    }
    if (verb == "tilt") {
        float x = 0, y = 0;
        if (!(in >> x >> y)) return bad();
        return Tilt(x, y);
    }
    if (!(in >> name)) return bad();
    if (verb == "click") {
        int ms = kClickWaitMs;
        // MS is optional, and without it the default stays. The word must be a number to its last
        // character: "500" passes and "500x" is refused. The upper bound also keeps the cast to
        // int in range.
        if (std::string w; in >> w) {
            char* end = nullptr;
            const long v = std::strtol(w.c_str(), &end, 10);
            if (*end || v < 0 || v > 3600000) return bad();
            ms = int(v);
        }
        return Click(name, ms);
    }
    if (verb == "hold") {
        int ms = 0;
        if (!(in >> ms) || ms < 0) return bad();
        return Hold(name, ms);
    }
    if (verb == "type") {
        std::string text;
        std::getline(in, text);
        // Only the one separating space is dropped, so further leading spaces belong to the text.
        // A line that ends after the name types an empty text.
        if (!text.empty() && text[0] == ' ') text.erase(0, 1);
        return Type(name, text);
    }
    if (verb == "select") {
        int i = 0;
        if (!(in >> i)) return bad();
        return Select(name, i);
    }
    float dx = 0, dy = 0;  // drag, the last verb
    if (!(in >> dx >> dy)) return bad();
    return Drag(name, dx, dy);
}

UiDriver::Result UiDriver::runScript(const std::string& script) {
    std::istringstream in(script);
    std::string line;
    while (std::getline(in, line)) {
        // getline cuts at the newline only, so a script with CRLF line ends would otherwise leave
        // a carriage return at the end of typed text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Result r = Run(line);
        if (!r) return r;
    }
    return {true, {}};
}

std::optional<std::string> UiDriver::Text(const std::string& name) const {
    Node* n = Find(name);
    if (!n) return std::nullopt;
    if (auto* l = n->getComponent<UiLabel>()) return l->getText();
    if (auto* in = n->getComponent<UiInput>()) return in->getValue();
    return std::nullopt;
}

std::optional<int> UiDriver::IValue(const std::string& name) const {
    Node* n = Find(name);
    auto* l = n ? n->getComponent<UiLabel>() : nullptr;
    if (!l) return std::nullopt;
    return l->iValue;
}

std::optional<float> UiDriver::Value(const std::string& name) const {
    Node* n = Find(name);
    if (!n) return std::nullopt;
    if (auto* p = n->getComponent<UiProgressBar>()) return p->getValue();
    if (auto* t = n->getComponent<UiToggle>()) return t->getValue() ? 1.f : 0.f;
    return std::nullopt;
}

std::optional<std::string> UiDriver::Sprite(const std::string& name) const {
    Node* n = Find(name);
    auto* s = n ? n->getComponent<UiSprite>() : nullptr;
    if (!s) return std::nullopt;
    return s->sprite;
}

// Find prefers an active node, so for a plain name false means that no node of that name is
// active.
bool UiDriver::Active(const std::string& name) const {
    Node* n = Find(name);
    return n && n->activeInHierarchy();
}

namespace {

bool nodeShown(const Node* n) {
    if (!n || !n->activeInHierarchy()) return false;
    for (const Node* a = n; a; a = a->parent()) {
        if (isRowTemplate(a->name())) return false;
        if (auto* p = a->getComponent<UiPanel>(); p && (uiIsClosed(a) || p->alpha <= 0)) return false;
    }
    return true;
}

// A line break becomes a backslash and an n, so a label of several lines still fills one line of
// the dump.
std::string Quoted(const std::string& s) {
    std::string o = "\"";
    for (char c : s) o += c == '\n' ? std::string("\\n") : std::string(1, c);
    return o + "\"";
}

void Dump(const Node* n, int depth, std::string& out) {
    // Returning here leaves out the whole subtree, so the children need no test of their
    // ancestors.
    if (!n->activeSelf() || isRowTemplate(n->name())) return;
    auto* panel = n->getComponent<UiPanel>();
    if (panel && (uiIsClosed(n) || panel->alpha <= 0)) return;
    bool form = panel && n->name().rfind("IT_", 0) == 0;
    std::string ind(static_cast<size_t>(depth) * 2, ' ');
    if (form) {
        out += ind + "[" + n->name() + "]\n";
    } else if (depth > 0) {
        std::string line;
        if (auto* l = n->getComponent<UiLabel>()) line += " " + Quoted(l->getPlainText());
        if (auto* b = n->getComponent<UiButton>())
            line += b->clickable && b->enabled() ? " button" : " button(disabled)";
        if (auto* t = n->getComponent<UiToggle>()) line += t->getValue() ? " toggle(on)" : " toggle(off)";
        if (auto* in = n->getComponent<UiInput>()) line += " input " + Quoted(in->getValue());
        auto* col = n->getComponent<UiCollider>();
        if (col && !n->getComponent<UiButton>() && !n->getComponent<UiToggle>() &&
            (n->getComponent<UiPlayTween>() || n->getComponent<UiPlayAnimation>()))
            line += " touch";
        // Added only after other words, so a node with nothing but a switched-off collider gets no
        // line.
        if (col && !col->enabled() && !line.empty()) line += " (collider off)";
        if (!line.empty()) out += ind + n->name() + line + "\n";
    }
    // Outside any form the depth stays 0 and nothing is printed. The children of a form at depth 0
    // get depth 1, an indent of two spaces; below that, a node that prints no line still indents
    // its children one step more.
    int next = depth > 0 || form ? depth + 1 : 0;
    for (size_t i = 0; i < n->childCount(); ++i) Dump(n->child(i), next, out);
}

}  // namespace

bool UiDriver::Shown(const std::string& name) const {
    return nodeShown(Find(name));
}

std::string UiDriver::Screen() const {
    std::string out;
    for (Node* r : _Engine.roots()) Dump(r, 0, out);
    return out;
}

}  // namespace plat
