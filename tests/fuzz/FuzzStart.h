// The start-road rig of the fuzz targets: one documents folder with a profile
// and settings for the process, and per input the start and patch managers on
// a fresh environment without engine or HTTP client (boxes and waits do
// nothing). Each input starts from the same profile and settings.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/zrConvert.h"
#include "core/zrFileManager.h"
#include "core/zrProfile.h"
#include "core/zrSetting.h"
#include "startup/zrPatchManager.h"
#include "startup/zrStartEnv.h"
#include "startup/zrStartManager.h"
#include "tests/fuzz/FuzzKit.h"

namespace fuzz {

struct StartHome {
    explicit StartHome(const std::string& name) : root(Fresh(name)) {
        std::filesystem::create_directories(root / "app" / "files");
        files = std::make_unique<zrFileManager>(zrFileManager::Platform::ANDROID,
                                                (root / "app" / "files").string());
        profile.Set_FileManager(files.get());
        plat::DeviceProfile dev;
        dev.uniqueId = "dev-fuzz";
        profile.Set_Device(dev);
        profile.Load();
        Reset();
    }
    // Back to the state after the first load.
    void Reset() {
        profile.Set_SerID(0);
        profile.Set_TrialServer(false);
        profile.Set_UID("");
        setting = std::make_unique<zrSetting>();
        zrConvert::Bind(&profile, setting.get());
    }
    std::filesystem::path Docs() const { return files->Get_Path(); }

    std::filesystem::path root;
    std::unique_ptr<zrFileManager> files;
    zrProfile profile;
    std::unique_ptr<zrSetting> setting;
};

struct StartRig {
    explicit StartRig(const std::string& name) : home(Home(name)) {
        home.Reset();
        env.profile = &home.profile;
        env.setting = home.setting.get();
        env.files = home.files.get();
        start.Set_Env(&env);
        patch.Set_Env(&env);
        start.Set_PatchManager(&patch);
        patch.Set_StartManager(&start);
    }
    static StartHome& Home(const std::string& name) {
        static StartHome* h = new StartHome(name);
        return *h;
    }
    std::filesystem::path Docs() const { return home.Docs(); }

    StartHome& home;
    zrStartEnv env;
    zrStartManager start;
    zrPatchManager patch;
};

}  // namespace fuzz
