#include "breeding/zrItemCnt.h"

#include "core/zrPayload.h"

void zrItemCnt::Set_Data(const plat::Json& j) {
    if (!j.is_object()) return;
    iCnt = zrPayload::Int<int32_t>(j, "cnt").value_or(0);
    iItemNo = zrPayload::Int<int32_t>(j, "item_no").value_or(0);
}
