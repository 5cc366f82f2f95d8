// A fresh start-road rig per fuzz input: a documents folder with a first-run
// profile, settings, and the start and patch managers on one environment
// without engine or HTTP client (boxes and waits do nothing).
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

struct StartRig {
    explicit StartRig(const std::string& name) : root(Fresh(name)) {
        std::filesystem::create_directories(root / "app" / "files");
        files = std::make_unique<zrFileManager>(zrFileManager::Platform::ANDROID,
                                                (root / "app" / "files").string());
        profile.Set_FileManager(files.get());
        plat::DeviceProfile dev;
        dev.uniqueId = "dev-fuzz";
        profile.Set_Device(dev);
        profile.Load();
        zrConvert::Bind(&profile, &setting);
        env.profile = &profile;
        env.setting = &setting;
        env.files = files.get();
        start.Set_Env(&env);
        patch.Set_Env(&env);
        start.Set_PatchManager(&patch);
        patch.Set_StartManager(&start);
    }
    ~StartRig() { zrConvert::Bind(nullptr, nullptr); }
    std::filesystem::path Docs() const { return files->Get_Path(); }

    std::filesystem::path root;
    std::unique_ptr<zrFileManager> files;
    zrProfile profile;
    zrSetting setting;
    zrStartEnv env;
    zrStartManager start;
    zrPatchManager patch;
};

}  // namespace fuzz
