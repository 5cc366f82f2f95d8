#include "core/zrSetting.h"

#include <vector>

#include "core/zrObjectManager.h"
#include "core/zrPayload.h"

namespace {
// Entries of a list text, separated by ", ".
std::vector<std::string> split_list(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t pos = s.find(", ", start);
        if (pos == std::string::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, pos - start));
        start = pos + 2;
    }
}

}  // namespace

void zrSetting::Set_Data(const nlohmann::json& j) {
    if (!j.is_object()) return;
    _Int(j, "re_no", iReNo);
    _Int(j, "re_stsec", iReStSec);
    _Int(j, "re_endsec", iReEndSec);
    _Int(j, "lc_sec", iLCSec);
    _Int(j, "sc_sign", iSCSign);
    _Int(j, "ve_bonus", iVeBonus);
    _Int(j, "tu_item", iTuItem);
    _Int(j, "tu_point", iTuPoint);
    _Int(j, "se_price", iSePrice);
    _Int(j, "pt_cash", iPtCash);
    _Int(j, "pt_stone", iPtStone);
    _Int(j, "max_lod", iMaxLod);
    _Int(j, "sec_result", iSecResult);
    _Int(j, "en_chase", iEnChase);
    _Int(j, "ads_type", iAdsType);
    _Text(j, "ads_andlist", stAdsList);
    _Int(j, "tips_sec", iTipSec);
    _Int(j, "tips_keep", iTipKeep);
    _Int(j, "tips_skip", iTipSkip);
    _Int(j, "node_enable", iNodeEnable);
    _Int(j, "mat_level", iMatLevel);
    _Int(j, "mat_cash", iMatCash);
    _Int(j, "mat_point", iMatPoint);
    _Int(j, "mat_prmin", iMatPrMin);
    _Int(j, "mat_prmax", iMatPrMax);
    _Int(j, "spay_cash", iSpayCash);
    _Int(j, "spay_point", iSpayPoint);
    _Int(j, "bet_level", iBetLevel);
    _Int(j, "der_bet", iDerBet);
    _Int(j, "der_betrate", iDerBetRate);
    _Int(j, "der_beteach", iDerBetEach);
    _Int(j, "der_betlimit", iDerBetLimit);
    _Int(j, "cl_num", iClNum);
    _Int(j, "cl_item", iClItem);
    _Int(j, "cl_cnt", iClCnt);
    _Int(j, "fr_point", iFrPoint);
    _Int(j, "fr_srcpoint", iFrSrcPoint);
    _Int(j, "fr_destpoint", iFrDestPoint);
    _Int(j, "fr_maxcount", iFrMaxCount);
    _Int(j, "ap_min", iApMin);
    _Int(j, "ap_max", iApMax);
    _Int(j, "ap_cash", iApCash);
    _Int(j, "ap_point", iApPoint);
    _Int(j, "m_refresh", iMRefresh);
    _Int(j, "we_dist1", iWeDist1);
    _Int(j, "we_dist2", iWeDist2);
    _Int(j, "we_dist3", iWeDist3);
    _Bool(j, "tp_debug", bTPDebug);
    _Int(j, "tp_speed", iTPSpeed);
    _Int(j, "tp_energy", iTPEnergy);
    _Int(j, "tp_power", iTPPower);
    _Int(j, "tp_temper", iTPTemper);
    _Int(j, "tp_grass", iTPGrass);
    _Int(j, "tp_mud", iTPMud);
    _Int(j, "ld_horse_1", iLdHorse1);
    _Int(j, "ld_horse_10", iLdHorse10);
    _DrawText(j, "ld_horse_sp", stLdHorseSP);
    _DrawText(j, "ld_horse_msg", stLdHorseMsg);
    _DrawText(j, "ld_horse_title", stLdHorseTitle);
    _Int(j, "ld_pitem_1", iLdPItem1);
    _Int(j, "ld_pitem_10", iLdPItem10);
    _DrawText(j, "ld_pitem_sp", stLdPItemSP);
    _DrawText(j, "ld_pitem_msg", stLdPItemMsg);
    _DrawText(j, "ld_pitem_title", stLdPItemTitle);
    _Int(j, "ld_citem_1", iLdCItem1);
    _Int(j, "ld_citem_10", iLdCItem10);
    _DrawText(j, "ld_citem_sp", stLdCItemSP);
    _DrawText(j, "ld_citem_msg", stLdCItemMsg);
    _DrawText(j, "ld_citem_title", stLdCItemTitle);
    _Int(j, "ld_ptrain_1", iLdPTrain1);
    _Int(j, "ld_ptrain_10", iLdPTrain10);
    _DrawText(j, "ld_ptrain_sp", stLdPTrainSP);
    _DrawText(j, "ld_ptrain_msg", stLdPTrainMsg);
    _DrawText(j, "ld_ptrain_title", stLdPTrainTitle);
    _Int(j, "gr_necash", iGrNeCash);
    _Int(j, "gr_nepoint", iGrNePoint);
    _Int(j, "gr_nelevel", iGrNeLevel);
    _Int(j, "gr_iccash", iGrIcCash);
    _Int(j, "gr_icpoint", iGrIcPoint);
    _Int(j, "gr_exsec", iGrExitSec);
    _Int(j, "gr_p1cash", iGrP1Cash);
    _Int(j, "gr_p1point", iGrP1Point);
    _Int(j, "ware_max", iWareMax);
    _Int(j, "ware_cash", iWareCash);
    _Int(j, "ware_point", iWarePoint);
    _Int(j, "wait_sec", iWaitSec);
    _Int(j, "focus_sec", iFocusSec);
    _IntFlag(j, "fb_icon", bFBIcon);
    _Load_Race(j);
}

