/*
 * Fills the item, set and star rows from JSON objects, one field per key, and adds stat bonuses
 * together. Each row hands its own object on to its embedded bonuses, which pick seven keys by
 * level: item and set rows use the plain names, the star row uses levels 1 to 5. An absent key
 * resets its field to 0 or an empty text, while a null object leaves the row as it was.
 */
#include "stable/zrItemData.h"

#include <array>
#include <cstdio>

#include "core/zrPayload.h"

namespace {

int16_t I16(const plat::Json& j, const char* key) {
    return zrPayload::Int<int16_t>(j, key).value_or(0);
}

int32_t I32(const plat::Json& j, const char* key) {
    return zrPayload::Int<int32_t>(j, key).value_or(0);
}

std::string Str(const plat::Json& j, const char* key) {
    return zrPayload::Text(j, key).value_or("");
}

// Keys made once: the stat keys of the plain row and of each star level, and the rate keys.
struct Keys {
    // The first index is the star level, 0 for the plain names; the second is the stat, in the
    // order zrItemAbility::Set_Data reads them. stat[3][1] is "energy3".
    std::array<std::array<std::string, 7>, 6> stat;
    std::array<std::string, zrItemStar::RATES> rate;
    Keys() {
        const char* names[] = {"speed", "energy", "power", "temper", "grass", "mud", "genetic"};
        // The longest key is "genetic5", 9 bytes with its terminator.
        char key[16];
        for (int l = 0; l < 6; ++l)
            for (int k = 0; k < 7; ++k) {
                if (l)
                    std::snprintf(key, sizeof key, "%s%d", names[k], l);
                else
                    std::snprintf(key, sizeof key, "%s", names[k]);
                stat[l][k] = key;
            }
        for (int n = 0; n < zrItemStar::RATES; ++n) {
            std::snprintf(key, sizeof key, "r%d", n + 1);
            rate[n] = key;
        }
    }
};

const Keys& K() {
    // Built on the first call and shared from then on, so reading a row formats no stat or rate
    // keys.
    static const Keys k;
    return k;
}

}  // namespace

void zrItemAbility::Set_Data(const plat::Json* j, int iLevel) {
    // The level indexes the key table, so one outside 0..5 stops here with the fields unchanged.
    if (!j || iLevel < 0 || iLevel > 5) return;
    const auto& key = K().stat[iLevel];
    iSpeed = I16(*j, key[0].c_str());
    iEnergy = I16(*j, key[1].c_str());
    iPower = I16(*j, key[2].c_str());
    iTemper = I16(*j, key[3].c_str());
    iGrass = I16(*j, key[4].c_str());
    iMud = I16(*j, key[5].c_str());
    iGenetic = I16(*j, key[6].c_str());
}

void zrItemAbility::Add_Ability(const zrItemAbility* Ab) {
    if (!Ab) return;
    auto add = [](int16_t& a, int16_t b) {
        // The sum wraps instead of stopping at the limit: 32767 + 1 gives -32768.
        a = static_cast<int16_t>(static_cast<uint16_t>(a) + static_cast<uint16_t>(b));
    };
    add(iSpeed, Ab->iSpeed);
    add(iEnergy, Ab->iEnergy);
    add(iPower, Ab->iPower);
    add(iTemper, Ab->iTemper);
    add(iGrass, Ab->iGrass);
    add(iMud, Ab->iMud);
    add(iGenetic, Ab->iGenetic);
}

void zrItemData::Set_Data(const plat::Json* j) {
    if (!j) return;
    bEnable = zrPayload::Int64(*j, "enable").value_or(0) != 0;
    iItemNo = I32(*j, "item_no");
    iMaxStar = I16(*j, "max_star");
    stName = Str(*j, "name_en");
    stDesc = Str(*j, "desc");
    Ab.Set_Data(j);
}

void zrItemSet::Set_Data(const plat::Json* j) {
    if (!j) return;
    int32_t* m[] = {&i1, &i2, &i3, &i4, &i5, &i6, &i7, &i8};
    char key[4] = "i0";
    for (int k = 0; k < 8; ++k) {
        // Only the digit changes, so the keys run from "i1" to "i8" in step with the pointers in
        // m.
        key[1] = static_cast<char>('1' + k);
        *m[k] = I32(*j, key);
    }
    stName = Str(*j, "name_en");
    Ab.Set_Data(j);
}

bool zrItemSet::Has(int32_t iItemNo) const {
    // Empty places hold 0, so without this test item 0 would belong to any set with fewer than
    // eight members.
    if (iItemNo == 0) return false;
    for (int32_t m : {i1, i2, i3, i4, i5, i6, i7, i8})
        if (m == iItemNo) return true;
    return false;
}

void zrItemStar::Set_Data(const plat::Json* j) {
    if (!j) return;
    id = I32(*j, "id");
    iItemNo = I32(*j, "item_no");
    iM1 = I32(*j, "m1");
    iM2 = I32(*j, "m2");
    iM3 = I32(*j, "m3");
    iM4 = I32(*j, "m4");
    iM5 = I32(*j, "m5");
    iStarRate1 = I16(*j, "sr1");
    iStarRate2 = I16(*j, "sr2");
    iStarRate3 = I16(*j, "sr3");
    iStarRate4 = I16(*j, "sr4");
    iStarRate5 = I16(*j, "sr5");
    for (int n = 0; n < RATES; ++n) _Rate[n] = I16(*j, K().rate[n].c_str());
    zrItemAbility* ab[] = {&Ab1, &Ab2, &Ab3, &Ab4, &Ab5};
    // ab[0] takes the keys ending in 1 and ab[4] those ending in 5, so the order of the pointers
    // must follow the star levels.
    for (int k = 0; k < 5; ++k) ab[k]->Set_Data(j, k + 1);
}

int16_t zrItemStar::Get_Rate(int index) const {
    return index >= 0 && index < RATES ? _Rate[index] : 0;
}

const zrItemAbility* zrItemStar::Get_Ab(int iLevel) const {
    const zrItemAbility* ab[] = {&Ab1, &Ab2, &Ab3, &Ab4, &Ab5};
    return iLevel >= 1 && iLevel <= 5 ? ab[iLevel - 1] : nullptr;
}
