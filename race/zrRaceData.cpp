/*
 * Fills the race record from server JSON and answers lookups on it. Set_Info loads the header,
 * Set_Data the type, results and runners, and Set_BoidAb the abilities of the horses already in
 * their slots. All arrays are matched by index and cut to the twelve slots. Set_Data writes into
 * the existing record, so result arrays that are missing, empty or short leave the remaining
 * places as they were.
 */
#include "race/zrRaceData.h"

#include <algorithm>

#include "core/zrObjectManager.h"
#include "core/zrPayload.h"

namespace {

// The array under key when it has entries; null otherwise.
const plat::Json* Entries(const plat::Json& j, const char* key) {
    // Lets callers treat a missing array and an empty one alike.
    const plat::Json* a = zrPayload::Array(j, key);
    return a && !a->empty() ? a : nullptr;
}

}  // namespace

void zrHostData::Set_Data(const plat::Json& j) {
    Texture.Set_Data(j);
    iHostID = zrPayload::Int<int32_t>(j, "char_id", zrPayload::NUMBER).value_or(0);
    stHostName = zrPayload::Text(j, "name").value_or("");
}

void zrRaceData::Set_Info(const plat::Json* j) {
    if (j && RaceInfo) RaceInfo->Set_Data(j);
}

void zrRaceData::Set_Data(const std::string* StrJson, const std::string& stFunc) {
    // Both early returns come before any field is written, so a null or unparsable text leaves the
    // record unchanged.
    if (!StrJson) {
        zrObjectManager::Error_Log("Set_Data StrJson == null");
        return;
    }
    std::string error;
    auto parsed = zrPayload::Parse(*StrJson, &error);
    if (!parsed) {
        zrObjectManager::Error_Log("Set_Data " + stFunc + " parse error: " + error);
        return;
    }
    const plat::Json& j = *parsed;
    using namespace zrPayload;
    if (RaceInfo) {
        RaceInfo->iType = Int<int16_t>(j, "type", NUMBER).value_or(0);
        RaceInfo->iRecTime = Int<int32_t>(j, "rec_time", NUMBER).value_or(0);
    }
    std::string cut;  // arrays longer than the slots, for one log line
    // Gives the number of entries to read and notes an oversized array in cut, so that finish can
    // report all of them in one line.
    auto count = [&](const plat::Json& a, const char* key) {
        if (a.size() > size_t(MAX))
            cut += std::string(cut.empty() ? "" : ", ") + key + "=" + std::to_string(a.size());
        return std::min(a.size(), size_t(MAX));
    };
    std::array<bool, MAX> refused{};
    if (const plat::Json* a = Entries(j, "res_loc")) {
        for (size_t k = 0, n = count(*a, "res_loc"); k < n; ++k) {
            // Read as 64 bits and checked before narrowing; a large number cast straight to
            // int16_t could wrap into a valid slot.
            const int64_t v = Int64At(*a, k, "res_loc", NUMBER).value_or(0);
            if (v < 0 || v >= MAX) {
                zrObjectManager::Error_Log("Set_Data " + stFunc + " res_loc[" + std::to_string(k) +
                                           "]=" + std::to_string(v) + " names no slot");
                refused[k] = true;
                ResLoc[k] = 0;
                continue;
            }
            ResLoc[k] = int16_t(v);
        }
    }
    if (const plat::Json* a = Entries(j, "res_time"))
        for (size_t k = 0, n = count(*a, "res_time"); k < n; ++k)
            ResTime[k] = IntAt<int32_t>(*a, k, "res_time", NUMBER).value_or(0);
    // Must follow the res_time loop, which would otherwise put a time back. With res_loc [3, 12,
    // 5], place 1 names no slot and ends with slot 0 and time 0, so it reads as having no result
    // yet rather than as a finish by slot 0.
    for (size_t k = 0; k < size_t(MAX); ++k)
        if (refused[k]) ResTime[k] = 0;

    auto finish = [&] {
        if (!cut.empty())
            zrObjectManager::Error_Log("Set_Data " + stFunc + " RaceNo=" + std::to_string(Get_RaceNo()) +
                                       " more than 12 entries: " + cut);
    };
    // A missing r_host and an empty one differ: without the key the horses are still read, while
    // an empty array ends the call before r_horse.
    if (Member(j, "r_host")) {
        const plat::Json* a = Entries(j, "r_host");
        if (!a) return finish();  // present but empty: the runners are not read
        for (size_t k = 0, n = count(*a, "r_host"); k < n; ++k) HostData[k].Set_Data((*a)[k]);
    }
    if (const plat::Json* a = Entries(j, "r_horse")) {
        // For these two callers, the first horse with a skin or tail of 0 gets the whole text
        // logged, once per call.
        const bool bCheck = stFunc == "Remind" || stFunc == "Match dare";
        bool bLogged = false;
        for (size_t k = 0, n = count(*a, "r_horse"); k < n; ++k) {
            HorseData[k].Set_Data((*a)[k]);
            if (bCheck && !bLogged && (HorseData[k].iSkin == 0 || HorseData[k].iTail == 0)) {
                bLogged = true;
                zrObjectManager::Error_Log("RaceNo=" + std::to_string(Get_RaceNo()) + " func=" + stFunc +
                                           " string=" + *StrJson);
            }
        }
    }
    finish();
}

