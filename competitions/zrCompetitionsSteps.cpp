/*
 * Forwards refresh codes and wait-box calls to the interface and message managers, looking the
 * manager up afresh on each call instead of keeping a pointer.
 */
#include "competitions/zrCompetitionsSteps.h"

#include "core/zrReach.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

void zrCompetitionsSteps::Broadcast(int32_t iCode, int32_t iValue) {
    if (auto* gui = zrReach::GUI()) gui->On_Action(iCode, iValue, nullptr);
}

void zrCompetitionsSteps::Show_Wait(int32_t iCode) {
    if (auto* m = zrReach::Message()) m->Show_Wait(iCode);
}

void zrCompetitionsSteps::Close_Wait() {
    if (auto* m = zrReach::Message()) m->Close_Wait();
}
