/*
 * Sells stones for points: the player sets a count by slider or step buttons, confirms, and the
 * reply updates the totals. The count is the state everything follows; the buttons change it and
 * move the slider to match, while a dragged slider sets it from a share of the points. The price
 * is read from the settings on opening and used for the limit, the shown cost and the check before
 * buying. A successful reply closes the form and raises a refresh for the others; a failed one
 * leaves it open with a message.
 */
#include "breeding/zrFormItemStone.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrSetting.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

// Without a character manager the player counts as having 0 points, so nothing can be bought.
int32_t Points() {
    auto* c = zrReach::Char();
    return c ? c->Get_Point() : 0;
}

}  // namespace

// Whole stones the points pay for: 1000 points at 300 give 3. A zero or negative price gives 0,
// which also keeps the division from running on zero.
int32_t zrFormItemStone::Max_Count(int32_t iPoint, int32_t iPrice) {
    return iPrice > 0 && iPoint > 0 ? iPoint / iPrice : 0;
}

// Copies the totals of a reply into the character data. Stones and, if asked for, wpoint are set
// only when present. The other four setters run in any case, so the refresh is raised even if the
// reply lacks free_point.
void zrFormItemStone::Take_Totals(const plat::Json& j, bool bWPoint) {
    zrCharManager* cm = zrReach::Char();
    if (!cm) return;
    zrCharData& d = *cm->Get_PData();
    namespace P = zrPayload;
    if (auto v = P::Int<int32_t>(j, "stone", P::NUMBER)) cm->Set_Stone(*v, false);
    if (bWPoint)
        if (auto v = P::Int<int32_t>(j, "wpoint", P::NUMBER)) cm->Set_WPoint(*v, false);
    // An absent amount keeps the player's own; the last setter raises the one refresh.
    cm->Set_Cash(P::Int64(j, "cash", P::INTEGER | P::TEXT).value_or(d.iCash64), false);
    cm->Set_FreeCash(P::Int<int32_t>(j, "free_cash", P::NUMBER).value_or(d.iFreeCash), false);
    cm->Set_Point(P::Int<int32_t>(j, "point", P::NUMBER).value_or(d.iPoint), false);
    cm->Set_FreePoint(P::Int<int32_t>(j, "free_point", P::NUMBER).value_or(d.iFreePoint), true);
}

int32_t zrFormItemStone::_Max() const {
    return Max_Count(Points(), _iPtStone);
}

// ---------------------------------------------------------------- opening and the count

void zrFormItemStone::On_Visible() {
    if (zrSetting* s = zrReach::Setting()) _iPtStone = s->iPtStone;
    // The old hook is removed before a new one is added; otherwise each further opening on the
    // same slider would leave one more handler on it.
    if (auto* old = _Slider.get()) old->OnChange.Remove(_iHook);
    _Slider = plat::Handle<plat::UiSlider>(Find_Slider(14001));
    if (auto* s = _Slider.get())
        _iHook = s->OnChange.Add([this](plat::UiProgressBar& b) { _On_Slider(b.getValue()); });
    // The count starts at 1 even if the points do not cover it; _On_Buy refuses that case. Price
    // and slider must be set before the two calls below use them.
    _NumStone = 1;
    _Draw();
    _Position();
}

void zrFormItemStone::_Draw() {
    Set_Field(14002, _NumStone);
    // Multiplied in 64 bits, since count times price can exceed 32.
    Set_Field(14001, int64_t(_NumStone) * _iPtStone);
}

// Moves the slider to count / maximum, or to 0 when nothing is affordable. The flag keeps
// _On_Slider from recalculating the count from the rounded float: with 1000 points at 100 each,
// count 7 sets 0.7f, slightly below 0.7, which would read back as 699 points and 6 stones.
void zrFormItemStone::_Position() {
    auto* s = _Slider.get();
    if (!s) return;
    const int32_t max = _Max();
    _bPositioning = true;
    s->setValue(max > 0 ? float(double(_NumStone) / double(max)) : 0.f);
    _bPositioning = false;
}

