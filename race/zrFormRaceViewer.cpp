/*
 * Follows the leading runner for a spectator, with _iCount pacing the work. On_Visible resets the
 * display and reads the course length, which the strip and the distance fields then use. Once the
 * race has started, Fixed_Update refreshes strip, ranking and clock in that order and advances the
 * count last. The ranking goes from the flock through Runner snapshots and Rank_List into _Top and
 * the five rows. Two latches blank the clock near the finish and raise the last-400 code once per
 * showing.
 */
#include "race/zrFormRaceViewer.h"

#include <algorithm>

#include "core/CommonConst.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrReach.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiWidget.h"
#include "race/zrAiBoid.h"
#include "race/zrAiFlock.h"
#include "race/zrAiManager.h"
#include "race/zrCameraManager.h"
#include "race/zrControlManager.h"
#include "race/zrFormRaceButton.h"
#include "race/zrMapManager.h"
#include "race/zrPathList.h"
#include "race/zrRaceClock.h"
#include "race/zrRaceManager.h"
#include "stable/zrCharManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrSoundManager.h"

namespace {

// Indexed by slot, with alpha in the lowest byte. The size is fixed by the constant, so a slot
// left without an entry would be zero and thus fully transparent.
constexpr std::array<uint32_t, Common::ZR_MAX_RACE_HORSE> kColors{
    0xffb62aff, 0x001fbcff, 0x00a8bcff, 0xcb70ffff, 0x6c00d1ff, 0x2e7900ff,
    0xd11900ff, 0x777777ff, 0xd1008aff, 0xffffffff, 0xff7e00ff, 0x84fb05ff,
};
// White at full alpha for the chosen viewpoint, at 0.3 for the others.
constexpr uint32_t kOn = 0xffffffff, kOff = 0xffffff4d;

plat::Handle<plat::Node> Node_Of(plat::UiWidget* w) {
    return plat::Handle<plat::Node>(w ? w->node() : nullptr);
}

}  // namespace

std::vector<int32_t> zrFormRaceViewer::Rank_List(std::span<const uint32_t> Finished,
                                                 std::span<const Runner> Runners) {
    std::vector<int32_t> out(Finished.begin(), Finished.end());
    // Five or more finishers already fill the rows, so the runners still on the course are left
    // out.
    if (out.size() > 4) return out;
    std::vector<Runner> running;
    // Finished runners are dropped here because they already stand in the finishing order and
    // would appear twice. With 7 and 2 finished, and slots 0, 1 and 3 at 500, 620 and 500, the
    // result is 7, 2, 1, 0, 3.
    for (const Runner& r : Runners)
        if (!r.bFinish) running.push_back(r);
    std::stable_sort(running.begin(), running.end(),
                     [](const Runner& a, const Runner& b) { return b.fDistance < a.fDistance; });
    for (const Runner& r : running) out.push_back(r.iSlot);
    return out;
}

uint32_t zrFormRaceViewer::Slot_Color(int32_t iSlot) {
    return iSlot >= 0 && iSlot < Common::ZR_MAX_RACE_HORSE ? kColors[size_t(iSlot)] : 0xffffffff;
}

zrAiFlock* zrFormRaceViewer::_Flock() const {
    auto* r = zrReach::Race();
    auto* c = r ? r->Get_ControlManager() : nullptr;
    auto* ai = c ? c->Get_AiManager() : nullptr;
    return ai ? ai->Get_AiFlock() : nullptr;
}

void zrFormRaceViewer::ReLoad() {
    zrIFormBase::ReLoad();
    _Strip.Bind(*this, 30011, 30006, 30010);
    // The test buttons are debugging aids: shown only with the debug display.
    auto* om = zrObjectManager::Get_Current();
    const bool bDebug = om && om->Get_Debug();
    Set_Active("button", TEST_READY, bDebug);
    Set_Active("button", DROP_LINK, bDebug);
}

