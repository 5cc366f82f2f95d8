// Start fixture with the account forms' environment pointed at it: adopting
// an inheritance reaches this fixture's start manager, sounds are recorded,
// the social-inheritance switch is a field, boxes and waits are recorded. The environment in force before
// the test is put back afterwards.
#pragma once

#include <string>
#include <vector>

#include "startup/zrAccountEnv.h"
#include "tests/startup/StartFixture.h"

namespace zr::test {

class StartFormsFixture : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        Saved = zrAccountEnv::Get();
        auto& env = zrAccountEnv::Get();
        env = zrAccountEnv{};
        env.engine = &E();
        env.http = Http.get();
        env.profile = &Profile;
        env.AdoptInherit = [this] { Start.Inherit(); };
        env.PlaySound = [this](int32_t n) { Sounds.push_back(n); };
        env.ShowMessage = [this](int32_t n) { FormBoxes.push_back(n); };
        env.ShowWait = [this](int32_t n) { Waits.push_back(n), bWaiting = true; };
        env.CloseWait = [this] { bWaiting = false; };
        env.InheritFB = [this] { return bInFB; };
    }
    void TearDown() override {
        zrAccountEnv::Get() = Saved;
        StartFixture::TearDown();
    }

    // The back key in mode 0: offered to the start forms only.
    bool Escape() { return Start.On_Escape(); }
    // Whether the start form of that id is open, as the forms judge it.
    bool Open(int32_t id) {
        auto* f = Start.Get_Form(id);
        return f && f->Get_Active();
    }

    zrAccountEnv Saved;
    std::vector<int32_t> Sounds;
    std::vector<int32_t> FormBoxes;  // boxes the account forms show
    bool bInFB = false;
};

}  // namespace zr::test
