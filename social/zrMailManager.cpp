#include "social/zrMailManager.h"

#include "core/Common.h"
#include "core/zrProfile.h"
#include "ui/zrFormSteps.h"

void zrMailManager::Check_Gift() {
    const zrProfile* p = zrFormSteps::Profile();
    zrFormSteps::Send(Common::ZRC_MAIL_GIFT_LIST, p ? p->Get_GiftSort() : 0);
}