// Resets the display for a new race but leaves _bSkipTime alone, so a late join noted before the
// form is shown still counts.
void zrFormRaceViewer::On_Visible() {
    _bLast150 = _bLast400 = false;
    _index = 1;
    _iCount = 0;
    _Top.clear();
    for (int32_t k = 0; k < MAX_TOP; ++k) Set_Field(30031 + k, "");
    auto* r = zrReach::Race();
    _iMaxHorse = r ? r->Get_MaxHorse() : 0;
    const zrRaceData* d = r ? r->Get_RaceData() : nullptr;
    // Stays 0 when the race info or the path is missing. It is set before _Init_Loc and
    // _Refresh_Data because both read it.
    _iTotalDistance = 0;
    if (d && d->RaceInfo) {
        if (auto p = r->Get_PathList().Get_PathInfo(d->RaceInfo->iMapNo, d->RaceInfo->iWayNo))
            _iTotalDistance = p->iTotalDistance;
        // The course picture is named after map and way: map 3, way 2 gives path3_2.
        Set_Sprite(30000,
                   "path" + std::to_string(d->RaceInfo->iMapNo) + "_" + std::to_string(d->RaceInfo->iWayNo));
    }
    _Init_Loc();
    _Refresh_Data();
    _Set_Color(30031 + _index);
}

void zrFormRaceViewer::_Init_Loc() {
    auto* r = zrReach::Race();
    auto* ch = zrReach::Char();
    zrRaceData* d = r ? r->Get_RaceData() : nullptr;
    // The spectator may have a horse in the race, found by character id; -1 stands for no own slot
    // when the race data or the character is missing.
    const int32_t own = d && ch ? d->Find_Index(ch->Get_CharID(), false) : -1;
    _Strip.Init(_iMaxHorse, _iTotalDistance, own, Node_Of(Find_Sprite(30023)));
}

void zrFormRaceViewer::_Refresh_Data() {
    Set_Field(30005, _iTotalDistance);
    auto* r = zrReach::Race();
    const zrRaceData* d = r ? r->Get_RaceData() : nullptr;
    const int32_t rec = d && d->RaceInfo ? d->RaceInfo->iRecTime : 0;
    Set_Field(30004, rec != 0 ? zrRaceClock::Text(rec) : std::string());
}

// The loop also covers 30034, though the _index values 0 to 2 select 30031 to 30033.
void zrFormRaceViewer::_Set_Color(int32_t iFID) {
    for (int32_t id = 30031; id <= 30034; ++id)
        if (auto* s = Find_Sprite(id)) s->dwColour = id == iFID ? kOn : kOff;
}

void zrFormRaceViewer::_Display_Rank(bool bEnable) {
    if (auto* s = Find_Sprite(30004)) Play_Object(s->node(), bEnable, true);
}

void zrFormRaceViewer::Fixed_Update() {
    auto* r = zrReach::Race();
    auto* c = r ? r->Get_ControlManager() : nullptr;
    // The counterpart of the top bar's test: this form works when the race is being watched, and
    // not before it has started.
    if (!r || !r->Get_Viewer() || !c || !c->Get_Started()) return;
    // The count is still 0 on the first running step, so the rank panel is played in once.
    if (_iCount == 0) _Display_Rank(true);
    // The runners' marks on the strip stay still for the first 31 steps, counts 0 to 30.
    if (_iCount >= 31) _Refresh_Loc();
    _Refresh_Line();
    _Refresh_Rank();
    _Refresh_Time(c->Get_StartTick());
    ++_iCount;
}

void zrFormRaceViewer::_Refresh_Loc() {
    zrAiFlock* f = _Flock();
    if (f && _Strip.Refresh_Loc(*f, _iCount, zrRaceStrip::Step_Time())) return;
    auto* r = zrReach::Race();
    zrObjectManager::Error_Log("Get_Boid Viewer RaceNo=" + std::to_string(r ? r->Get_RaceNo() : 0) +
                               " index=" + std::to_string(f ? f->Get_Rank1() : 0) + " null");
}

void zrFormRaceViewer::_Refresh_Line() {
    // When the strip reports its end line, the rank panel is played out again.
    if (_Strip.Refresh_Line()) _Display_Rank(false);
}

std::vector<int32_t> zrFormRaceViewer::_Get_RankList() {
    zrAiFlock* f = _Flock();
    if (!f) return {};
    std::vector<Runner> runners;
    // Copies slot, distance and finish state, so the sorting needs no access to the flock. Empty
    // slots are left out.
    for (uint32_t k = 0; k < f->Get_NumBoid(); ++k)
        if (const zrAiBoid* b = f->Get_Boid(k))
            runners.push_back({int32_t(k), b->Get_Distance(), b->Get_FinishRace()});
    return Rank_List(f->Get_RankList(), runners);
}

