/*
 * Starts the race for a spectator, who has no timing game. The ready code plays the start sprites
 * and schedules Start_Race, while the already-started message skips both and starts the managers
 * at once.
 */
#include "race/zrFormRaceViewerStart.h"

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "platform/ui/UiSprite.h"
#include "race/zrControlManager.h"
#include "race/zrFormRaceViewer.h"
#include "race/zrMapManager.h"
#include "race/zrRaceManager.h"
#include "ui/zrFormSteps.h"

namespace {}  // namespace

void zrFormRaceViewerStart::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)dwDa1, (void)str;
    auto* r = zrReach::Race();
    // zrFormRaceStart ignores the same code when the race is being watched, so the two forms do
    // not both answer it.
    if (iTypeID != Common::ZRA_RF_RACE_READY || !r || !r->Get_Viewer()) return;
    Play(true, false, true);
    zrFormSteps::Play_Sound(17);
    for (int32_t id = 31001; id <= 31004; ++id)
        if (auto* s = Find_Sprite(id)) Play_Object(s->node(), true, true);
    if (auto* m = zrMain::Get_Instance()) m->invoke("Start_Race", START_DELAY);
}

bool zrFormRaceViewerStart::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                       const std::string* StrJson) {
    (void)dwDa1, (void)usData, (void)StrJson;
    if (usType != Common::ZRS_RACE_VIEW_ALREADY_START) return false;
    auto* r = zrReach::Race();
    // The message is claimed even when the mode or a missing race prevents the start.
    if (zrFormSteps::Mode() != 3 || !r) return true;
    auto* m = r->Get_MapManager();
    // Start gets 0 below instead of the message's value, so the viewer's clock is told to stay
    // blank before the race begins.
    if (auto* v = m ? m->Get_Form<zrFormRaceViewer>() : nullptr) v->Set_SkipTime(true);
    if (auto* c = r->Get_ControlManager()) c->Start(0);
    if (m) m->Start();
    return true;
}
