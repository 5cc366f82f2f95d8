/*
 * Thins a course scene's scenery to fit the device. Find_Object must run first: it fills _Objects
 * from the course's tags and loads the stored level. Check_Memory then destroys objects by memory
 * size, applies that level and delays the first evaluation. Cal_LodLevel raises the level while
 * the average frame rate is low, hiding more through the ladder, and Send_Counter reports and
 * stores the outcome. Course tables hold the differences between scenes; both subclasses share
 * this flow through _Objects and _iLodLevel.
 */
#include "race/zrRaceSite.h"

#include <exception>
#include <string>

#include "core/CommonConst.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrReach.h"
#include "core/zrSetting.h"
#include "core/zrSocketManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameRateCounter.h"
#include "platform/engine/Resources.h"
#include "platform/io/Json.h"
#include "race/zrRaceData.h"
#include "race/zrRaceInfo.h"
#include "race/zrRaceManager.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormFPS.h"

namespace {

constexpr int32_t kFirstEvaluationSec = 4;
constexpr int32_t kCounterResetMs = 1500;

zrProfile* Profile() {
    auto* om = zrObjectManager::Get_Current();
    return om ? om->Get_Profile() : nullptr;
}

// Without reachable settings the limit comes from a default-constructed zrSetting, so callers
// always get a number.
int32_t MaxLod() {
    auto* s = zrReach::Setting();
    return s ? s->iMaxLod : zrSetting{}.iMaxLod;
}

void Save_Level(int32_t iLevel) {
    if (auto* p = Profile()) {
        p->Set_LodLevel(iLevel);
        p->Save();
    }
}

struct Memory {
    int iGraphics = 0;
    int iTotal = 0;
};

// The total is system plus graphics memory. Without an engine both stay 0, which Check_Memory
// takes as short of memory.
Memory Device_Memory() {
    Memory m;
    if (auto* e = plat::Engine::current()) {
        m.iGraphics = e->device().graphicsMemoryMB;
        m.iTotal = e->device().systemMemoryMB + m.iGraphics;
    }
    return m;
}

using S = zrRaceShaTin;
// Tags are matched to S::Field by position, so a new field needs its tag at the same index; the
// nullptr sits at BigTreeC. Short memory drops the high variants and keeps the low ones unless it
// is critical; enough memory drops the low ones. Both variants share a ladder threshold, such as
// 14 for BushElo and BushEhi, so whichever survived is hidden at that level.
const zrRaceSite::Course kShaTin{
    // tags by field
    {"reedA_gp",     "reedB_gp",      "reedC_gp",      "reedE_gp",     "bushH_gp",     "bushI_gp",
     "bushJ_gp",     "bushL_gp",      "bushN_gp",      "bushP_gp",     "bushW_gp",     "bushX_gp",
     "bushE_logp",   "bushF_logp",    "bushG_logp",    "bushE_higp",   "bushF_higp",   "bushG_higp",
     "treeB_logp",   "treeB_higp",    nullptr,         "stoneA_gp",    "standA_gp",    "lamppostA_gp",
     "lamppostC_gp", "Building1_gp",  "Building2_gp",  "Building3_gp", "Building4_gp", "Building5_gp",
     "Building7_gp", "Building11_gp", "Building12_gp", "Building15_gp"},
    {S::TreeBhi, S::BushEhi, S::BushFhi, S::BushGhi},
    {S::BushH, S::BushI, S::BushJ, S::BushL, S::BushN, S::BushP, S::BushW, S::BushX},
    {S::ReedA, S::ReedB, S::ReedC, S::ReedE, S::BushElo, S::BushFlo, S::BushGlo, S::StoneA, S::StandA,
     S::LamppostA, S::LamppostC},
    {S::TreeBlo, S::BushElo, S::BushFlo, S::BushGlo},
    {{1, S::BigTreeC},    {2, S::BushX},      {3, S::BushW},      {4, S::BushP},      {5, S::BushN},
     {6, S::BushL},       {7, S::BushJ},      {8, S::BushI},      {9, S::BushH},      {10, S::ReedA},
     {11, S::ReedB},      {12, S::ReedC},     {13, S::ReedE},     {14, S::BushElo},   {14, S::BushEhi},
     {15, S::BushFlo},    {15, S::BushFhi},   {16, S::BushGlo},   {16, S::BushGhi},   {17, S::StoneA},
     {18, S::StandA},     {19, S::LamppostA}, {20, S::LamppostC}, {30, S::Building1}, {33, S::Building2},
     {36, S::Building3},  {39, S::Building4}, {42, S::Building5}, {45, S::Building7}, {48, S::Building11},
     {51, S::Building12}, {54, S::Building15}},
};

using N = zrRaceNakayama;
// Tags follow N::Field by position. Some fields, such as BushH and ReedB, stand in both the warn
// and the critical list; the second removal finds an empty handle and does nothing. With enough
// memory nothing is trimmed here.
const zrRaceSite::Course kNakayama{
    {"reedA_gp",      "reedB_gp",      "reedC_gp",      "reedE_gp",     "bushD_gp",      "bushE_higp",
     "bushF_higp",    "bushH_gp",      "bushI_gp",      "bushJ_gp",     "bushL_gp",      "bushN_gp",
     "bushW_gp",      "bushX_gp",      "Building2_gp",  "Building3_gp", "Building4_gp",  "Building5_gp",
     "Building6_gp",  "Building7_gp",  "Building8_gp",  "Building9_gp", "Building10_gp", "Building11_gp",
     "Building12_gp", "Building13_gp", "Building14_gp", "lamppostA_gp"},
    {N::BushE, N::LamppostA},
    {N::BushH, N::BushI, N::BushJ, N::ReedB, N::ReedC},
    {N::BushF, N::BushH, N::BushI, N::BushJ, N::BushL, N::BushN, N::BushW, N::BushX, N::ReedA, N::ReedB,
     N::ReedC, N::ReedE, N::Building2, N::Building3, N::Building4, N::Building5, N::Building6},
    {},
    {{2, N::BushE},       {4, N::BushF},       {6, N::BushH},       {8, N::BushI},       {10, N::BushJ},
     {12, N::BushL},      {14, N::BushN},      {16, N::BushW},      {18, N::BushX},      {20, N::LamppostA},
     {22, N::Building2},  {24, N::Building3},  {26, N::Building4},  {28, N::Building5},  {30, N::Building6},
     {32, N::ReedB},      {34, N::ReedC},      {36, N::ReedA},      {38, N::Building7},  {40, N::Building8},
     {42, N::Building9},  {44, N::Building10}, {46, N::Building11}, {48, N::Building12}, {50, N::Building13},
     {52, N::Building14}, {54, N::ReedE},      {56, N::BushD}},
};

}  // namespace

