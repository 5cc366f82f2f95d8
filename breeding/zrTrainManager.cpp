#include "breeding/zrTrainManager.h"

#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "platform/engine/Engine.h"

namespace {

void Show(plat::Node* parent, const char* name, bool on) {
    if (auto n = zrObjectManager::FindEx(name, plat::Handle<plat::Node>(parent)); n.get())
        n.get()->setActive(on);
}

}  // namespace

void zrTrainManager::ReLoad() {
    auto* om = zrObjectManager::Get_Current();
    if (!om || om->Get_Mode() != 2) return;
    _Horse1 = nullptr;
    _Horse2 = nullptr;
    auto* e = plat::Engine::current();
    plat::Node* root = e ? e->findWithTag("Model3D") : nullptr;
    if (!root) {
        zrObjectManager::Error_Log("Find Model3D error");
        return;
    }
    _Horse1 = zrObjectManager::FindEx("Horse1", plat::Handle<plat::Node>(root));
    _Horse2 = zrObjectManager::FindEx("Horse2", plat::Handle<plat::Node>(root));
}

void zrTrainManager::Load_Train() {
    auto* om = zrObjectManager::Get_Current();
    zrFileManager* fm = om ? om->Get_FileManager() : nullptr;
    auto table = fm ? fm->Load_Table("zrTrainInfo.bytes") : std::nullopt;
    if (!table) {
        zrObjectManager::Error_Log("Load_Train error");
        return;
    }
    for (auto& row : *table)
        if (row.is_object()) _TrainList.push_back(std::move(row));
}

void zrTrainManager::Clear_Model() {
    plat::Node* h1 = _Horse1.get();
    if (!h1) return;
    h1->setActive(false);
    Show(h1, "horse_shadow", false);
    Show(h1, "stage", false);
    if (plat::Node* h2 = _Horse2.get()) h2->setActive(false);
    _stGround.clear();
    _stPose.clear();
}

void zrTrainManager::Set_Train(int32_t iTrain, bool bRetire) {
    Clear_Model();
    plat::Node* h1 = _Horse1.get();
    if (iTrain != 0 || !h1) return;
    h1->setActive(true);
    h1->setLocalPosition({0, 0, 0});
    h1->setLocalEulerAngles({0, -110, 0});
    for (const char* name : {"belt01", "jockey_male_mid", "horse_shadow"}) Show(h1, name, false);
    Show(h1, "stage", true);
    _stGround = bRetire ? "stage_02" : "stage_01";
    _stPose = "horse_wait";
}
