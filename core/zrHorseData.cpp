/*
 * Fills a horse record from one JSON object. Set_Data clears the record, reads its fields key by
 * key and hands the training values to Set_Train, which can also be called alone to refresh those
 * on a filled record. The small helpers turn a number or flag that cannot be read into 0 or false,
 * so neither method reports a missing key.
 */
#include "core/zrHorseData.h"

#include "core/zrPayload.h"

namespace {

// Float numbers are taken too (truncated), unlike zrPayload::IntOr.
template <class T>
T Int(const plat::Json& j, const char* key) {
    // The fallback makes a missing key and a stored 0 look the same to the caller.
    return zrPayload::Int<T>(j, key, zrPayload::NUMBER).value_or(0);
}
float Float(const plat::Json& j, const char* key) {
    return zrPayload::Float(j, key).value_or(0.0f);
}
// true/false, or a number other than 0.
bool Flag(const plat::Json& j, const char* key) {
    // The boolean form is tried first, then the number: true and 1 both give true, and a key that
    // yields neither gives false.
    if (auto b = zrPayload::Bool(j, key)) return *b;
    return zrPayload::Int64(j, key, zrPayload::NUMBER).value_or(0) != 0;
}

}  // namespace

// Replaces the record instead of merging into it: a number whose key is absent ends as 0, not as
// its former value, so j has to be complete. iTipSec is the one field carried over.
void zrHorseData::Set_Data(const plat::Json& j) {
    zrHorseData& d = *this;
    // Must be saved before the reset, because d is this same object and the assignment overwrites
    // it.
    const int32_t tip = iTipSec;
    d = zrHorseData();
    d.iTipSec = tip;
    // Input that is no object leaves a cleared record with iTipSec kept, not the previous horse,
    // and the caller gets no sign of it.
    if (!j.is_object()) return;
    d.id = Int<int32_t>(j, "id");
    d.bComChar = Flag(j, "com_char");
    d.iState = Int<int16_t>(j, "state");
    d.iSkipTrade = Int<int16_t>(j, "trade");
    d.iRaceNo = Int<int32_t>(j, "race_no");
    d.iSpRace = Int<int32_t>(j, "sp_race");
    d.iSpTime = Int<int32_t>(j, "sp_time");
    d.iWorkTime = Int<int32_t>(j, "work_time");
    d.iRunType = Int<int16_t>(j, "run_type");
    d.iSex = Int<int16_t>(j, "sex");
    d.iGrow = Int<int16_t>(j, "grow");
    d.iMatP = Int<int32_t>(j, "mat_p");
    d.iDMin = Int<int16_t>(j, "d_min");
    d.iDMax = Int<int16_t>(j, "d_max");
    d.iAge = Int<int16_t>(j, "age");
    d.iLevel = Int<int16_t>(j, "level");
    d.iScore = Int<int16_t>(j, "score");
    d.iFatigue = Int<int32_t>(j, "fatigue");
    d.iWeight = Int<int16_t>(j, "weight");
    d.iStWeight = Int<int16_t>(j, "st_weight");
    d.iSReward = Int<int32_t>(j, "rc_sum");
    d.NumZR = Int<int16_t>(j, "num_zr");
    d.NumZS = Int<int16_t>(j, "num_zs");
    d.NumS1 = Int<int16_t>(j, "num_s1");
    d.iCrown = Int<int16_t>(j, "crown");
    d.NumWin1 = Int<int16_t>(j, "num_win1");
    d.NumWin2 = Int<int16_t>(j, "num_win2");
    d.NumWin3 = Int<int16_t>(j, "num_win3");
    d.NumRace = Int<int16_t>(j, "num_race");
    d.NumMat = Int<int16_t>(j, "num_mat");
    d.iSkin = Int<int16_t>(j, "skin");
    d.iHair = Int<int16_t>(j, "hair");
    d.iTail = Int<int16_t>(j, "tail");
    d.iHead = Int<int16_t>(j, "head");
    d.iLeg = Int<int16_t>(j, "leg");
    d.iLvWet = Int<int16_t>(j, "wet");
    d.iLvSpeed = Int<int16_t>(j, "speed");
    d.iLvEnergy = Int<int16_t>(j, "energy");
    // Whole part only: a "power" of 12.5 gives 12 here and 12.5 in fPower below. "temper" is split
    // the same way.
    d.iLvPower = Int<int16_t>(j, "power");
    d.iLvTemper = Int<int16_t>(j, "temper");
    d.iLvGrass = Int<int16_t>(j, "grass");
    d.iLvMud = Int<int16_t>(j, "mud");
    d.iLvGenetic = Int<int16_t>(j, "genetic");
    // "power" and "temper" once more, as the race model's values.
    d.fPower = Float(j, "power");
    d.fTemper = Float(j, "temper");
    d.fCurSpeed = Float(j, "cur_s");
    d.fMinSpeed = Float(j, "min_s");
    d.fMaxSpeed = Float(j, "max_s");
    d.fMaxEnergy = Float(j, "max_e");
    // Has to follow the reset above, which would wipe these values. The "ts_" fields below are not
    // part of it, so a separate Set_Train call leaves them as they were.
    Set_Train(j);
    d.iTsSpeed = Int<int16_t>(j, "ts_speed");
    d.iTsEnergy = Int<int16_t>(j, "ts_energy");
    d.iTsPower = Int<int16_t>(j, "ts_power");
    d.iTsTemper = Int<int16_t>(j, "ts_temper");
    d.iTsGrass = Int<int16_t>(j, "ts_grass");
    d.iTsMud = Int<int16_t>(j, "ts_mud");
    d.iPrice = Int<int32_t>(j, "price");
    d.iPoint = Int<int32_t>(j, "point");
    d.stResult = zrPayload::TextOr(j, "result");
    d.stHorseName = zrPayload::TextOr(j, "horse_name");
    d.stGroupName = zrPayload::TextOr(j, "group_name");
    d.stPastureName = zrPayload::TextOr(j, "pasture_name");
    // The members of ItemEQ come from keys of the same flat object, not from a nested one.
    d.ItemEQ.iSock = Int<int32_t>(j, "sock");
    d.ItemEQ.iMask = Int<int32_t>(j, "mask");
    d.ItemEQ.iNose = Int<int32_t>(j, "nose");
    d.ItemEQ.iWhip = Int<int32_t>(j, "whip");
    d.ItemEQ.iSeat = Int<int32_t>(j, "seat");
    d.ItemEQ.iHoof = Int<int32_t>(j, "hoof");
    d.ItemEQ.iCloth = Int<int32_t>(j, "cloth");
    d.ItemEQ.iOther = Int<int32_t>(j, "other");
    // The letters after the "p" of the key are those of the field: "pmfm" fills stParentMFM. Each
    // added letter doubles the set, 2, 4, 8 and 16, so 30 texts in all. A swapped letter would
    // still compile and put a name in the wrong place.
    d.stParentM = zrPayload::TextOr(j, "pm");
    d.stParentF = zrPayload::TextOr(j, "pf");
    d.stParentMM = zrPayload::TextOr(j, "pmm");
    d.stParentMF = zrPayload::TextOr(j, "pmf");
    d.stParentFM = zrPayload::TextOr(j, "pfm");
    d.stParentFF = zrPayload::TextOr(j, "pff");
    d.stParentMMM = zrPayload::TextOr(j, "pmmm");
    d.stParentMMF = zrPayload::TextOr(j, "pmmf");
    d.stParentMFM = zrPayload::TextOr(j, "pmfm");
    d.stParentMFF = zrPayload::TextOr(j, "pmff");
    d.stParentFMM = zrPayload::TextOr(j, "pfmm");
    d.stParentFMF = zrPayload::TextOr(j, "pfmf");
    d.stParentFFM = zrPayload::TextOr(j, "pffm");
    d.stParentFFF = zrPayload::TextOr(j, "pfff");
    // The sixteen longest run in binary order with m as 0 and f as 1, which makes a gap easy to
    // spot: "pmmfm" is 0010, the third.
    d.stParentMMMM = zrPayload::TextOr(j, "pmmmm");
    d.stParentMMMF = zrPayload::TextOr(j, "pmmmf");
    d.stParentMMFM = zrPayload::TextOr(j, "pmmfm");
    d.stParentMMFF = zrPayload::TextOr(j, "pmmff");
    d.stParentMFMM = zrPayload::TextOr(j, "pmfmm");
    d.stParentMFMF = zrPayload::TextOr(j, "pmfmf");
    d.stParentMFFM = zrPayload::TextOr(j, "pmffm");
    d.stParentMFFF = zrPayload::TextOr(j, "pmfff");
    d.stParentFMMM = zrPayload::TextOr(j, "pfmmm");
    d.stParentFMMF = zrPayload::TextOr(j, "pfmmf");
    d.stParentFMFM = zrPayload::TextOr(j, "pfmfm");
    d.stParentFMFF = zrPayload::TextOr(j, "pfmff");
    d.stParentFFMM = zrPayload::TextOr(j, "pffmm");
    d.stParentFFMF = zrPayload::TextOr(j, "pffmf");
    d.stParentFFFM = zrPayload::TextOr(j, "pfffm");
    d.stParentFFFF = zrPayload::TextOr(j, "pffff");
}

// Overwrites its eight fields without looking at what they held: if j has just "tr_speed" 1.5,
// fTrSpeed becomes 1.5 and the other seven, iWeight included, become 0. Fields outside this group
// are untouched.
void zrHorseData::Set_Train(const plat::Json& j) {
    iTrain = Int<int16_t>(j, "train");
    fTrSpeed = Float(j, "tr_speed");
    fTrEnergy = Float(j, "tr_energy");
    fTrPower = Float(j, "tr_power");
    fTrTemper = Float(j, "tr_temper");
    fTrGrass = Float(j, "tr_grass");
    fTrMud = Float(j, "tr_mud");
    // Set_Data has already read the same key, so this repeats its value there; it counts when
    // Set_Train is called alone.
    iWeight = Int<int16_t>(j, "weight");
}