void zrRaceData::Set_BoidAb(const plat::Json& a) {
    if (!a.is_array()) return;
    if (a.size() > size_t(MAX))
        zrObjectManager::Error_Log("Recv_ClRaceData boid_ab " + std::to_string(a.size()) +
                                   " entries, 12 read");
    const size_t n = std::min(a.size(), size_t(MAX));
    // Slots beyond the end of a short array keep the abilities they had.
    for (size_t k = 0; k < n; ++k) {
        const plat::Json& e = a[k];
        zrHorseData& h = HorseData[k];
        h.fPower = zrPayload::Float(e, "power").value_or(0);
        h.fTemper = zrPayload::Float(e, "temper").value_or(0);
        h.fCurSpeed = zrPayload::Float(e, "cur_s").value_or(0);
        h.fMinSpeed = zrPayload::Float(e, "min_s").value_or(0);
        h.fMaxSpeed = zrPayload::Float(e, "max_s").value_or(0);
        h.fMaxEnergy = zrPayload::Float(e, "max_e").value_or(0);
    }
}

std::string zrRaceData::To_String() const {
    plat::OrderedJson o = plat::OrderedJson::object();
    o["loc"] = plat::OrderedJson::array();
    o["time"] = plat::OrderedJson::array();
    for (int16_t v : ResLoc) o["loc"].push_back(v);
    for (int32_t v : ResTime) o["time"].push_back(v);
    return plat::dumpJson(o);
}

// Returns the lowest matching slot. An unfilled slot has host id 0, so a search for 0 finds the
// first of those.
int zrRaceData::Find_Index(int32_t iCharID, bool bDis) {
    for (int k = 0; k < MAX; ++k)
        if (HostData[size_t(k)].iHostID == iCharID) return k;
    // _bSend stays set after the first report, so repeated failed lookups do not flood the log.
    if (bDis && !_bSend) {
        _bSend = true;
        std::string ids;
        for (int k = 0; k < MAX; ++k) ids += (k ? ", " : "") + std::to_string(HostData[size_t(k)].iHostID);
        zrObjectManager::Error_Log("Find_Index CharID=" + std::to_string(iCharID) + " error " + ids);
    }
    return -1;
}

// Items 9001 to 9003 raise the style by 1 to 3 and 9004 to 9006 lower it by 1 to 3; the result is
// held within 0..3. Style 2 with 9003 gives 5, held to 3; style 1 with 9005 gives -1, held to 0.
// Without an item the style is returned as given, not clamped.
int zrRaceData::Ex_RunType(int iRunType, int32_t iOther) {
    if (iOther == 0) return iRunType;
    // The wider type keeps the sum from overflowing before the clamp.
    int64_t r = iRunType;
    if (iOther >= 9001 && iOther <= 9003) r += iOther - 9000;
    if (iOther >= 9004 && iOther <= 9006) r -= iOther - 9003;
    return int(std::clamp<int64_t>(r, 0, 3));
}
