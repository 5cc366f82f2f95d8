// The treasure-box reveal of the horse draws.
#pragma once

#include "events/zrLuckyReveal.h"

class zrFormLuckyHorse : public zrLuckyReveal {
public:
    zrFormLuckyHorse() : zrLuckyReveal(zrLuckyReveal::HORSE) {}
};
