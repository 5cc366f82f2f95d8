// The client executable. Boots the first scene headless on the real clock,
// runs it for a few seconds and prints what the runtime did.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Thread.h"

int main(int argc, char** argv) {
    double seconds = 3;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);

    const std::string data = "build/play-data";
    setenv("ZR_PERSISTENT_PATH", (data + "/files").c_str(), 0);
    plat::setCurrentThreadName("Main");
    zrMain::Register();
    {
        plat::EngineConfig cfg;
        cfg.assetsRoot = "assets";
        cfg.persistentDataPath = data;
        plat::Engine engine(cfg);

        std::string err;
        if (!engine.bootScene("Start", &err)) {
            std::fprintf(stderr, "zrclient: cannot boot the first scene: %s\n", err.c_str());
            return 1;
        }
        zrObjectManager* om = zrMain::Get_ObjMgr();
        if (!zrMain::Get_Instance() || !om) {
            std::fprintf(stderr, "zrclient: the first scene has no entry component\n");
            return 1;
        }
        std::printf("zrclient: booted scene \"%s\" on %s (%s), screen %dx%d\n", engine.sceneName().c_str(),
                    engine.device().platform.c_str(), engine.device().model.c_str(),
                    engine.device().screenWidth, engine.device().screenHeight);
        std::printf("zrclient: object manager built %zu managers, mode %d\n", om->Get_ManagerCount(),
                    om->Get_Mode());
        engine.run(seconds);

        std::printf("zrclient: ran %.2f s of game time: %lld frames (%.1f/s), %lld fixed steps of %.3f s\n",
                    engine.time(), (long long)engine.frameCount(),
                    engine.time() > 0 ? engine.frameCount() / engine.time() : 0.0,
                    (long long)engine.fixedStepCount(), engine.fixedDeltaTime());
        std::printf(
            "zrclient: managers driven: %lld frame fan-outs, %lld fixed-step fan-outs over %zu managers\n",
            (long long)om->Get_UpdateCount(), (long long)om->Get_FixedCount(), om->Get_ManagerCount());
        std::printf("zrclient: settings: sleep timeout %d, vsync %d, %d frames/s, thread \"%s\"\n",
                    engine.app().sleepTimeout, engine.app().vSyncCount, engine.app().targetFrameRate,
                    plat::currentThreadName().c_str());
    }
    zrMain::Release_All();
    return 0;
}
