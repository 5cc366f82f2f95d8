/*
 * Copies a JSON record into the ten silks fields through one lenient number reader, so even a
 * partial record overwrites every field and leaves nothing of an earlier one.
 */
#include "ui/zrTextureData.h"

#include "core/zrPayload.h"

void zrTextureData::Set_Data(const nlohmann::json& j) {
    // Numbers or decimal text, cut to 32 bits; 0 when absent.
    auto num = [&j](const char* key) { return zrPayload::Int<int32_t>(j, key, zrPayload::ANY).value_or(0); };
    iSex = num("sex");
    iBgCap = num("bg_cap");
    iCoCap = num("co_cap");
    iPaCap = num("pa_cap");
    iBgShirt = num("bg_shirt");
    iCoShirt = num("co_shirt");
    iPaShirt = num("pa_shirt");
    iBgSleeve = num("bg_sleeve");
    iCoSleeve = num("co_sleeve");
    iPaSleeve = num("pa_sleeve");
}