plat::FrameRateCounter* zrRaceSite::Get_Counter() {
    // Kept while it lives: the race's frame counter form asks every frame.
    static plat::Handle<plat::FrameRateCounter> counter;
    // A handle whose counter is gone yields null, so the next call searches again. While the scene
    // has no counter, each call repeats that search.
    if (auto* c = counter.get()) return c;
    auto* e = plat::Engine::current();
    if (!e) return nullptr;
    auto all = e->findAll<plat::FrameRateCounter>();
    counter = all.empty() ? nullptr : all.front();
    return counter.get();
}

plat::Handle<plat::Node> zrRaceSite::Get_Object(int iField) const {
    if (iField < 0 || size_t(iField) >= _Objects.size()) return {};
    return _Objects[size_t(iField)];
}

void zrRaceSite::Find_Object() {
    if (!_Course) return;
    if (auto* p = Profile()) _iLodLevel = p->Get_LodLevel();
    // Sized before any lookup, so the field indices stay valid even when the engine is absent or a
    // search fails; those slots are just empty handles.
    _Objects.assign(_Course->tags.size(), {});
    auto* e = plat::Engine::current();
    if (!e) return;
    // An exception ends the loop: objects found so far stay bound and the remaining slots stay
    // empty, which the later steps treat as missing scenery.
    try {
        for (size_t k = 0; k < _Course->tags.size(); ++k)
            if (const char* tag = _Course->tags[k])
                _Objects[k] = plat::Handle<plat::Node>(e->findWithTag(tag));
    } catch (const std::exception& ex) {
        zrObjectManager::Log(std::string("MapManager FindWithTag error : ") + ex.what());
    }
}

