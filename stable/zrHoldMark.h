// The marker a held horse row shows until the card opens: moved onto the row,
// its tweens played from the start.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiPlayTween.h"

namespace zrHoldMark {

inline void Play(plat::Node* marker, const plat::Node* row) {
    if (!marker || !row) return;
    marker->setLocalPosition(row->localPosition());
    auto* t = marker->addComponent<plat::UiPlayTween>();
    t->Target = plat::Handle<plat::Node>(marker);
    t->eTrigger = plat::UiTrigger::Manual;
    t->resetOnPlay = true;
    t->enableThenPlay = true;
    t->Play(true);
    if (auto* e = marker->engine()) e->destroyImmediate(t);
}

}  // namespace zrHoldMark