// Takes the slider as a share of the points, not of the maximum count: 0.5 of 1000 points is 500,
// which at 300 each buys 1 stone.
void zrFormItemStone::_On_Slider(float fValue) {
    if (_bPositioning) return;
    const double paid = std::floor(double(fValue) * double(Points()));
    // Limited to the int32_t range before the cast, because converting a larger double is
    // undefined; zero, negative and NaN values become 0.
    const int32_t whole =
        paid > 0 ? int32_t(std::fmin(paid, double(std::numeric_limits<int32_t>::max()))) : 0;
    _NumStone = _iPtStone > 0 ? whole / _iPtStone : 0;
    _Draw();
}

// ---------------------------------------------------------------- buying

void zrFormItemStone::_On_Buy() {
    const int64_t points = Points();
    const int64_t total = int64_t(_NumStone) * _iPtStone;
    int32_t iFail = 0;
    // Lack of points is tested before the zero count, so 250 points at a price of 300 give message
    // 139 even when the count is 0. Message 195 is left for players who can afford a stone but
    // chose none.
    if (points < _iPtStone || points < total)
        iFail = 139;
    else if (_NumStone == 0)
        iFail = 195;
    if (iFail) {
        zrFormSteps::Show_MessageEx(0, iFail);
        return;
    }
    auto* m = zrReach::Message();
    if (!m) return;
    // The callback keeps its own copy, so the number sent is the one named in the question,
    // whatever happens to the slider meanwhile.
    const int32_t count = _NumStone;
    const std::string text = zrStallText::Fill(zrFormSteps::Message(194), {total, int64_t(count)});
    m->Show_Message(1, text, zrDelegate([count] {
                        if (auto* mm = zrReach::Message()) mm->Show_Wait(103);
                        zrFormSteps::Send(C::ZRC_ITEM_STONE, count, 0);
                    }));
}

// Totals in the reply are taken whatever the code, before the result is judged. The wait box is
// closed ahead of a failure message.
void zrFormItemStone::_Recv_Stone(int32_t iCode, const std::string* StrJson) {
    if (StrJson) {
        auto j = zrPayload::Parse(*StrJson);
        if (j && j->is_object())
            Take_Totals(*j, true);
        else
            zrObjectManager::Error_Log("Recv_ItemStone json error");
    }
    auto* m = zrReach::Message();
    if (m) m->Close_Wait();
    if (iCode != 0) {
        if (m) m->Show_Message(0, iCode, false);
        return;
    }
    Play(false, false, true);
    if (auto* gui = zrReach::GUI()) gui->On_Action(C::ZRA_RF_STONE, 0, nullptr);
}

void zrFormItemStone::_To_Store() {
    Play(false, false, true);
    zrGUIManager* gui = zrReach::GUI();
    if (!gui) return;
    // Cleared first, since clearing later would also drop the two entries added at the end, the
    // shop menu and then the product page.
    gui->Clear_CloseList();
    gui->On_Action(C::ZRA_RF_PRODUCT_MODE, 1, nullptr);
    Play(true, C::ZR_FORM_MARKET_PRODUCT, false, true);
    gui->Add_CloseList(C::ZR_FORM_MARKET_MENU);
    gui->Add_CloseList(C::ZR_FORM_MARKET_PRODUCT);
}

bool zrFormItemStone::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                 const std::string* StrJson) {
    (void)usData;
    if (usType != C::ZRS_ITEM_STONE) return false;
    _Recv_Stone(dwDa1, StrJson);
    return true;
}

// ---------------------------------------------------------------- buttons and keys

bool zrFormItemStone::On_Escape() {
    return Escape_Close(true);
}

bool zrFormItemStone::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    switch (iFID) {
        case 14001:
            // Stepping down stops at 0, and stepping up below is capped by _Max: with 1000 points
            // at 300, a count of 3 stays 3.
            if (_NumStone <= 0) return true;
            --_NumStone;
            _Draw();
            _Position();
            return true;
        case 14002:
            _NumStone = std::min(_NumStone + 1, _Max());
            _Draw();
            _Position();
            return true;
        case 14003:
            _On_Buy();
            return true;
        case 14004:
            bSound = true;
            zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
            Play(false, false, true);
            return true;
        case 14005:
            _To_Store();
            return true;
        default:
            return false;
    }
}