void zrRaceSite::_Destroy_Object(int iField) {
    if (iField < 0 || size_t(iField) >= _Objects.size()) return;
    auto& h = _Objects[size_t(iField)];
    if (!h) return;
    if (auto* e = plat::Engine::current()) e->destroy(h);
    // Emptying the slot makes a second call for the same field harmless, which overlapping trim
    // lists rely on.
    h = {};
}

void zrRaceSite::Check_Memory() {
    if (!_Course) return;
    const Memory m = Device_Memory();
    // Either shortage is enough: 256 MB graphics with a total of 900 counts as short. The total
    // then decides whether the critical and warn lists are trimmed as well, on top of trimShort.
    if (m.iGraphics < 128 || m.iTotal < 1000) {
        for (int f : _Course->trimShort) _Destroy_Object(f);
        if (m.iTotal <= Common::ZR_MEM_CRITICAL)
            for (int f : _Course->trimCritical) _Destroy_Object(f);
        if (m.iTotal <= Common::ZR_MEM_WARN)
            for (int f : _Course->trimWarn) _Destroy_Object(f);
    } else {
        for (int f : _Course->trimEnough) _Destroy_Object(f);
    }
    // The level loaded by Find_Object has hidden nothing so far; this brings the new scene to the
    // state the last race ended with.
    if (_iLodLevel != 0) _Set_LodLevel(_iLodLevel);
    // The first evaluation and the counter wait out the loading hitch.
    _iLodSec = zrObjectManager::Get_Second() + kFirstEvaluationSec;
    auto* om = zrObjectManager::Get_Current();
    // The callback captures nothing and calls a static method, so it stays valid even if this site
    // is destroyed before it fires.
    if (auto* cb = om ? om->Get_CBManager() : nullptr)
        cb->Add_CallBack(kCounterResetMs, [] { _Reset_Counter(); });
}

void zrRaceShaTin::Check_Memory() {
    zrRaceSite::Check_Memory();
    const Memory m = Device_Memory();
    // BigTreeC is the ladder's first rung, hidden from level 1 on. The base call has already
    // applied the stored level, so a tree made at a higher level would stay visible until the next
    // raise.
    if (_iLodLevel == 0 && m.iTotal > 2000 && m.iGraphics > 512) _Make_BigTree();
}

void zrRaceShaTin::_Make_BigTree() {
    auto* e = plat::Engine::current();
    if (_Objects.size() <= size_t(BigTreeC)) return;  // nothing bound yet
    plat::Node* a = e ? e->findWithTag("BigTreeA_gp") : nullptr;
    if (!a) return;
    plat::Node* tpl = e->resources().loadTemplate("ShaTinCourse/BigTreeC_gp");
    if (!tpl) return;
    // The copy goes under the parent of BigTreeA_gp, and the local transform is then reset so that
    // it sits exactly at that parent's origin.
    plat::Node* c = e->instantiate(*tpl, a->parent());
    if (!c) return;
    c->setName("BigTreeC_gp");
    c->setLocalPosition({0, 0, 0});
    c->setLocalRotation(plat::Quat::identity());
    c->setLocalScale({1, 1, 1});
    // Filling the slot left empty by the nullptr tag lets the ladder hide the tree like the bound
    // objects.
    _Objects[BigTreeC] = plat::Handle<plat::Node>(c);
}

// Hides each rung whose threshold is at or below the level and reactivates nothing, so lowering
// the level brings no scenery back. The counter is reset first, so that the next average measures
// the reduced scene instead of frames from before the change.
void zrRaceSite::_Set_LodLevel(int32_t iLevel) {
    if (!_Course || iLevel > Common::ZR_MAX_LOD_LEVEL) return;
    _Reset_Counter();
    for (const auto& [threshold, field] : _Course->ladder) {
        if (threshold > iLevel) continue;
        if (auto n = Get_Object(field); n && n->activeSelf()) n->setActive(false);
    }
}