void zrSetting::_Load_Race(const nlohmann::json& j) {
    if (!j.is_object()) return;
    _Int(j, "col_max", iColMax);
    _Float(j, "col_sub", fColSub);
    _Text(j, "hon_reward", stHonReward);
    _Bool(j, "team_enable", bTeEnable);
    _Short(j, "team_staday", iTeStaDay);
    _Short(j, "team_endday", iTeEndDay);
    _Short(j, "team_stahour", iTeStaHour);
    _Short(j, "team_endhour", iTeEndHour);
    _Text(j, "team_reward", stTeReward);
    _Float(j, "acce_x", fAcceX);
    _Float(j, "acce_y1", fAcceY1);
    _Float(j, "acce_y2", fAcceY2);
    _Float(j, "hit_seed", fHitSeed);
    _Float(j, "hit_energy", fHitEnergy);
    _Int(j, "rs_lerp", iRSLerp);
    _Int(j, "rs_aicnt", iRSAiCnt);
    _Int(j, "rs_stcnt", iRSStCnt);
    _IntList(j, "sp_hit1", iSpHit1);
    _IntList(j, "sp_hit2", iSpHit2);
    _IntList(j, "sp_hit3", iSpHit3);
    _FloatList(j, "no_air", fNoAir);
    _FloatList(j, "ai_seed", fAiSeed);
    _FloatList(j, "pl_seed", fPlSeed);
    _FloatList(j, "cj_seed", fCjSeed);
    _FloatList(j, "cl_seed", fClSeed);
    _FloatList(j, "max_sub", fMaxSub);
    _Pair(j, "run_t0", fLowSpeed, fOverSpeed);
    _Pair(j, "run_t1", fRt1Dist[0], fRt1Dist[1]);
    _Pair(j, "run_t2", fRt2Dist[0], fRt2Dist[1]);
    _Pair(j, "run_t3", fRt3Dist[0], fRt3Dist[1]);
    _FloatList(j, "su_dist1", fSuDist1);
    _FloatList(j, "su_dist2", fSuDist2);
    _FloatList(j, "su_dist3", fSuDist3);
    _FloatList(j, "su_dist4", fSuDist4);
    _FloatList(j, "ra_grdist", fGroupDist);
}

