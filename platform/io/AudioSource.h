// Audio sources, recorded: no sound is made. A source is an engine component (scene kind
// "audio"), found by its node's name like any object (engine.find<AudioSource>("SO_00001")).
// Every play and stop goes to a process-wide log with the frame it happened in.
// A source that does not loop stops playing `clipSeconds` of game time after it started.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace plat {

struct AudioEvent {
    int64_t frame = 0;
    std::string source;  // the source's name
    std::string op;      // "play" or "stop"
    float volume = 0;
    bool loop = false;
};

class AudioSource : public Cloneable<AudioSource> {
public:
    void play();  // from the beginning, also when already playing
    void stop();
    bool isPlaying() const;

    float volume() const { return volume_; }
    void setVolume(float v);  // clamped to 0..1
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    double clipSeconds() const { return clipSeconds_; }
    void setClipSeconds(double s) { clipSeconds_ = s; }
    const std::string& clip() const { return clip_; }
    void setClip(const std::string& c) { clip_ = c; }

    static const std::vector<AudioEvent>& log();
    static void clearLog();
    // Registers the scene kind "audio" (properties clip, volume, loop, seconds).
    static void registerKind();

    std::string kind() const override { return "audio"; }
    bool setProperty(const std::string& key, const std::string& value, std::string& error) override;
    void dumpProperties(PropertyList& out) const override;
    void OnDisable() override;

private:
    void record(const char* op) const;
    float volume_ = 1;
    bool loop_ = false;
    double clipSeconds_ = 1;
    std::string clip_;
    bool playing_ = false;
    double startedAt_ = 0;
};

}  // namespace plat
