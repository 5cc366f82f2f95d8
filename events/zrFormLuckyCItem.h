// The treasure-box reveal of the cash-item draws.
#pragma once

#include "events/zrLuckyReveal.h"

class zrFormLuckyCItem : public zrLuckyReveal {
public:
    zrFormLuckyCItem() : zrLuckyReveal(zrLuckyReveal::CITEM) {}
};
