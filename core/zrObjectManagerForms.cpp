// The forms' composition root: the interface's form catalogue made into the
// GUI manager's list, and its typed form getter, one for each catalogue class.
// The only game source besides the object manager's that includes every
// feature's forms.
#include <algorithm>
#include <memory>
#include <vector>

#include "core/zrObjectManager.h"
#include "ui/zrFormCatalogue.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"
// The catalogue's form classes.
#include "breeding/zrFormCashExchange.h"
#include "breeding/zrFormItemCode.h"
#include "breeding/zrFormItemEQ.h"
#include "breeding/zrFormItemPackage.h"
#include "breeding/zrFormItemSelect.h"
#include "breeding/zrFormItemSet.h"
#include "breeding/zrFormItemStone.h"
#include "breeding/zrFormItemWake.h"
#include "breeding/zrFormItemWakeResult.h"
#include "breeding/zrFormMarketHorse.h"
#include "breeding/zrFormMarketMenu.h"
#include "breeding/zrFormMarketProduct.h"
#include "breeding/zrFormMarketRefresh.h"
#include "breeding/zrFormMat.h"
#include "breeding/zrFormMatEffect.h"
#include "breeding/zrFormMatHormone.h"
#include "breeding/zrFormMatLog.h"
#include "breeding/zrFormMatSeed.h"
#include "breeding/zrFormMatSelect.h"
#include "breeding/zrFormTrainExec.h"
#include "breeding/zrFormTrainResult.h"
#include "breeding/zrFormTrainSelect.h"
#include "competitions/zrFormBetInfo.h"
#include "competitions/zrFormBetList.h"
#include "competitions/zrFormDerbyBet.h"
#include "competitions/zrFormDerbyMenu.h"
#include "competitions/zrFormDerbyRecord.h"
#include "competitions/zrFormDerbyReward.h"
#include "competitions/zrFormDerbyTitle.h"
#include "competitions/zrFormMatchBetResult.h"
#include "competitions/zrFormMatchCup.h"
#include "competitions/zrFormMatchDare.h"
#include "competitions/zrFormMatchInfo.h"
#include "competitions/zrFormMatchResult.h"
#include "competitions/zrFormMatchReward.h"
#include "competitions/zrFormMatchZrList.h"
#include "competitions/zrFormRegularList.h"
#include "competitions/zrFormRegularMenu.h"
#include "competitions/zrFormRegularRank.h"
#include "events/zrFormEvType1.h"
#include "events/zrFormLuckyCItem.h"
#include "events/zrFormLuckyDraw.h"
#include "events/zrFormLuckyHorse.h"
#include "events/zrFormLuckyPItem.h"
#include "events/zrFormLuckyResult.h"
#include "events/zrFormRoulette.h"
#include "events/zrFormTRaceMenu.h"
#include "events/zrFormTask.h"
#include "events/zrFormTaskReward.h"
#include "events/zrFormTutorial.h"
#include "groups/zrFormGroupAim.h"
#include "groups/zrFormGroupBattleBG.h"
#include "groups/zrFormGroupBattleMember.h"
#include "groups/zrFormGroupBattleMenu.h"
#include "groups/zrFormGroupBattleRank.h"
#include "groups/zrFormGroupBattleRecord.h"
#include "groups/zrFormGroupBattleResult.h"
#include "groups/zrFormGroupBattleReward.h"
#include "groups/zrFormGroupControl.h"
#include "groups/zrFormGroupCreate.h"
#include "groups/zrFormGroupIcon.h"
#include "groups/zrFormGroupInfo.h"
#include "groups/zrFormGroupInvite.h"
#include "groups/zrFormGroupItem.h"
#include "groups/zrFormGroupMain.h"
#include "groups/zrFormGroupMember.h"
#include "groups/zrFormGroupMenu.h"
#include "groups/zrFormGroupNote.h"
#include "groups/zrFormGroupSearch.h"
#include "groups/zrFormTeamCreate.h"
#include "groups/zrFormTeamInfo.h"
#include "groups/zrFormTeamInvite.h"
#include "groups/zrFormTeamList.h"
#include "groups/zrFormTeamMenu.h"
#include "groups/zrFormTeamRank.h"
#include "groups/zrFormTeamReward.h"
#include "social/zrFormChat.h"
#include "social/zrFormChatControl.h"
#include "social/zrFormFriendClump.h"
#include "social/zrFormFriendControl.h"
#include "social/zrFormFriendGift.h"
#include "social/zrFormFriendInfo.h"
#include "social/zrFormFriendList.h"
#include "social/zrFormFriendMenu.h"
#include "social/zrFormFriendMsg.h"
#include "social/zrFormFriendPoint.h"
#include "social/zrFormFriendSearch.h"
#include "social/zrFormMailGift.h"
#include "social/zrFormMailLetter.h"
#include "social/zrFormMailMsg.h"
#include "social/zrFormMailTab.h"
#include "stable/zrFormCharInfo.h"
#include "stable/zrFormChooseHorse.h"
#include "stable/zrFormHorseData.h"
#include "stable/zrFormHorseDelete.h"
#include "stable/zrFormHorseHistory.h"
#include "stable/zrFormHorseKeep.h"
#include "stable/zrFormHorseName.h"
#include "stable/zrFormHorseRetire.h"
#include "stable/zrFormHorseSelect.h"
#include "stable/zrFormHorseSpay.h"
#include "stable/zrFormJockeySelect.h"
#include "stable/zrFormLevelInfo.h"
#include "stable/zrFormLineage.h"
#include "stable/zrFormStallActive.h"
#include "stable/zrFormStallMenu.h"
#include "stable/zrFormStallRetire.h"
#include "stable/zrFormTitle.h"
#include "stable/zrFormWareHouse.h"
#include "standings/zrFormBattleBG.h"
#include "standings/zrFormBattleMenu.h"
#include "standings/zrFormBattleRank.h"
#include "standings/zrFormBattleRecord.h"
#include "standings/zrFormBattleReward.h"
#include "standings/zrFormBattleTarget.h"
#include "standings/zrFormCrownList.h"
#include "standings/zrFormCrownMenu.h"
#include "standings/zrFormCrownRank.h"
#include "standings/zrFormCrownRecord.h"
#include "standings/zrFormCrownReward.h"
#include "standings/zrFormCrownTitle.h"
#include "standings/zrFormHonorItem.h"
#include "standings/zrFormHonorList.h"
#include "standings/zrFormHonorMenu.h"
#include "standings/zrFormHonorRank.h"
#include "standings/zrFormHonorRecord.h"
#include "standings/zrFormHonorReward.h"
#include "standings/zrFormHonorTitle.h"
#include "standings/zrFormPersonalMenu.h"
#include "standings/zrFormPersonalRecord.h"
#include "standings/zrFormPersonalWPoint.h"
#include "standings/zrFormRankChar.h"
#include "standings/zrFormRankHorse.h"
#include "standings/zrFormRankPage1.h"
#include "standings/zrFormRankPage2.h"
#include "standings/zrFormRankPage3.h"
#include "standings/zrFormRankPage4.h"
#include "standings/zrFormRankPage5.h"
#include "standings/zrFormRankPage6.h"
#include "startup/zrFormAccount.h"
#include "startup/zrFormBind.h"
#include "startup/zrFormBindEmail.h"
#include "startup/zrFormBlank.h"
#include "startup/zrFormCodeShare.h"
#include "startup/zrFormLicense.h"
#include "startup/zrFormLoading.h"
#include "startup/zrFormVerifyCode.h"
#include "startup/zrFormWait.h"
#include "ui/zrFormAward.h"
#include "ui/zrFormBanner.h"
#include "ui/zrFormConfirm.h"
#include "ui/zrFormFPS.h"
#include "ui/zrFormFaq.h"
#include "ui/zrFormHelp.h"
#include "ui/zrFormLevelUp.h"
#include "ui/zrFormMainMap.h"
#include "ui/zrFormMainTop.h"
#include "ui/zrFormMenu.h"
#include "ui/zrFormMessage1.h"
#include "ui/zrFormMessage2.h"
#include "ui/zrFormSetting.h"
#include "ui/zrFormTips.h"