void zrRaceSite::_Reset_Counter() {
    if (auto* c = Get_Counter()) {
        c->resetMinMax();
        c->resetAverage();
        c->setShowMinMax(true);
    }
}

// Up to level 20 an average of 22 gives 3, 24 gives 2, 26 gives 1 and 27 gives 0. Above 20 the bar
// drops: 19 still gives 3, but 20 gives 0. The result is never negative, so Cal_LodLevel can only
// raise the level.
int32_t zrRaceSite::Cal_Raise(int32_t iLevel, int32_t iAvg) {
    if (iLevel > 20) return iAvg < 20 ? 3 : 0;
    if (iAvg < 23) return 3;
    if (iAvg <= 24) return 2;
    if (iAvg <= 26) return 1;
    return 0;
}

void zrRaceSite::Cal_LodLevel(zrFormFPS* FormFPS) {
    if (!_Course) return;
    const int32_t now = zrObjectManager::Get_Second();
    if (now < _iLodSec) return;
    _iLodSec = now + 1;
    auto* c = Get_Counter();
    // A reading of -1 ends this evaluation without touching the level. _iLodSec has already moved
    // on, so the next try comes a second later.
    if (!c || c->lastMin() == -1 || c->lastMax() == -1) return;
    if (const int32_t raise = Cal_Raise(_iLodLevel, c->lastAverage()); raise > 0) {
        _iLodLevel += raise;
        _Set_LodLevel(_iLodLevel);
    }
    const int32_t max = MaxLod();
    // Overshoot is stored as the limit: with a limit of 40, levels 40 to 45 save 40. Lower levels
    // are left for Send_Counter to store. If the range below applies too, its save comes last and
    // wins.
    if (max <= _iLodLevel && _iLodLevel <= max + 5) Save_Level(max);
    if (60 <= _iLodLevel && _iLodLevel <= 65) Save_Level(_iLodLevel);
    if (FormFPS) FormFPS->Set_LodLevel(_iLodLevel);
}

void zrRaceSite::Send_Counter() {
    auto* c = Get_Counter();
    auto* om = zrObjectManager::Get_Current();
    auto* race = om ? om->Get_RaceManager() : nullptr;
    const zrRaceData* rd = race ? race->Get_RaceData() : nullptr;
    if (!c || !rd) return;
    plat::OrderedJson j = plat::OrderedJson::object();
    j["race_no"] = rd->RaceInfo ? rd->RaceInfo->iRaceNo : 0;
    j["min"] = c->lastMin();
    j["max"] = c->lastMax();
    j["avg"] = c->lastAverage();
    j["lod"] = _iLodLevel;
    // om needs no null test here, because rd can only have been reached through it.
    if (auto* s = om->Get_SocketManager()) s->Send(Common::ZRC_RACE_FPS, 0, 0, plat::dumpJson(j));
    c->resetMinMax();
    c->resetAverage();
    const int32_t max = MaxLod();
    // With a limit of 40, level 45 or more saves nothing, 41 to 44 are cut to 40 and saved, 3 to
    // 40 are saved as they are, and levels under 3 are not stored.
    if (_iLodLevel >= max + 5) return;
    if (_iLodLevel > max) _iLodLevel = max;
    if (_iLodLevel >= 3) Save_Level(_iLodLevel);
}

zrRaceShaTin::zrRaceShaTin() : zrRaceSite(&kShaTin) {}

void zrRaceShaTin::Find_Object() {
    // The finish area matches the ground: one of its two objects goes.
    auto* e = plat::Engine::current();
    auto* rm = zrObjectManager::Get_Current() ? zrObjectManager::Get_Current()->Get_RaceManager() : nullptr;
    const zrRaceData* rd = rm ? rm->Get_RaceData() : nullptr;
    // Missing race data counts as terrain 0, which hides TerminalPoint2.
    const bool bTerrain = rd && rd->RaceInfo && rd->RaceInfo->iTerrain != 0;
    if (e)
        if (auto* t = e->findWithTag(bTerrain ? "TerminalPoint1" : "TerminalPoint2")) t->setActive(false);
    zrRaceSite::Find_Object();
}

zrRaceNakayama::zrRaceNakayama() : zrRaceSite(&kNakayama) {}