bool zrSetting::Try_ParseFloat(const std::string& input, float& result) {
    result = 0;
    if (input.empty()) return false;
    size_t i = 0;
    bool neg = false;
    if (input[0] == '-') {
        neg = true;
        ++i;
    }
    bool point = false;
    int decimals = 0;
    int digits = 0;
    for (; i < input.size(); ++i) {
        char c = input[i];
        if (c == '.') {
            if (point) return false;
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return false;
        if (point && ++decimals > 8) return false;
        result = result * 10.0f + float(c - '0');
        ++digits;
    }
    if (digits == 0) return false;
    float scale = 1.0f;
    for (int k = 0; k < decimals; ++k) scale *= 10.0f;
    result /= scale;
    if (neg) result = -result;
    return true;
}

void zrSetting::_Int(const nlohmann::json& j, const char* key, int32_t& v) {
    v = zrPayload::Int<int32_t>(j, key).value_or(v);
}

void zrSetting::_Int(const nlohmann::json& j, const char* key, std::atomic<int32_t>& v) {
    int32_t n = v.load();
    _Int(j, key, n);
    v.store(n);
}

void zrSetting::_Short(const nlohmann::json& j, const char* key, int16_t& v) {
    v = zrPayload::Int<int16_t>(j, key).value_or(v);
}

void zrSetting::_Float(const nlohmann::json& j, const char* key, float& v) {
    v = zrPayload::Float(j, key).value_or(v);
}

void zrSetting::_Bool(const nlohmann::json& j, const char* key, bool& v) {
    v = zrPayload::Bool(j, key).value_or(v);
}

void zrSetting::_IntFlag(const nlohmann::json& j, const char* key, bool& v) {
    if (auto n = zrPayload::Int64(j, key)) v = *n != 0;
}

void zrSetting::_Text(const nlohmann::json& j, const char* key, std::string& v) {
    if (auto t = zrPayload::Text(j, key)) v = std::move(*t);
}

void zrSetting::_DrawText(const nlohmann::json& j, const char* key, std::string& v) {
    const std::optional<std::string> t = zrPayload::Text(j, key);
    if (!t) return;
    const std::string& s = *t;
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    v = std::move(out);
}

void zrSetting::_IntList(const nlohmann::json& j, const char* key, int32_t* v, int n) {
    const std::optional<std::string> t = zrPayload::Text(j, key);
    if (!t) return;
    std::vector<std::string> e = split_list(*t);
    for (int i = 0; i < n && i < int(e.size()); ++i) v[i] = zrPayload::Decimal<int32_t>(e[i]).value_or(0);
}

void zrSetting::_FloatList(const nlohmann::json& j, const char* key, float* v, int n) {
    const std::optional<std::string> t = zrPayload::Text(j, key);
    if (!t) return;
    const std::string& s = *t;
    std::vector<std::string> e = split_list(s);
    for (int i = 0; i < n && i < int(e.size()); ++i) {
        float f = 0;
        if (Try_ParseFloat(e[i], f)) {
            v[i] = f;
        } else {
            zrObjectManager::Error_Log(std::string(key) + " entry " + std::to_string(i) + " \"" + e[i] +
                                       "\" is not a number in " + s);
        }
    }
}

void zrSetting::_Pair(const nlohmann::json& j, const char* key, float& a, float& b) {
    const std::optional<std::string> t = zrPayload::Text(j, key);
    if (!t) return;
    const std::string& s = *t;
    std::vector<std::string> e = split_list(s);
    float x = 0, y = 0;
    if (e.size() != 2 || !Try_ParseFloat(e[0], x) || !Try_ParseFloat(e[1], y)) {
        zrObjectManager::Error_Log(std::string(key) + " " + s + " error");
        return;
    }
    a = x;
    b = y;
}
