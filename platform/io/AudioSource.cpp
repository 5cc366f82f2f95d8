/*
 * Tracks whether a source is playing against game time, without producing sound. play stores the
 * engine time, and isPlaying works out from it whether the clip has run out, so no timer is
 * involved. Events of all sources land in one static list, with the frame, volume and loop flag of
 * that moment.
 */
#include "platform/io/AudioSource.h"

#include <algorithm>

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/Engine.h"

namespace plat {

namespace {

std::vector<AudioEvent>& events() {
    static std::vector<AudioEvent> list;
    return list;
}

double now(const Component& c) {
    Engine* e = c.engine();
    return e ? e->time() : 0;
}

}  // namespace

void AudioSource::record(const char* op) const {
    Engine* e = engine();
    events().push_back({e ? e->frameCount() : 0, name(), op, volume_, loop_});
}

void AudioSource::play() {
    playing_ = true;
    startedAt_ = now(*this);
    record("play");
}

void AudioSource::stop() {
    // Must run before the flag is cleared. A clip that has already run out is not logged as
    // stopped.
    if (isPlaying()) record("stop");
    playing_ = false;
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    // With clipSeconds_ 1 and a start at 10.0, this is true at 10.9 and false at 11.0.
    return loop_ || now(*this) - startedAt_ < clipSeconds_;
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
}

// Ends playback without a log entry.
void AudioSource::OnDisable() {
    playing_ = false;
}

const std::vector<AudioEvent>& AudioSource::log() {
    return events();
}
void AudioSource::clearLog() {
    events().clear();
}

void AudioSource::registerKind() {
    ComponentKinds::add<AudioSource>("audio");
}

// A value that does not parse ends in the same error as an unknown key and changes nothing.
// volume=2 is accepted and stored as 1, while seconds=-1 is refused.
bool AudioSource::setProperty(const std::string& key, const std::string& value, std::string& error) {
    float f = 0;
    bool b = false;
    if (key == "clip") {
        clip_ = value;
    } else if (key == "volume" && prop::toFloat(value, f)) {
        setVolume(f);
    } else if (key == "loop" && prop::toBool(value, b)) {
        loop_ = b;
    } else if (key == "seconds" && prop::toFloat(value, f) && f >= 0) {
        clipSeconds_ = f;
    } else {
        error = "audio: bad property " + key + "=" + value;
        return false;
    }
    return true;
}

void AudioSource::dumpProperties(PropertyList& out) const {
    out.push_back({"clip", clip_});
    out.push_back({"volume", prop::fromFloat(volume_)});
    out.push_back({"loop", prop::fromBool(loop_)});
    out.push_back({"seconds", prop::fromFloat(static_cast<float>(clipSeconds_))});
}

}  // namespace plat