// Works in two passes over the same catalogue: the first makes the forms, the second collects them
// into the list order. Both expand inside this one function because the second pass and the lines
// between them use the locals the first declares. Only the debug branch makes the list differ from
// catalogue order.
void zrGUIManager::Create() {
    // A filled list marks the work as done, so a repeated call keeps the existing forms instead of
    // making a second set.
    if (!_FormList.empty()) return;
    // Without a current object manager the debug switch counts as off.
    auto* om = zrObjectManager::Get_Current();
    // Read once and kept, so that making the frame counter and placing it follow the same answer;
    // the ordering code below uses _FormFPS and relies on it having been made.
    bool bFPS = om && om->Get_Debug();
    // One local per catalogue form (pFormWait for FormWait), made in catalogue order.
#define ZR_GUI_MAKE(n)     \
    zr##n* p##n = nullptr; \
    _Make(p##n);
    // Each local starts as null and is handed to _Make; the code after this point reads it as the
    // made form. The order of making is therefore the order of the catalogue entries.
    ZR_FORM_CATALOGUE(ZR_GUI_MAKE)
#undef ZR_GUI_MAKE
    if (bFPS) _Make(_FormFPS);
    // The name pFormMainTop comes from the macro above, so removing FormMainTop from the catalogue
    // breaks the build here. The same holds for the four forms named in the debug moves.
    _FormMainTop = pFormMainTop;

    // Holds plain pointers for ordering. It is built on the side so that _FormList stays empty
    // until the order is final.
    std::vector<zrIFormBase*> order;
// Appends in catalogue order, which is already the final order when debug is off.
#define ZR_GUI_ORDER(n) order.push_back(p##n);
    ZR_FORM_CATALOGUE(ZR_GUI_ORDER)
#undef ZR_GUI_ORDER
    if (bFPS) {
        // The frame counter stands sixth; the jockey choice moves behind the
        // horse choice and the help behind the character information.
        auto move_after = [&order](zrIFormBase* f, zrIFormBase* after) {
            // The form must be in the list, since erasing at end() is undefined; both callers pass
            // catalogue forms, which the pass above has just added. Erasing comes first, and the
            // anchor is searched for afterwards, because erase invalidates iterators from the
            // removed position on.
            order.erase(std::find(order.begin(), order.end(), f));
            // The +1 puts the form directly behind its anchor, so the anchor must be found too.
            // With A, B, C, D, moving B behind D first leaves A, C, D; D is then at index 2 and B
            // goes in at index 3, giving A, C, D, B. An anchor in last place works as well, since
            // insert accepts end().
            order.insert(std::find(order.begin(), order.end(), after) + 1, f);
        };
        // The typed pointers convert to zrIFormBase*, the element type, so the search compares
        // base pointers with base pointers.
        move_after(pFormJockeySelect, pFormHorseSelect);
        // Runs on the list as the first move left it; the two moves use different forms and
        // anchors.
        move_after(pFormHelp, pFormCharInfo);
        // Offset 5 is the sixth place counting from zero, and the list needs at least five entries
        // for it. The counter goes in after the moves: were it inserted before them, taking a form
        // out from ahead of it and putting it back behind would slide the counter to fifth place.
        order.insert(order.begin() + 5, _FormFPS);
    }
    // Hands over the finished list in one step without copying it; order is not used afterwards.
    _FormList = std::move(order);
}

// A template whose body is in this source alone, so other sources can call it just for the classes
// instantiated below.
template <class T>
T* zrGUIManager::Get_Form() const {
    // Searches _Owned and not _FormList, so the debug reordering in Create has no influence on
    // which form is found.
    return First_Form<T>(_Owned);
}
// The entry FormWait, for example, becomes the instantiation of Get_Form<zrFormWait>. Asking from
// another source for a class without such a line compiles but fails to link, so a new form needs
// its catalogue entry and its header included here.
#define ZR_GUI_GET(n) template zr##n* zrGUIManager::Get_Form<zr##n>() const;
ZR_FORM_CATALOGUE(ZR_GUI_GET)
#undef ZR_GUI_GET
