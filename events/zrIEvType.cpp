/*
 * Fills an event record from one JSON object. Anything but an object leaves the record unchanged,
 * while a number or text missing from an object overwrites the old value with 0 or empty.
 */
#include "events/zrIEvType.h"

#include "core/zrPayload.h"

void zrIEvType::Set_Data(const plat::Json& j) {
    if (!j.is_object()) return;
    auto num = [&j](const char* key) { return zrPayload::Int<int32_t>(j, key).value_or(0); };
    _iGet = num("get");
    _iEnd = num("end");
    _iType = num("type");
    _iTask = num("task");
    _iEventNo = num("no");
    _Num = num("num");
    _NeedNum = num("need_num");
    _stName = zrPayload::Text(j, "name").value_or("");
    _stEndDate = zrPayload::Text(j, "up_at").value_or("");
    if (zrPayload::Member(j, "item")) {
        // Cleared before the array test, so a present item value that yields no array leaves the
        // list empty.
        _ItemList.clear();
        if (const plat::Json* items = zrPayload::Array(j, "item"))
            for (const auto& e : *items) {
                zrItemCnt c;
                c.Set_Data(e);
                _ItemList.push_back(c);
            }
    }
}
