// The treasure-box reveal of the point-item (and point-training) draws.
#pragma once

#include "events/zrLuckyReveal.h"

class zrFormLuckyPItem : public zrLuckyReveal {
public:
    zrFormLuckyPItem() : zrLuckyReveal(zrLuckyReveal::PITEM) {}
};
