#include "breeding/zrMatManager.h"

#include "core/zrObjectManager.h"
#include "stable/zrBHorseManager.h"

zrHorse* zrMatManager::Get_Horse(int32_t id) const {
    auto* om = zrObjectManager::Get_Current();
    if (auto* bm = om ? om->Get_BHorseManager() : nullptr)
        if (zrHorse* h = bm->Get_HorseByID(id)) return h;
    for (const auto& h : _OfferList)
        if (h->Get_ID() == id) return h.get();
    return nullptr;
}
