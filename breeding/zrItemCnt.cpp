/*
 * Reads one reward's count and item number from JSON.
 */
#include "breeding/zrItemCnt.h"

#include "core/zrPayload.h"

void zrItemCnt::Set_Data(const plat::Json& j) {
    if (!j.is_object()) return;
    iCnt = zrPayload::IntOr(j, "cnt");
    iItemNo = zrPayload::IntOr(j, "item_no");
}
