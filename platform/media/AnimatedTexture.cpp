/*
 * Shows sprite-sheet clips by turning the time played into a frame number, and that into an offset
 * and scale on the renderer's material. StartAnimation prepares a clip through getTexture, which
 * must come before Update, since the frame steps and the time per frame are set there. Update then
 * moves the current clip's time and, while the renderer is visible, its coordinates; an end
 * notification leads back to StartAnimation. Playing takes two flags, mActiveAnimation on the
 * component and mPlaying on the clip. The rest reads and writes clips as scene text.
 */
#include "platform/media/AnimatedTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/media/Renderer.h"

namespace plat {

bool AnimatedTexture::Init() {
    if (numberOfFramesHorizontal <= 0 || numberOfFramesVertical <= 0) {
        logError("animated texture: a sheet of " + std::to_string(numberOfFramesHorizontal) + " x " +
                 std::to_string(numberOfFramesVertical) + " frames shows nothing");
        // Zero steps make valid() false, which is how StartAnimation notices the bad grid, as
        // getTexture drops this result.
        mOneFrameUstep = mOneFrameVstep = 0;
        return false;
    }
    mOneFrameUstep = 1.0f / float(numberOfFramesHorizontal);
    mOneFrameVstep = 1.0f / float(numberOfFramesVertical);
    return true;
}

std::pair<TexCoord, TexCoord> AnimatedTexture::getUVsForFrame(int n) const {
    const int c = numberOfFramesHorizontal;
    if (c <= 0) return {{0, 0}, {0, 0}};
    const float u = mOneFrameUstep, v = mOneFrameVstep;
    int row = n / c;
    // Flipped frames count from 1, and the offset is the cell's top-right corner, from which the
    // negative scale runs back. In a 4 x 2 sheet frame 4 gives row 1, put back to 0, and column 4:
    // offset (1, 1), scale (-0.25, -0.5). Frame 5 gives row 1, column 1: offset (0.25, 0.5).
    if (needsFlip) {
        if (n % c == 0) --row;  // the last frame of a row belongs to that row
        const int column = n - row * c;
        return {{float(column) * u, 1 - float(row) * v}, {-u, -v}};
    }
    const int column = n - row * c;
    return {{float(column) * u, float(row) * v}, {u, v}};
}

bool TextureAnimation::InitTexture() {
    const bool ok = animatedTex.Init();
    mDeltaFrames = endAtFrame - startAtFrame;
    // A backwards clip one frame short of a full turn would divide by zero:
    // it then takes the whole duration per frame.
    const int frames = mDeltaFrames + 1;
    // Frames 0 to 7 in 0.8 seconds give 0.1 each. A backwards clip gets a negative time: 5 to 0 in
    // 1 second gives 1 / -4 = -0.25, so the quotient in Update counts down from the start frame.
    mTimePerFrame = animationDuration / float(frames == 0 ? 1 : frames);
    auto uv = animatedTex.getUVsForFrame(startAtFrame);
    mUVDataThisFrame[0] = uv.first;
    mUVDataThisFrame[1] = uv.second;
    return ok;
}

bool TextureAnimation::UpdateTime(float dt) {
    mSendEndedNotification = false;
    if (!mPlaying) return false;
    const float d = animationDuration, p = mTimePerFrame;
    const float t = mTimePlayed + dt;
    mTimePlayed = t;
    float frameTime = t;
    if (t > d) {
        if (loop) {
            // Takes off one duration only, so a very long step can leave the time at or past the
            // end, where Update shows endAtFrame.
            mTimePlayed = frameTime = t - d;
        } else if (pingpong) {
            // The way back of a forward clip leaves out both end frames, so neither shows twice in
            // a row. Four frames in 1 second have p = 0.25 and cycle = 1.5: at t = 1.1 the frame
            // time is 0.75 - 0.1 = 0.65, two frames after the start, and past 1.5 the clip begins
            // again.
            const float cycle = 2 * d - 2 * p;
            if (t <= cycle)
                frameTime = (d - p) - (t - d);
            else
                mTimePlayed = frameTime = t - cycle;
        } else {
            // Held at the duration, so the last frame stays; the end is reported only when a
            // follow-up clip is named.
            mTimePlayed = frameTime = d;
            if (goToAnimationOnEnd >= 0) mSendEndedNotification = true;
        }
    }
    mTimeToUseForFrameCalc = frameTime;
    return mSendEndedNotification;
}

bool TextureAnimation::Update(float dt, Material* m, bool xFlipped) {
    const bool ended = UpdateTime(dt);
    if (!mPlaying) return ended;
    if (!animatedTex.valid()) return ended;
    // A one-frame or zero-length clip keeps the coordinates InitTexture took.
    if (mDeltaFrames != 0 && mTimePerFrame != 0) {
        // A clip far shorter than a step (or a step past its end) would count
        // frames beyond the clip, and beyond an int: held at one past its range.
        const float reach = float(std::abs(mDeltaFrames) + 1);
        float q = mTimeToUseForFrameCalc / mTimePerFrame;
        // Rounds towards zero in either direction: a backwards quotient of -2.4 becomes -2, two
        // frames before the start. The clamp must come before the conversion, as turning an
        // out-of-range float into an int is undefined.
        q = std::isnan(q) ? 0 : std::clamp(mDeltaFrames > 0 ? std::floor(q) : std::ceil(q), -reach, reach);
        const int k = int(q);
        // At exactly the duration the quotient of a forward clip is already one step past its
        // range, so the end frame is named outright. Pingpong is left out because its time played
        // passes the duration on the way back.
        const int frame = (mTimePlayed >= animationDuration && !pingpong) ? endAtFrame : startAtFrame + k;
        auto uv = animatedTex.getUVsForFrame(frame);
        mUVDataThisFrame[0] = uv.first;
        mUVDataThisFrame[1] = uv.second;
    }
    TexCoord offset = mUVDataThisFrame[0], scale = mUVDataThisFrame[1];
    // Starting at the far edge with a negative scale mirrors within the same cell: offset 0.25 and
    // scale 0.25 become 0.5 and -0.25. Only the local copies change, so the mirroring does not add
    // up from one update to the next.
    if (xFlipped) {
        offset.x += scale.x;
        scale.x = -scale.x;
    }
    if (m) {
        m->setMainTextureOffset(offset);
        m->setMainTextureScale(scale);
    }
    return ended;
}

void TextureAnimation::updateUVsForMaterial(Material* m) const {
    if (!m) return;
    m->setMainTextureOffset(mUVDataThisFrame[0]);
    m->setMainTextureScale(mUVDataThisFrame[1]);
}

TexturePtr TextureAnimation::getTexture() {
    InitTexture();
    return animatedTex.textureWithFrames;
}

void AnimatedTextureObject::Start() {
    StartAnimation(currentActiveAnimation);
}

TextureAnimation* AnimatedTextureObject::current() {
    if (currentActiveAnimation < 0 || currentActiveAnimation >= int(animations.size())) return nullptr;
    return &animations[size_t(currentActiveAnimation)];
}

Material* AnimatedTextureObject::material() {
    auto* r = node() ? node()->getComponent<Renderer>() : nullptr;
    return r ? r->material() : nullptr;
}

bool AnimatedTextureObject::visible() const {
    auto* r = node() ? node()->getComponent<Renderer>() : nullptr;
    return r && r->isActiveAndEnabled();
}

bool AnimatedTextureObject::StartAnimation(int i) {
    if (i < 0 || i >= int(animations.size())) {
        mActiveAnimation = false;
        return false;
    }
    // The index moves before the sheet is checked, so a bad grid leaves clip i current but
    // stopped, while an index out of range leaves the old clip current.
    currentActiveAnimation = i;
    TextureAnimation& clip = animations[size_t(i)];
    TexturePtr tex = clip.getTexture();
    if (!clip.animatedTex.valid()) {
        mActiveAnimation = false;
        return false;
    }
    if (Material* m = material()) {
        m->setMainTexture(std::move(tex));
        clip.updateUVsForMaterial(m);
    }
    return mActiveAnimation;
}

void AnimatedTextureObject::Update() {
    if (!mActiveAnimation) return;
    TextureAnimation* clip = current();
    if (!clip) return;
    Engine* e = Engine::current();
    const float dt = e ? float(e->deltaTime()) : 0.0f;
    // A hidden clip still needs its time moved so that its end and its follow-up come when due.
    const bool ended = visible() ? clip->Update(dt, material(), mXFlipped) : clip->UpdateTime(dt);
    if (ended) StartAnimation(clip->goToAnimationOnEnd);
}

void AnimatedTextureObject::Play() {
    TextureAnimation* clip = current();
    if (!clip) return;
    mActiveAnimation = true;
    clip->Play();
}

void AnimatedTextureObject::Pause() {
    // mActiveAnimation stays set; the clip's own flag makes UpdateTime return early and keep the
    // time played.
    if (TextureAnimation* clip = current()) clip->Pause();
}

void AnimatedTextureObject::Stop() {
    TextureAnimation* clip = current();
    if (!clip) return;
    clip->Stop();
    mActiveAnimation = false;
}

namespace {

// "<first>-<last>/<seconds>/<mode>[><next>]"
bool parseClip(const std::string& s, TextureAnimation& c, std::string& error) {
    std::string range, secs, mode;
    std::istringstream in(s);
    if (!std::getline(in, range, '/') || !std::getline(in, secs, '/') || !std::getline(in, mode)) {
        error = "clip '" + s + "': expected first-last/seconds/mode";
        return false;
    }
    // The search starts at 1 so that a leading minus belongs to the first number; "-3-5" then
    // fails the range test as negative.
    const size_t dash = range.find('-', 1);
    if (dash == std::string::npos || !prop::toInt(range.substr(0, dash), c.startAtFrame) ||
        !prop::toInt(range.substr(dash + 1), c.endAtFrame) || !prop::toFloat(secs, c.animationDuration) ||
        c.startAtFrame < 0 || c.startAtFrame > TextureAnimation::MAX_FRAME || c.endAtFrame < 0 ||
        c.endAtFrame > TextureAnimation::MAX_FRAME || c.animationDuration < 0) {
        error = "clip '" + s + "': bad frame range or duration";
        return false;
    }
    const size_t gt = mode.find('>');
    if (gt != std::string::npos) {
        if (!prop::toInt(mode.substr(gt + 1), c.goToAnimationOnEnd)) {
            error = "clip '" + s + "': bad follow-up clip";
            return false;
        }
        // Cut so that only the mode word is compared: "once>2" leaves "once".
        mode.resize(gt);
    }
    c.loop = mode == "loop";
    c.pingpong = mode == "pingpong";
    if (!c.loop && !c.pingpong && mode != "once") {
        error = "clip '" + s + "': mode is loop, pingpong or once";
        return false;
    }
    return true;
}

// Tests loop before pingpong, the order UpdateTime uses when code has set both.
std::string clipText(const TextureAnimation& c) {
    std::string s = std::to_string(c.startAtFrame) + "-" + std::to_string(c.endAtFrame) + "/" +
                    prop::fromFloat(c.animationDuration) + "/" +
                    (c.loop       ? "loop"
                     : c.pingpong ? "pingpong"
                                  : "once");
    if (c.goToAnimationOnEnd >= 0) s += ">" + std::to_string(c.goToAnimationOnEnd);
    return s;
}

}  // namespace

bool AnimatedTextureObject::setProperty(const std::string& key, const std::string& value,
                                        std::string& error) {
    // Run after each accepted key, so columns, rows, flip and clips may come in any order; the
    // frame steps follow when StartAnimation next runs Init.
    auto grid = [&] {
        for (auto& c : animations) {
            c.animatedTex.numberOfFramesHorizontal = columns_;
            c.animatedTex.numberOfFramesVertical = rows_;
            c.animatedTex.needsFlip = flip_;
        }
    };
    bool ok = true;
    if (key == "columns") {
        ok = prop::toInt(value, columns_);
    } else if (key == "rows") {
        ok = prop::toInt(value, rows_);
    } else if (key == "flip") {
        ok = prop::toBool(value, flip_);
    } else if (key == "current") {
        ok = prop::toInt(value, currentActiveAnimation);
    } else if (key == "flipX") {
        ok = prop::toBool(value, mXFlipped);
    } else if (key == "play") {
        ok = prop::toBool(value, mActiveAnimation);
        // Set on every clip, so a follow-up clip runs on without a Play of its own; clips read
        // later take the flag from mActiveAnimation.
        for (auto& c : animations) c.mPlaying = mActiveAnimation;
    } else if (key == "clips") {
        // Built aside, so a bad clip returns with the old list untouched. The new clips begin at
        // time 0 and without a sheet texture.
        std::vector<TextureAnimation> clips;
        std::istringstream in(value);
        std::string one;
        while (std::getline(in, one, ';')) {
            if (one.empty()) continue;
            TextureAnimation c;
            c.mPlaying = mActiveAnimation;
            if (!parseClip(one, c, error)) return false;
            clips.push_back(c);
        }
        animations = std::move(clips);
    } else {
        return Component::setProperty(key, value, error);
    }
    if (!ok) {
        error = "bad value '" + value + "' for " + key;
        return false;
    }
    grid();
    return true;
}

void AnimatedTextureObject::dumpProperties(PropertyList& out) const {
    out.emplace_back("columns", std::to_string(columns_));
    out.emplace_back("rows", std::to_string(rows_));
    out.emplace_back("flip", prop::fromBool(flip_));
    std::string clips;
    for (const auto& c : animations) clips += (clips.empty() ? "" : ";") + clipText(c);
    if (!clips.empty()) out.emplace_back("clips", clips);
    if (currentActiveAnimation != 0) out.emplace_back("current", std::to_string(currentActiveAnimation));
    if (mXFlipped) out.emplace_back("flipX", "true");
    if (mActiveAnimation) out.emplace_back("play", "true");
}

}  // namespace plat
