/*
 * Turns a training row's raw effects into the numbers and coloured texts players see. The path is
 * Value to pick the field, Shown to scale it by the settings, then Is_Zero and Text on the scaled
 * result. Number, Text and Is_Zero share one rounding step that works on decimal digits, so they
 * agree on what counts as 0.
 */
#include "breeding/zrTrainText.h"

#include <charconv>
#include <cmath>

#include "breeding/zrTrainData.h"
#include "core/zrObjectManager.h"
#include "core/zrSetting.h"

namespace zrTrainText {

float Value(const zrTrainData& d, Effect e) {
    switch (e) {
        case Effect::Speed:
            return d.fSpeed;
        case Effect::Energy:
            return d.fEnergy;
        case Effect::Power:
            return d.fPower;
        case Effect::Temper:
            return d.fTemper;
        case Effect::Grass:
            return d.fGrass;
        case Effect::Mud:
            return d.fMud;
        case Effect::Weight:
            return d.fWeight;
        case Effect::Fatigue:
        default:
            return d.fFatigue;
    }
}

std::optional<float> Shown(Effect e, float fValue, const zrSetting* st) {
    // Built once on first use and shared by later calls without settings.
    static const zrSetting kDefaults;
    const zrSetting& s = st ? *st : kDefaults;
    float v = fValue;
    switch (e) {
        case Effect::Speed:
            // The setting is a percentage: a table value of 4 with a setting of 50 shows as 2.
            v = fValue * (float(s.iTPSpeed) / 100.f);
            break;
        case Effect::Energy:
            v = fValue * (float(s.iTPEnergy) / 100.f);
            break;
        case Effect::Power:
            v = fValue * (float(s.iTPPower) / 100.f);
            break;
        case Effect::Temper:
            v = fValue * (float(s.iTPTemper) / 100.f);
            break;
        case Effect::Grass:
            v = fValue * (float(s.iTPGrass) / 100.f);
            break;
        case Effect::Mud:
            v = fValue * (float(s.iTPMud) / 100.f);
            break;
        case Effect::Weight:
            break;
        case Effect::Fatigue:
            // Zero would divide by zero and a negative maximum would flip the sign, so neither is
            // shown.
            if (s.iApMax <= 0) {
                zrObjectManager::Error_Log("ap_max " + std::to_string(s.iApMax) + ": fatigue not shown");
                return std::nullopt;
            }
            // The sign turns round, as fatigue lowers the rested share: 360 of a maximum of 3600
            // shows as -10, and a resting -360 as 10.
            v = fValue / float(s.iApMax) * -100.f;
            break;
    }
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

namespace {

// The value's shortest decimal digits rounded half away from zero to one decimal:
// sign, integer digits and the one decimal digit (or none).
struct Rounded {
    bool bNeg = false;
    std::string whole;  // at least "0"
    char tenth = '0';
};

Rounded Round(float f) {
    Rounded r;
    char buf[64];
    // The shortest digits matter for halves: 0.35f is stored slightly below 0.35, yet prints as
    // "0.35" and so rounds to 0.4.
    auto res = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::fixed);
    std::string s(buf, res.ptr);
    if (!s.empty() && s[0] == '-') r.bNeg = true, s.erase(0, 1);
    const size_t dot = s.find('.');
    std::string whole = dot == std::string::npos ? s : s.substr(0, dot);
    const std::string frac = dot == std::string::npos ? std::string() : s.substr(dot + 1);
    int tenth = frac.size() > 0 ? frac[0] - '0' : 0;
    // The second decimal alone decides, since 5 or more rounds away from zero whatever follows.
    // The sign was cut off before, so both signs round alike.
    const bool up = frac.size() > 1 && frac[1] >= '5';
    if (up && ++tenth == 10) {
        tenth = 0;
        // Carry into the integer digits.
        int i = int(whole.size()) - 1;
        for (; i >= 0; --i) {
            if (whole[size_t(i)] == '9') {
                whole[size_t(i)] = '0';
            } else {
                ++whole[size_t(i)];
                break;
            }
        }
        // The carry ran past the first digit: 9.96 has turned "9" into "0" and becomes "10".
        if (i < 0) whole.insert(whole.begin(), '1');
    }
    r.whole = whole.empty() ? "0" : whole;
    r.tenth = char('0' + tenth);
    return r;
}

}  // namespace

std::string Number(float f) {
    if (!std::isfinite(f)) return "";
    const Rounded r = Round(f);
    std::string out = r.bNeg ? "-" : "";
    out += r.whole;
    if (r.tenth != '0') out += std::string(".") + r.tenth;
    return out;
}

bool Is_Zero(float fShown) {
    if (!std::isfinite(fShown)) return false;
    // Compares the rounded digits, not the float, so 0.04 and -0.04 both count as zero.
    const Rounded r = Round(fShown);
    return r.whole == "0" && r.tenth == '0';
}

std::string Text(float fShown) {
    if (!std::isfinite(fShown)) return "";
    if (fShown >= 0) return "[ffff00]+" + Number(fShown) + "[-]";
    // Number writes the minus itself; only the plus above has to be added.
    return "[00ffff]" + Number(fShown) + "[-]";
}

}  // namespace zrTrainText
