// The client executable. Boots the first scene headless on the real clock,
// runs it for a few seconds and prints what it did.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/EntryPlaceholder.h"
#include "platform/engine/Thread.h"

int main(int argc, char** argv) {
    double seconds = 3;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);

    plat::setCurrentThreadName("Main");
    plat::EngineConfig cfg;
    cfg.assetsRoot = "assets";
    cfg.persistentDataPath = "build/play-data";
    plat::Engine engine(cfg);

    std::string err;
    if (!engine.bootScene("Start", &err)) {
        std::fprintf(stderr, "zrclient: cannot boot the first scene: %s\n", err.c_str());
        return 1;
    }
    std::printf("zrclient: booted scene \"%s\" on %s (%s), screen %dx%d\n", engine.sceneName().c_str(),
                engine.device().platform.c_str(), engine.device().model.c_str(), engine.device().screenWidth,
                engine.device().screenHeight);
    engine.app().targetFrameRate = plat::kDefaultFrameRate;
    engine.run(seconds);

    const auto* entry = engine.find<plat::EntryPlaceholder>("Main");
    std::printf("zrclient: ran %.2f s of game time: %lld frames (%.1f/s), %lld fixed steps of %.3f s\n",
                engine.time(), (long long)engine.frameCount(),
                engine.time() > 0 ? engine.frameCount() / engine.time() : 0.0,
                (long long)engine.fixedStepCount(), engine.fixedDeltaTime());
    if (entry)
        std::printf("zrclient: entry component: awake %d, start %d, update %lld, fixed update %lld\n",
                    entry->awakeCalls, entry->startCalls, (long long)entry->updateCalls,
                    (long long)entry->fixedCalls);
    std::printf("zrclient: %zu objects, thread \"%s\"\n", engine.objectCount(),
                plat::currentThreadName().c_str());
    return 0;
}
