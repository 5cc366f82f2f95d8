/*
 * Moves one training item's numbers from its JSON row into plain fields, and sums such rows into a
 * running total that the caller starts from a fresh object.
 */
#include "breeding/zrTrainData.h"

#include "core/zrPayload.h"

void zrTrainData::Set_Data(const plat::Json* j) {
    // Null leaves the fields as they were; with an object every field is overwritten, so a reused
    // row keeps nothing old.
    if (!j) return;
    using zrPayload::Float;
    using zrPayload::Int;
    iType = Int<int16_t>(*j, "type").value_or(0);
    iTrainNo = Int<int32_t>(*j, "train_no").value_or(0);
    iPrice = Int<int32_t>(*j, "price").value_or(0);
    iPoint = Int<int32_t>(*j, "point").value_or(0);
    fSpeed = Float(*j, "speed").value_or(0);
    fEnergy = Float(*j, "energy").value_or(0);
    fPower = Float(*j, "power").value_or(0);
    fTemper = Float(*j, "temper").value_or(0);
    fGrass = Float(*j, "grass").value_or(0);
    fMud = Float(*j, "mud").value_or(0);
    fFatigue = Float(*j, "fatigue").value_or(0);
    fWeight = Float(*j, "weight").value_or(0);
}

// Only d changes. Start d at zeros: prices 300 and 200 added in turn give 500.
void zrTrainData::Add_Data(zrTrainData& d) const {
    // Totals of a handful of rows; the sums wrap like the server's 32-bit ones would.
    d.iPrice = int32_t(uint32_t(d.iPrice) + uint32_t(iPrice));
    d.iPoint = int32_t(uint32_t(d.iPoint) + uint32_t(iPoint));
    d.fSpeed += fSpeed;
    d.fEnergy += fEnergy;
    d.fPower += fPower;
    d.fTemper += fTemper;
    d.fGrass += fGrass;
    d.fMud += fMud;
    d.fFatigue += fFatigue;
    d.fWeight += fWeight;
}
