/*
 * Reads one jockey row from a JSON object; an absent key resets its field and a null object
 * changes nothing. The two costs go through a reader of their own, which cuts them to 16 bits and
 * logs a value that this changes.
 */
#include "stable/zrJockeyData.h"

#include "core/zrObjectManager.h"
#include "core/zrPayload.h"

namespace {

// A cost field: the low 16 bits, sign-extended.
int32_t Cost(const plat::Json& j, const char* key, int32_t iJockeyNo) {
    const int64_t v = zrPayload::Int64(j, key).value_or(0);
    const auto cut = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(v) & 0xffff));
    // 40000 is cut to 40000 - 65536 = -25536 and logged, while -5 comes through unchanged and logs
    // nothing.
    if (cut != v)
        zrObjectManager::Error_Log("Jockey " + std::to_string(iJockeyNo) + " " + key + " " +
                                   std::to_string(v) + " is out of range, read as " + std::to_string(cut));
    return cut;
}

}  // namespace

void zrJockeyData::Set_Data(const plat::Json* j) {
    if (!j) return;
    using zrPayload::Int;
    auto i16 = [j](const char* key) { return Int<int16_t>(*j, key).value_or(0); };
    // Read before the costs, since their error line names the jockey by this number.
    iJockeyNo = Int<int32_t>(*j, "j_no").value_or(0);
    iPrice = Cost(*j, "price", iJockeyNo);
    iPoint = Cost(*j, "point", iJockeyNo);
    bEnable = zrPayload::Int64(*j, "enable").value_or(0) != 0;
    iR1 = i16("r1");
    iR2 = i16("r2");
    iR3 = i16("r3");
    iR4 = i16("r4");
    iASpeed = i16("speed");
    iAEnergy = i16("energy");
    iAPower = i16("power");
    iATemper = i16("temper");
    iAGrass = i16("grass");
    iAMud = i16("mud");
    iDAdd = i16("d_add");
    iDSub = i16("d_sub");
    iDMin = i16("d_min");
    iDMax = i16("d_max");
    stName = zrPayload::Text(*j, "name_en").value_or("");
    stDesc = zrPayload::Text(*j, "desc_en").value_or("");
}