void zrFormRaceViewer::_Refresh_Rank() {
    auto* r = zrReach::Race();
    const zrRaceData* d = r ? r->Get_RaceData() : nullptr;
    // Counts 0, 20, 40 and so on pass, so the first ranking appears on the very first step.
    if (_iCount % 20 != 0 || !d) return;
    const std::vector<int32_t> list = _Get_RankList();
    const size_t n = std::min(list.size(), size_t(MAX_TOP));
    _Top.assign(list.begin(), list.begin() + std::ptrdiff_t(n));
    for (size_t k = 0; k < n; ++k) {
        const int32_t s = _Top[k];
        // A slot outside the horse table is skipped, and its row keeps what it showed before.
        if (s < 0 || s >= zrRaceData::MAX) continue;
        const int32_t id = int32_t(k);
        // Slots count from 0 but the shown number from 1, so slot 0 appears as 1.
        Set_Field(30021 + id, s + 1);
        // The name is escaped so that characters in it are not read as label markup.
        Set_Field(30031 + id, plat::escapeMarkup(d->HorseData[size_t(s)].stHorseName));
        if (auto* tile = Find_Sprite(30005 + id)) tile->dwColour = Slot_Color(s);
    }
}

// Without a leader neither the clock nor the distance changes, and the latches stay as they are.
void zrFormRaceViewer::_Refresh_Time(int64_t iStartTick) {
    zrAiFlock* f = _Flock();
    zrAiBoid* leader = f ? f->Get_R1Boid() : nullptr;
    if (!leader) {
        zrObjectManager::Error_Log("Get_R1Boid error");
        return;
    }
    Set_Field(30003,
              _bSkipTime || _bLast150 ? std::string() : zrRaceClock::Text(zrRaceClock::Now(iStartTick)));
    // The leader's distance is cut to whole units and the result stops at 0. With 1200 in total,
    // 1050.9 run leaves 150 and keeps the clock; 1051 leaves 149 and blanks it.
    const int32_t left = std::max(0, _iTotalDistance - int32_t(leader->Get_Distance()));
    Set_Field(30005, left);
    // Tests the latch before it is set below, so the step that sets it still reaches the last-400
    // check. A display that begins inside the last 150 therefore raises that code too.
    if (_bLast150) return;
    if (left < 150) {
        _bLast150 = true;
        Set_Field(30003, "");
    }
    if (!_bLast400 && left < 400) {
        _bLast400 = true;
        auto* prof = zrFormSteps::Profile();
        // Without a profile the volume factor is 0, unlike the top bar, which then uses 1.
        const float v = prof ? prof->Get_SoundVolume() : 0;
        auto* om = zrObjectManager::Get_Current();
        if (auto* snd = om ? om->Get_SoundManager() : nullptr)
            snd->Set_SoundVolume(13, 0.2f * v, 1.1f * v, 0.02f);
        if (auto* r = zrReach::Race()) r->On_Action(Common::ZRA_RF_RACE_LAST_400, 0, nullptr);
    }
}

bool zrFormRaceViewer::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    auto* r = zrReach::Race();
    switch (iFID) {
        case 30001:
            if (auto* m = r ? r->Get_MapManager() : nullptr) m->Race_Exit();
            return true;
        case 30002: {
            // Cycles 1, 2, 0. The highlight moves even when there is no viewer camera to take the
            // new index.
            _index = (_index + 1) % 3;
            _Set_Color(30031 + _index);
            auto* cam = r ? r->Get_CameraManager() : nullptr;
            if (auto* v = cam ? cam->Get_Viewer() : nullptr) v->Set_Index(_index);
            return true;
        }
        case TEST_READY:
            if (r) r->On_Action(Common::ZRA_RF_RACE_READY, 0, nullptr);
            return true;
        case DROP_LINK:
            _Dis_Connect();
            return true;
        default:
            return false;
    }
}

void zrFormRaceViewer::_Dis_Connect() {
    // Shares the button form's static routine, so both forms drop the link the same way.
    zrFormRaceButton::_Dis_Connect();
}
