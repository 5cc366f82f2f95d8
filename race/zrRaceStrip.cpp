/*
 * Draws the race as a strip on which runner marks, distance posts and a distance label move with
 * the leader. Bind supplies the nodes and Init resets them for a race. After that Refresh_Loc must
 * run before Refresh_Line: it sets _fCurDist from the leader, and Refresh_Line compares that with
 * _fOldDist to find what was passed, then moves _fOldDist up.
 */
#include "race/zrRaceStrip.h"

#include <algorithm>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "race/zrAiBoid.h"
#include "race/zrAiFlock.h"
#include "ui/zrIFormBase.h"

namespace {

void Set_Text(plat::Node* n, const std::string& s) {
    if (auto* l = n ? n->getComponent<plat::UiLabel>() : nullptr) l->setText(s);
}
plat::Handle<plat::Node> Node_Of(plat::Component* c) {
    return plat::Handle<plat::Node>(c ? c->node() : nullptr);
}
float Clamp01(float f) {
    return std::clamp(f, 0.0f, 1.0f);
}

}  // namespace

plat::Vec3 zrRaceStrip::Target(bool bEndLine, bool bLeader, float fLead, float fDist, int32_t iTotal,
                               float fRail) {
    float x;
    // Before the end the leader stands at -50 and a runner 10 behind at 0. In the end phase x
    // depends on the distance left: 20 left gives 5 * 20 - 150 = -50, so the leader does not jump
    // when the phase changes, and the finish lies at -150.
    if (bEndLine)
        x = 5 * (float(iTotal) - fDist) - 150;
    else
        x = bLeader ? -50.0f : 5 * (fLead - fDist) - 50;
    // The two slopes meet at rail distance 10, where both give -12. Beyond it the marks crowd
    // closer: 20 gives -18.4, and the clamp holds them at -24 from 28.75 on.
    const float y = fRail <= 10 ? 26 - 3.8f * fRail : -12 - 0.64f * (fRail - 10);
    return {x, std::clamp(y, -24.0f, 26.0f), 0};
}

// The first 120 counts move at half speed: a step of 0.02 blends by 0.01. In the end phase the
// share is a fixed 0.4, whatever the step.
float zrRaceStrip::Blend(int32_t iCount, bool bEndLine, float fStep) {
    if (iCount <= 120) return Clamp01(fStep * 0.5f);
    return bEndLine ? 0.4f : Clamp01(fStep);
}

float zrRaceStrip::Step_Time() {
    auto* e = plat::Engine::current();
    if (!e) return 0;
    return float(e->inFixedStep() ? e->fixedDeltaTime() : e->deltaTime());
}

void zrRaceStrip::Bind(std::array<plat::Handle<plat::Node>, MAX_MARK> Marks, plat::Handle<plat::Node> Marker,
                       std::array<plat::Handle<plat::Node>, MAX_LINE> Lines) {
    _Mark = std::move(Marks);
    _DistLine = std::move(Marker);
    _Line = std::move(Lines);
}

void zrRaceStrip::Bind(zrIFormBase& Form, int32_t iMark, int32_t iMarker, int32_t iLine) {
    std::array<plat::Handle<plat::Node>, MAX_MARK> marks;
    // Marks and lines use consecutive ids from their first one. A missing widget leaves an empty
    // handle, which the later steps skip.
    for (int32_t i = 0; i < MAX_MARK; ++i) marks[size_t(i)] = Node_Of(Form.Find_Sprite(iMark + i));
    std::array<plat::Handle<plat::Node>, MAX_LINE> lines;
    for (int32_t k = 0; k < MAX_LINE; ++k) lines[size_t(k)] = Node_Of(Form.Find_Label(iLine + k));
    Bind(std::move(marks), Node_Of(Form.Find_Label(iMarker)), std::move(lines));
}

void zrRaceStrip::Init_Dist(int32_t iTotal) {
    _bEndLine = false;
    _fCurDist = _fOldDist = 0;
    _fDisLine = 20;
    _iTotalDistance = iTotal;
    // Integer division rounds down to whole 200s: 1650 becomes 1600.
    _iDisDist = _iAllDist = iTotal / 200 * 200;
}

void zrRaceStrip::Init(int32_t iMaxHorse, int32_t iTotal, int32_t iOwn, plat::Handle<plat::Node> Own) {
    Init_Dist(iTotal);
    _iMaxHorse = std::clamp(iMaxHorse, 0, MAX_MARK);
    Set_Text(_DistLine.get(), "");
    // The caller's node takes over the slot and the form's own mark is hidden, so the loops below
    // place it like the others.
    if (iOwn >= 0 && iOwn < MAX_MARK && Own) {
        if (auto* n = _Mark[size_t(iOwn)].get()) n->setActive(false);
        _Mark[size_t(iOwn)] = std::move(Own);
    }
    for (int32_t i = 0; i < MAX_MARK; ++i) {
        _CurPos[size_t(i)] = {220, 26 - 3.5f * float(i), 0};
        _TarPos[size_t(i)] = {150, 26 - 3.5f * float(i), 0};
        auto* n = _Mark[size_t(i)].get();
        if (!n) continue;
        if (i < _iMaxHorse) n->setLocalPosition(_CurPos[size_t(i)]);
        n->setActive(i < _iMaxHorse);
    }
    for (int32_t k = 0; k < MAX_LINE; ++k)
        if (auto* n = _Line[size_t(k)].get()) _LineX[size_t(k)] = n->localPosition().x;
}

