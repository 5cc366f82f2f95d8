// Widget lookup by kind and name (or kind prefix and five-digit id), the
// way forms find their widgets, with every lookup recorded in the audit:
//   1. no panel: none;
//   2. a parent row given: the node at the name (child or "a/b" path) under
//      the row only; found: its component of the kind (maybe none); else a miss;
//   3. the node at the name under the panel: its component of the kind, even
//      none, and the search ends;
//   4. else the first node named so below the panel (inactive ones included,
//      pre-order) carrying the kind; else the first loaded one anywhere
//      (scenes and assets, creation order).
// Nothing is logged here and nothing throws: the caller writes its own line
// on a miss (eScope tells it where a hit came from).
#pragma once

#include <string>
#include <vector>

#include "platform/ui/UiNames.h"

namespace plat {

class Component;
class Engine;
class Node;

enum class UiScope { None, NoPanel, Row, PanelPath, PanelDeep, Loaded };
const char* uiScopeName(UiScope s);

struct UiFound {
    Node* pNode = nullptr;       // the node found (set also when it lacks the kind)
    Component* pComp = nullptr;  // the kind's component; null for transforms
    UiScope eScope = UiScope::None;
    bool hit = false;  // the caller gets something
};

UiFound uiLookup(UiKind kind, const std::string& name, Node* panel, Node* row = nullptr,
                 const std::string& caller = {});
inline UiFound uiLookupId(UiKind kind, int id, Node* panel, Node* row = nullptr,
                          const std::string& caller = {}) {
    return uiLookup(kind, uiName(kind, id), panel, row, caller);
}

// Typed form: the component (T must match the kind), or nullptr.
template <class T>
T* uiFind(UiKind kind, const std::string& name, Node* panel, Node* row = nullptr,
          const std::string& caller = {}) {
    return dynamic_cast<T*>(uiLookup(kind, name, panel, row, caller).pComp);
}

// The kind's component on `n` (nullptr when none; for transforms too).
Component* uiComponentOf(UiKind kind, const Node* n);
bool uiHasKind(UiKind kind, const Node* n);

// Names of the loaded nodes that carry the kind (for "did you mean").
std::vector<std::string> uiNamesOfKind(Engine& e, UiKind kind);

}  // namespace plat
