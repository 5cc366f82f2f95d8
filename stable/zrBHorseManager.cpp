/*
 * Takes the breeding horse messages: the list, one added horse, and the age reply for one horse.
 * Each handler changes the horse data first and broadcasts a refresh code afterwards, so forms
 * that redraw on the code find the new values. A handler that can't use its text returns without a
 * refresh.
 */
#include "stable/zrBHorseManager.h"

#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrFaces.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "stable/zrStableMat.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

namespace C = Common;

}  // namespace

bool zrBHorseManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                 const std::string* StrJson) {
    (void)usData;
    switch (usType) {
        case C::ZRS_BREED_HORSE:
            _Recv_List(dwDa1, StrJson);
            return true;
        case C::ZRS_BREED_HORSE_ADD:
            _Recv_Add(StrJson);
            return true;
        case C::ZRS_BREED_HORSE_AGE:
            _Recv_Age(dwDa1, StrJson);
            return true;
        default:
            return false;
    }
}

void zrBHorseManager::_Recv_List(int32_t iFlag, const std::string* StrJson) {
    if (!StrJson) return;
    switch (_Apply_Part(iFlag, *StrJson, "bhorse", "Recv_BreedHorse")) {
        case ePart::NONE:
            return;
        case ePart::EMPTY:
            zrFormSteps::Broadcast(C::ZRA_RF_BREED_HORSE, 0);
            return;
        case ePart::FILLED:
            // A filled part is announced for flags 2 and 3; with another flag this method sends
            // nothing. The empty case above is announced whatever the flag.
            if (iFlag == 2 || iFlag == 3) zrFormSteps::Broadcast(C::ZRA_RF_BREED_HORSE, 0);
            return;
    }
}

void zrBHorseManager::_Recv_Add(const std::string* StrJson) {
    if (!StrJson) {
        zrObjectManager::Error_Log("Recv_AddHorse StrJson = null");
        return;
    }
    if (!_Append_First(*StrJson, "add_bhorse", "Recv_AddHorse")) {
        zrObjectManager::Error_Log("Recv_AddHorse add_bhorse = null");
        return;
    }
    zrFormSteps::Broadcast(C::ZRA_RF_BREED_HORSE, 0);
}

void zrBHorseManager::_Recv_Age(int32_t id, const std::string* StrJson) {
    if (!StrJson) return;
    auto* om = zrObjectManager::Get_Current();
    auto* mat = zrReach::Face<zrStableMat>();
    // The own list is searched only when there is no zrStableMat. When there is one, its answer
    // counts, even if it finds no horse.
    zrHorse* h = mat ? mat->Get_Horse(id) : Get_HorseByID(id);
    if (!h) return;
    auto j = zrPayload::Parse(*StrJson);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Recv_HorseAge error json=" + StrJson->substr(0, 200));
        return;
    }
    zrHorseData* d = h->Get_HorseData();
    // A key the reply lacks sets its field to 0 rather than keeping the old value.
    d->iAge = zrPayload::Int<int16_t>(*j, "age", zrPayload::NUMBER).value_or(0);
    d->NumMat = zrPayload::Int<int16_t>(*j, "num_mat", zrPayload::NUMBER).value_or(0);
    // The new age is stored in every mode, but the refreshes go out only in mode 2.
    if (!om || om->Get_Mode() != 2) return;
    zrFormSteps::Broadcast(C::ZRA_RF_BREED_AGE, id);
    if (d->iSex == 0) zrFormSteps::Broadcast(C::ZRA_RF_BREED_AGE_EX, id, StrJson);
}
