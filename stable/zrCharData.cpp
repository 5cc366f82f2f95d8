/*
 * Merges server JSON into the player's character data. Each key is read on its own and written
 * only when present, so a message may carry a few keys and leave the other fields as they were.
 * Texts pass through Object, which parses them and logs failures, before the small helpers copy
 * the values; currency totals must also pass Check_Total.
 */
#include "stable/zrCharData.h"

#include "core/zrObjectManager.h"
#include "core/zrPayload.h"

namespace {

// Integer keys are JSON numbers, cut to the field's width; present keys only.
template <class T>
void Int(const plat::Json& j, const char* key, T& field) {
    // The field's type picks the width to read, so changing a member's type also changes how its
    // key is cut.
    if (auto v = zrPayload::Int<T>(j, key, zrPayload::NUMBER)) field = *v;
}
// A currency total: present keys only, negative ones refused.
template <class T>
void Total(const plat::Json& j, const char* key, T& field) {
    // Held as 64 bits whatever the field's size, so one check serves all totals. Fields of 8 bytes
    // are read in TEXT mode, narrower ones in NUMBER mode.
    std::optional<int64_t> v;
    if constexpr (sizeof(T) == 8)
        v = zrPayload::Int64(j, key, zrPayload::TEXT);
    else
        v = zrPayload::Int<T>(j, key, zrPayload::NUMBER);
    // A refused total leaves the old amount standing; 0 is accepted.
    if (v && zrCharData::Check_Total("zrCharData::Set_Data", key, *v)) field = static_cast<T>(*v);
}
void Text(const plat::Json& j, const char* key, std::string& field) {
    if (auto v = zrPayload::Text(j, key)) field = std::move(*v);
}

// The object of a JSON text, or null (with a log line when it does not parse).
std::optional<plat::Json> Object(const std::string* StrJson, const char* what) {
    // No text at all is passed over without a log line, unlike a text that is not an object.
    if (!StrJson) return std::nullopt;
    auto j = zrPayload::Parse(*StrJson);
    if (!j || !j->is_object()) {
        // Only the first 200 characters are logged, which keeps a long message from flooding the
        // log.
        zrObjectManager::Error_Log(std::string(what) + " error json=" + StrJson->substr(0, 200));
        return std::nullopt;
    }
    return j;
}

}  // namespace

void zrCharData::Set_Data(const std::string* StrJson) {
    if (auto j = Object(StrJson, "zrCharData::Set_Data")) Set_Data(*j);
}

// Can be called directly with a parsed object; anything else is ignored without a log line. An
// object holding only "level" changes iLevel and nothing more.
void zrCharData::Set_Data(const plat::Json& j) {
    if (!j.is_object()) return;
    Int(j, "user_id", iUserID);
    Int(j, "char_id", iCharID);
    Int(j, "acc_m", iAccMode);
    Int(j, "c_state", iCrState);
    Int(j, "t_state", iTuState);
    Int(j, "fir_chase", iFirChase);
    Int(j, "ban_speak", iBanSpeak);
    Total(j, "cash", iCash64);
    Total(j, "free_cash", iFreeCash);
    Total(j, "point", iPoint);
    Total(j, "free_point", iFreePoint);
    Total(j, "stone", iStone);
    Total(j, "wpoint", iWPoint);
    Text(j, "reward", stReward);
    Text(j, "mat_reward", stMatReward);
    Text(j, "bet_reward", stBetReward);
    Int(j, "level", iLevel);
    Int(j, "num_rware", NumRWare);
    Int(j, "num_mware", NumMWare);
    Int(j, "num_rhorse", NumRHorse);
    Int(j, "num_mmhorse", NumMMHorse);
    Int(j, "num_mfhorse", NumMFHorse);
    Int(j, "num_zr", NumZR);
    Int(j, "num_zs", NumZS);
    Int(j, "num_s1", NumS1);
    Int(j, "num_win1", NumWin1);
    Int(j, "num_win2", NumWin2);
    Int(j, "num_win3", NumWin3);
    Int(j, "num_race", NumRace);
    Int(j, "num_h1", NumH1);
    Int(j, "num_h2", NumH2);
    Int(j, "num_h3", NumH3);
    Int(j, "num_hc", NumHc);
    Int(j, "num_hr", NumHr);
    Int(j, "bonus", iBonus);
    Int(j, "num_re", NumReRace);
    Int(j, "sp_tr", iSpTrain);
    // Silks: 16-bit values kept in the texture record's fields.
    auto silk = [&j](const char* key, int32_t& field) {
        // Read as int16_t explicitly, because the Int helper would take the width from the 32-bit
        // field.
        if (auto v = zrPayload::Int<int16_t>(j, key, zrPayload::NUMBER)) field = *v;
    };
    silk("sex", TexData.iSex);
    silk("bg_cap", TexData.iBgCap);
    silk("co_cap", TexData.iCoCap);
    silk("pa_cap", TexData.iPaCap);
    silk("bg_shirt", TexData.iBgShirt);
    silk("co_shirt", TexData.iCoShirt);
    silk("pa_shirt", TexData.iPaShirt);
    silk("bg_sleeve", TexData.iBgSleeve);
    silk("co_sleeve", TexData.iCoSleeve);
    silk("pa_sleeve", TexData.iPaSleeve);
    Int(j, "g_pos", iGPos);
    Text(j, "group_name", stGroupName);
    Int(j, "title_no", iTitleNo);
    Text(j, "name", stName);
    Text(j, "en_code", stEnCode);
    Text(j, "brace_horse", stBRaceHorse);
    Text(j, "bmat_mhorse", stBMatMHorse);
    Text(j, "bmat_fhorse", stBMatFHorse);
}

// Updates just the two group fields, from the same keys Set_Data uses, so either message can renew
// them.
void zrCharData::Set_GroupData(const std::string* StrJson) {
    auto j = Object(StrJson, "zrCharData::Set_GroupData");
    if (!j) return;
    Int(*j, "g_pos", iGPos);
    Text(*j, "group_name", stGroupName);
}

// stWhere and key only build the log line: a "cash" of -5 from Set_Data gives
// "zrCharData::Set_Data error cash=-5". The caller must skip the store on false.
bool zrCharData::Check_Total(const char* stWhere, const char* key, int64_t v) {
    if (v >= 0) return true;
    zrObjectManager::Error_Log(std::string(stWhere) + " error " + key + "=" + std::to_string(v));
    return false;
}