bool zrRaceStrip::Refresh_Loc(zrAiFlock& Flock, int32_t iCount, float fStep) {
    const uint32_t lead = Flock.Get_Rank1();
    zrAiBoid* leader = lead < Flock.Get_NumBoid() ? Flock.Get_Boid(lead) : nullptr;
    // Without a valid leader _fCurDist keeps its old value, so a following Refresh_Line sees no
    // progress.
    if (!leader) return false;
    _fCurDist = leader->Get_Distance();
    const float t = Blend(iCount, _bEndLine, fStep);
    const int32_t n = std::min(_iMaxHorse, int32_t(Flock.Get_NumBoid()));
    for (int32_t i = 0; i < n; ++i) {
        const zrAiBoid* b = Flock.Get_Boid(i);
        if (!b) continue;
        auto& tar = _TarPos[size_t(i)];
        tar = Target(_bEndLine, uint32_t(i) == lead, _fCurDist, b->Get_Distance(), _iTotalDistance,
                     Flock.Get_RightDist(i));
        auto* m = _Mark[size_t(i)].get();
        // A mark that slid past HIDE_X stays hidden: its target is still updated, but nothing here
        // activates it again.
        if (!m || !m->activeSelf()) continue;
        auto& cur = _CurPos[size_t(i)];
        cur = cur + (tar - cur) * t;
        m->setLocalPosition(cur);
        if (cur.x < HIDE_X) m->setActive(false);
    }
    return true;
}

bool zrRaceStrip::Refresh_Line() {
    // Reaching a post counts as passing it: a leader landing on it exactly
    // would otherwise never pass it, and no later post would show.
    if (_fOldDist < _fDisLine && _fDisLine <= _fCurDist) {
        // The next post is due 20 further on. The first idle line node is used for this one; if
        // none is idle, the post is not shown.
        _fDisLine += 20;
        for (auto& h : _Line)
            if (auto* n = h.get(); n && !n->activeSelf()) {
                n->setActive(true);
                break;
            }
    }
    const float end = float(_iTotalDistance - 20);
    // Fires once, as _fOldDist is moved past the threshold here. The true return announces the end
    // phase, in which the posts no longer move.
    if (_fOldDist < end && end <= _fCurDist) {
        _bEndLine = true;
        _fOldDist = _fCurDist;
        return true;
    }
    // Uses the same 5 units per distance as Target, so posts pass at the speed of the field. The
    // floor of 0 keeps them from sliding back if a new leader reports a smaller distance.
    const float m = std::max(0.0f, (_fCurDist - _fOldDist) * 5);
    // With 1600 to show, the first change comes at 180 and sets "1400m"; the next threshold is
    // 1600 - 1400 + 180 = 380, and so on each 200. Under 200 the label is cleared.
    const float c = float(_iAllDist - _iDisDist + 180);
    if (auto* n = _DistLine.get()) {
        if (_fOldDist < c && c <= _fCurDist) {
            _iDisDist -= 200;
            Set_Text(n, _iDisDist >= 200 ? std::to_string(_iDisDist) + "m" : "");
            n->setLocalPosition({HIDE_X, 0, 0});
        } else {
            const plat::Vec3 p = n->localPosition();
            n->setLocalPosition({p.x + m, p.y, p.z});
        }
    } else if (_fOldDist < c && c <= _fCurDist) {
        // The countdown goes on without a label node, so the thresholds keep advancing.
        _iDisDist -= 200;
    }
    if (!_bEndLine)
        for (int32_t k = 0; k < MAX_LINE; ++k) {
            auto* n = _Line[size_t(k)].get();
            if (!n || !n->activeSelf()) continue;
            float& x = _LineX[size_t(k)];
            x += m;
            if (x >= POST_END) {
                x = HIDE_X;
                n->setActive(false);
                n->setLocalPosition({HIDE_X, 0, 0});
            } else {
                const plat::Vec3 p = n->localPosition();
                // _LineX holds the exact place and the node covers half the gap per call: from 100
                // towards 120 it goes to 110.
                n->setLocalPosition(p + (plat::Vec3{x, 0, 0} - p) * 0.5f);
            }
        }
    _fOldDist = _fCurDist;
    return false;
}
