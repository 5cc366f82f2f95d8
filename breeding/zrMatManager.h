// Stud offers and mating.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/zrIManager.h"
#include "stable/zrHorse.h"

class zrMatManager : public zrIManager {
public:
    // A horse by id: the breeding list first, then the offered horses of the mating
    // lists; null when absent.
    zrHorse* Get_Horse(int32_t id) const;

private:
    std::vector<std::unique_ptr<zrHorse>> _OfferList;  // filled by the mating screens
};
