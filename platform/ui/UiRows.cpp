/*
 * Copies list row templates and hides them. uiDuplicate resets scale and position after cloning
 * but not the active flags, so a copy of a hidden template stays hidden until its caller activates
 * it.
 */
#include "platform/ui/UiRows.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiNames.h"

namespace plat {

Node* uiDuplicate(Node* obj, float x, float y) {
    if (!obj || !obj->engine()) return nullptr;
    Node* clone = obj->engine()->instantiate(*obj, obj->parent());
    if (!clone) return nullptr;
    clone->setLocalScale({1, 1, 1});
    clone->setLocalPosition({x, y, 0});
    return clone;
}

int uiHideTemplates(Node* root) {
    if (!root) return 0;
    int n = 0;
    if (isRowTemplate(root->name())) {
        root->setActive(false);
        ++n;
    }
    // The walk also goes below a template just hidden, so nested templates are deactivated and
    // counted too.
    for (size_t i = 0; i < root->childCount(); ++i) n += uiHideTemplates(root->child(i));
    return n;
}

}  // namespace plat
