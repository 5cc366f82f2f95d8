// Row templates: a node whose name ends in "P" is a hidden template that
// list forms copy into rows.
#pragma once

namespace plat {

class Node;

// Clones `obj` with its children under obj's own parent, with local scale
// (1,1,1) and local position (x, y, 0); the clone keeps the template's
// active states. nullptr when obj is nullptr. Callers rename the clone.
Node* uiDuplicate(Node* obj, float x, float y);
// Deactivates every template (name ending in "P") at or below `root`;
// returns how many it found.
int uiHideTemplates(Node* root);

}  // namespace plat
