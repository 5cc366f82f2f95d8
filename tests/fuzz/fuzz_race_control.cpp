// libFuzzer entry for race control in the race mode: a server race of twelve
// runners (hosts 100-111) on the ShaTin course, ridden from slot 3 or watched.
// The first byte picks what arrives (ready 901, start 902, finish 903, exit
// 999, a push 1020 or a hit 1002 on a host, the ridden race's late start 913,
// the watched race's late start 914, or the relogin's verdict on the race 65),
// the second its 32-bit argument (a host 100-115 for 1002/1020, else a result
// code or milliseconds), the rest the text. The course is built once; the race
// is made again only when an input left it (or 913/914 needs the other kind),
// so a started race runs on from input to input, one fixed step each.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/CommonMessages.h"
#include "core/zrFileManager.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "platform/ui/UiKinds.h"
#include "race/zrPathList.h"
#include "race/zrPathMove.h"
#include "race/zrRaceData.h"
#include "race/zrRaceManager.h"
#include "tests/fuzz/FuzzKit.h"
#include "tests/support/Harness.h"
#include "tools/content/ContentGen.h"

namespace {

namespace C = Common;

constexpr int32_t kRaceNo = 5, kLoc = 3, kHost = 100;

constexpr uint16_t kTypes[] = {
    C::ZRS_RACE_READY,  C::ZRS_RACE_START, C::ZRS_RACE_FINISH,        C::ZRS_RACE_EXIT,
    C::ZRS_BOID_PUSH,   C::ZRS_BOID_HIT,   C::ZRS_RACE_ALREADY_START, C::ZRS_RACE_VIEW_ALREADY_START,
    C::ZRS_RELOGIN_RACE};

struct Env {
    plat::test::Harness h;
    zrObjectManager* om = nullptr;
    bool bViewer = false;
    bool bBuilt = false;
};

// (Re)builds the course scene and the race, watched or ridden.
void Enter(Env& e, bool bViewer) {
    zrRaceManager* race = e.om->Get_RaceManager();
    if (e.bBuilt) {
        race->Set_Result(false);
        e.om->Set_Mode(2);
        race->Release();
    }
    if (!e.h.boot("ShaTinCourse")) fuzz::Fail("cannot boot the course scene");
    auto r = std::make_shared<zrRaceData>();
    r->RaceInfo->iRaceNo = kRaceNo;
    r->RaceInfo->iSignMax = zrRaceData::MAX;
    r->RaceInfo->bClServer = false;
    r->RaceInfo->iMapNo = 1;
    r->RaceInfo->iWayNo = 5;
    for (int k = 0; k < zrRaceData::MAX; ++k) {
        r->HostData[size_t(k)].iHostID = kHost + k;
        r->HorseData[size_t(k)].stHorseName = "H" + std::to_string(k);
    }
    race->Set_RaceData(r);
    race->Set_Viewer(bViewer);
    race->Set_RaceLoc(kLoc);
    e.om->Set_Mode(3);
    race->Create_Map();
    if (!race->Get_MapManager()) fuzz::Fail("no race map");
    e.h.advance(250);
    e.bViewer = bViewer;
    e.bBuilt = true;
}

Env& Get() {
    static Env* e = [] {
        auto* x = new Env();
        zrObjectManager::Tap.Line = [](const char*, const std::string&) {};
        zrMain::Register();
        plat::uiRegisterKinds();
        zrPathDefinition::Register_Kind();
        x->om = new zrObjectManager();
        x->om->Set_LogPath((fuzz::Folder() / "zrLog_fuzz_race_control.txt").string());
        x->om->TickHook = [x] { return x->h.clock().micros() / 1000; };
        std::ifstream f(plat::test::repoRoot() + "/assets/tables/zrPathInfo.json", std::ios::binary);
        const auto rows = zrcontent::Json::parse(
            std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()));
        if (!x->om->Get_FileManager()->Write_File(zrcontent::Make_Table(rows), 0, zrPathList::FILE_NAME) ||
            !x->om->Get_RaceManager()->Load_PathInfo())
            fuzz::Fail("cannot load the course layouts");
        Enter(*x, false);
        return x;
    }();
    return *e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Env& e = Get();
    if (size < 2) return 0;
    const fuzz::Tail tail(data, size, 2);
    const std::string* str = tail.str();
    const uint16_t type = fuzz::Pick(kTypes, data[0]);
    bool bViewer = e.bViewer;
    if (type == C::ZRS_RACE_ALREADY_START) bViewer = false;
    if (type == C::ZRS_RACE_VIEW_ALREADY_START) bViewer = true;
    if (e.om->Get_Mode() != 3 || bViewer != e.bViewer) Enter(e, bViewer);
    int32_t da1 = data[1] < 128 ? 0 : data[1];
    if (type == C::ZRS_BOID_PUSH || type == C::ZRS_BOID_HIT) da1 = kHost + data[1] % 16;
    if (type == C::ZRS_RACE_ALREADY_START || type == C::ZRS_RACE_VIEW_ALREADY_START) da1 = data[1] * 100;
    fuzz::Took(type, e.om->On_RecvMsg(type, da1, 0, str));
    e.h.frame();
    e.om->Get_RaceManager()->Fixed_Update();
    return 0;
}
