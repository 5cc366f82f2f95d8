/*
 * Runs an engine on a virtual clock with a temporary data folder and drives it frame by frame.
 * Calls that move game time advance the clock first and then run the engine's frame, so the frame
 * sees the new time. settle leaves the clock alone and sleeps in real time between frames instead.
 * The cap computed in the constructor limits the step lengths passed to advance and runUntil.
 */
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/engine/SceneFile.h"
#include "platform/io/AudioSource.h"
#include "platform/media/Renderer.h"

namespace plat::test {

std::string repoRoot() {
    const char* r = std::getenv("ZR_ROOT");
    // An empty ZR_ROOT counts as unset.
    return r && *r ? r : std::filesystem::current_path().string();
}

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options o) : clock_(std::make_shared<VirtualClock>()) {
    // The repository's first scene holds audio sources.
    AudioSource::registerKind();
    RegisterMediaKinds();  // the course scenes hold renderers and sprite clips
    std::string tmpl = (std::filesystem::temp_directory_path() / "zr-test-XXXXXX").string();
    // mkdtemp fills in the X's inside tmpl itself. If it fails, temp_ stays empty and the
    // destructor has no folder to remove.
    if (char* d = mkdtemp(tmpl.data())) temp_ = d;
    EngineConfig cfg;
    cfg.clock = clock_;
    cfg.device = o.device;
    cfg.fixedStep = o.fixedStep;
    cfg.randomSeed = o.randomSeed;
    cfg.assetsRoot = o.assetsRoot.empty() ? repoRoot() + "/assets" : o.assetsRoot;
    cfg.persistentDataPath = temp_;
    engine_ = std::make_unique<Engine>(cfg);
    // As the engine bounds a frame's delta.
    maxFrameUs_ = std::max<int64_t>(std::llround(cfg.fixedStep * 1e6), std::llround(cfg.maxDeltaTime * 1e6));
}

Harness::~Harness() {
    // The engine is destroyed before the folder it was given as its data path. The error_code
    // overload keeps a failed removal from throwing out of the destructor.
    engine_.reset();
    if (!temp_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(temp_, ec);
    }
}

bool Harness::boot(const std::string& scene) {
    std::string err;
    if (engine_->bootScene(scene, &err)) return true;
    logError("boot failed: " + err);
    return false;
}

std::vector<Node*> Harness::build(const std::string& text, Node* parent) {
    SceneDoc doc;
    SceneError err;
    std::vector<Node*> built;
    // buildScene runs only after a good parse, so err describes whichever of the two stopped
    // first.
    if (!parseScene(text, "inline", doc, err) || !buildScene(*engine_, doc, parent, false, built, err))
        ADD_FAILURE() << err.text();
    return built;
}

void Harness::frame(int n) {
    for (int i = 0; i < n; ++i) {
        clock_->advanceMicros(frameUs_);
        engine_->frame();
    }
}

int64_t Harness::step(int64_t stepUs) const {
    if (stepUs == 0) return frameUs_;
    if (stepUs < 0 || stepUs > maxFrameMicros())
        ADD_FAILURE() << "frame of " << stepUs << " us: game time moves by at most " << maxFrameMicros()
                      << " us a frame";
    // ADD_FAILURE does not end the test, so the run goes on with a usable length. A negative step
    // becomes 1 us, which keeps advance's loop moving towards its end.
    return std::clamp<int64_t>(stepUs, 1, maxFrameMicros());
}

void Harness::advance(int64_t ms, int64_t stepUs) {
    const int64_t len = step(stepUs);
    int64_t left = ms * 1000;
    while (left > 0) {
        // With 33,333 us frames, advance(100) runs three full frames (99,999 us) and a fourth of 1
        // us, so game time moves by exactly 100 ms.
        int64_t s = left < len ? left : len;
        clock_->advanceMicros(s);
        engine_->frame();
        left -= s;
    }
}

bool Harness::runUntil(const std::function<bool()>& pred, int maxFrames, int64_t stepUs) {
    const int64_t len = step(stepUs);
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        clock_->advanceMicros(len);
        engine_->frame();
    }
    // Counts a predicate that came true in the last allowed frame.
    return pred();
}

bool Harness::settle(const std::function<bool()>& pred, double realTimeoutSec) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realTimeoutSec);
    while (true) {
        // The frame comes before the check, so even a zero timeout runs one frame and asks once.
        engine_->frame();
        if (pred()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool Harness::roadUntil(const std::function<bool()>& pred, int maxFrames, double realTimeoutSec) {
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::duration<double>(realTimeoutSec);
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        frame();
        // At least a millisecond for the threads, more while game time is ahead.
        const auto due =
            start + std::chrono::microseconds(int64_t(double(i + 1) * double(frameUs_) / kGameAhead));
        // After 300 frames of 33,333 us, game time is about 10 s and due is about 1 s after start.
        // A loop that got there sooner sleeps until then, while a slower one sleeps just the
        // millisecond.
        std::this_thread::sleep_until(
            std::max(due, std::chrono::steady_clock::now() + std::chrono::milliseconds(1)));
    }
    return pred();
}

int Harness::framesFor(double gameSec) const {
    // Rounds up, so framesFor(1) at 33,333 us is 31: thirty frames fall 10 us short of a second.
    return std::max(1, int(std::ceil(gameSec * 1e6 / double(frameUs_))));
}

}  // namespace plat::test
