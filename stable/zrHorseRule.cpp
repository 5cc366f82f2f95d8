/*
 * Decides whether a horse may enter a race, given the race number. Check_Horse splits the number
 * into a kind (number / 4) and a stage (number % 4) and picks the family by range. Most families
 * then build or look up a Rule and pass it to Test, which requires every condition to hold. The
 * second stage of the two-stage races instead goes to Check_Final, which looks at the horse's last
 * recorded race and time.
 */
#include "stable/zrHorseRule.h"

#include <array>
#include <initializer_list>

namespace zrHorseRule {

namespace {

using R = Rule;

// Ages are in months, in bands of twelve: 35 still counts as Y2 and 36 is Y3. The MIN values have
// no upper end.
bool Age_Holds(R::Age a, int32_t m) {
    switch (a) {
        case R::Y2:
            return m >= 24 && m <= 35;
        case R::Y3:
            return m >= 36 && m <= 47;
        case R::Y4:
            return m >= 48 && m <= 59;
        case R::Y5:
            return m >= 60 && m <= 71;
        case R::Y6:
            return m >= 72 && m <= 83;
        case R::MIN3:
            return m >= 36;
        case R::MIN4:
            return m >= 48;
        case R::ANY_AGE:
        default:
            return true;
    }
}

bool Sex_Holds(R::Sex s, int32_t v) {
    switch (s) {
        case R::MALE:
            return v == 0;
        case R::FEMALE:
            return v == 1;
        case R::GELDING:
            return v == 2;
        case R::NOT_FEMALE:
            return v == 0 || v == 2;
        case R::NOT_GELDING:
            return v != 2;
        case R::ANY_SEX:
        default:
            return true;
    }
}

bool Tri_Holds(R::Tri t, bool b) {
    // ANY passes whatever b is; YES needs b true and NO needs it false, which the comparison of
    // the two booleans covers at once.
    return t == R::ANY || (t == R::YES) == b;
}

bool Has_Wins(const zrHorseData& h) {
    return h.NumZR > 0 || h.NumZS > 0 || h.NumS1 > 0 || h.iCrown > 0;
}

R Score(int16_t s, R r = {}) {
    r.iScore = s;
    return r;
}
R Aged(R::Age a, int16_t s = 0) {
    R r;
    r.eAge = a;
    r.iScore = s;
    return r;
}
// Stands for kinds that have no rule. Test checks the flag first, so the other fields of such a
// rule do not matter.
R Never() {
    R r;
    r.bNever = true;
    return r;
}

// Condition races 1000-1091: kinds 250-272, stage ignored, no score.
R Condition_Rule(int32_t t) {
    R r;
    // The age is computed from the kind, so Y2 to Y6 must stay consecutive in the enum: kind 252
    // gives Y4.
    if (t >= 250 && t <= 254) return Aged(static_cast<R::Age>(R::Y2 + (t - 250)));
    if (t >= 268 && t <= 272) {
        r.iGrow = static_cast<int8_t>(t - 268);
        return r;
    }
    switch (t) {
        case 255:
            r.iLevel = 6;
            return r;
        case 261:
            r.iLevel = 0;
            return r;
        case 262:
            r.ePasture = R::YES;
            return r;
        case 264:
            r.eSex = R::NOT_FEMALE;
            return r;
        case 265:
            r.eSex = R::FEMALE;
            return r;
        default:
            return Never();
    }
}

// Entry stage of the two-stage races; k is the kind within its series (1-18),
// kind 10 (no wins of one grade) apart.
R Entry_Rule(int32_t k) {
    // Each rule returned below, apart from Never, keeps the minimum score of 90 and adds at most
    // one condition. Kinds 10 and 15 are settled by Check_Horse before this is called.
    R r = Score(90);
    switch (k) {
        case 1:
        case 11:
        case 16:
        case 17:
        case 18:
            return r;
        case 2:
            r.ePasture = R::YES;
            return r;
        case 3:
            r.eSex = R::NOT_FEMALE;
            return r;
        case 4:
            r.eSex = R::FEMALE;
            return r;
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
            r.iGrow = static_cast<int8_t>(k - 5);
            return r;
        case 12:
        case 13:
        case 14:
            r.eAge = static_cast<R::Age>(R::Y2 + (k - 12));
            return r;
        default:
            return Never();
    }
}

// Honor kinds 1000-1088 by rule.
struct HonorRow {
    // An initializer_list does not own its numbers, so rows are read inside the lambda that sets
    // them up and are not kept.
    std::initializer_list<int16_t> kinds;
    R rule;
};

R With(R r, R::Sex s) {
    r.eSex = s;
    return r;
}
R Grow(int8_t g) {
    R r = Score(90);
    r.iGrow = g;
    return r;
}
R Pasture(R r, R::Tri p) {
    r.ePasture = p;
    return r;
}
R ZR(R r, R::Tri z) {
    r.eZR = z;
    return r;
}
R Level0() {
    R r;
    r.iLevel = 0;
    return r;
}

const std::array<R, 89>& Honor_Table() {
    // Built once, on first use, and then shared. Every slot starts as Never, so a kind left out of
    // the rows is refused. A kind listed twice would take the later row, and a number outside
    // 1000..1088 would write past the array.
    static const std::array<R, 89> table = [] {
        std::array<R, 89> t{};
        for (auto& r : t) r = Never();
        const HonorRow rows[] = {
            {{1000, 1001, 1002, 1003, 1004}, Level0()},
            {{1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014, 1048}, Score(90)},
            {{1015, 1016, 1017, 1018, 1019}, Pasture(Score(90), R::YES)},
            {{1020}, Grow(0)},
            {{1021}, Grow(1)},
            {{1022}, Grow(2)},
            {{1023}, Grow(3)},
            {{1024}, Grow(4)},
            {{1025, 1060, 1076, 1079}, Aged(R::Y2, 90)},
            {{1026, 1056, 1065, 1077, 1078, 1084, 1085, 1088}, Aged(R::Y3, 90)},
            {{1027, 1038}, Aged(R::Y4, 90)},
            {{1028}, Aged(R::Y5, 90)},
            {{1029}, Aged(R::Y6, 90)},
            {{1030}, With(Score(90), R::MALE)},
            {{1031}, With(Score(90), R::FEMALE)},
            {{1032}, With(Score(90), R::GELDING)},
            {{1033, 1034}, Score(100)},
            {{1035}, Aged(R::MIN3)},
            {{1036, 1037, 1042, 1043, 1049, 1050, 1052, 1053, 1057, 1061, 1062, 1063, 1064, 1072, 1073},
             Aged(R::MIN3, 90)},
            {{1039}, Score(95)},
            {{1040, 1041, 1044, 1045}, ZR(Aged(R::MIN3, 100), R::YES)},
            {{1046}, ZR(Score(80), R::NO)},
            {{1047, 1075, 1082}, Aged(R::MIN4, 90)},
            {{1051, 1055, 1067, 1069}, Pasture(Aged(R::MIN3, 90), R::NO)},
            {{1054, 1074}, Pasture(Aged(R::MIN4, 90), R::NO)},
            {{1058, 1066, 1071, 1081, 1087}, With(Aged(R::Y3, 90), R::FEMALE)},
            {{1059, 1068}, With(Aged(R::MIN3, 90), R::FEMALE)},
            {{1080}, With(Aged(R::Y2, 90), R::FEMALE)},
            {{1083}, With(Aged(R::MIN4, 90), R::FEMALE)},
            {{1070}, With(Aged(R::Y3, 90), R::NOT_GELDING)},
            {{1086}, With(Aged(R::MIN3, 90), R::MALE)},
        };
        for (const auto& row : rows)
            for (int16_t k : row.kinds) t[static_cast<size_t>(k - 1000)] = row.rule;
        return t;
    }();
    return table;
}

}  // namespace

bool Test(const Rule& r, const zrHorseData& h) {
    if (r.bNever) return false;
    if (h.iScore < r.iScore) return false;
    if (!Age_Holds(r.eAge, h.iAge)) return false;
    if (!Sex_Holds(r.eSex, h.iSex)) return false;
    // A negative growth or level switches its test off, because 0 is a real value for both. Unlike
    // the score, which is a minimum, these must match exactly.
    if (r.iGrow >= 0 && h.iGrow != r.iGrow) return false;
    if (r.iLevel >= 0 && h.iLevel != r.iLevel) return false;
    // A horse counts as having a pasture when its pasture name is not empty.
    if (!Tri_Holds(r.ePasture, !h.stPastureName.empty())) return false;
    if (!Tri_Holds(r.eZR, h.NumZR > 0)) return false;
    if (!Tri_Holds(r.eWins, Has_Wins(h))) return false;
    return true;
}

bool Check_Final(int32_t iSpRace, const zrHorseData* h, int32_t iLCSec, int64_t iNow) {
    if (!h) return false;
    // The final's number is one above its entry stage, so the horse's last race must be that
    // entry: final 42 needs 41. The recorded time must also be less than iLCSec seconds old;
    // exactly iLCSec is too late.
    return int64_t(h->iSpRace) == int64_t(iSpRace) - 1 && int64_t(h->iSpTime) > iNow - iLCSec;
}

// The stage is ignored, so races 2000 to 2003 all come here as kind 500 with the same answer: an
// age of 24..35 months and a score of at least 20.
bool Check_Crown(int32_t iType, int32_t iSubType, const zrHorseData* h) {
    (void)iSubType;
    if (!h) return false;
    R r;
    switch (iType) {
        case 500:
            r = Aged(R::Y2, 20);
            break;
        case 501:
            r = Aged(R::Y3, 60);
            break;
        case 502:
            r = Aged(R::Y4, 60);
            break;
        case 503:
            r = Aged(R::Y5, 90);
            break;
        case 504:
            r = Aged(R::Y6, 90);
            break;
        default:
            if (iType >= 505 && iType <= 509)
                r = Score(90);
            else
                return false;
    }
    return Test(r, *h);
}

bool Check_Derby(int32_t iType, int32_t iSubType, const zrHorseData* h) {
    // Besides refusing other kinds, the range check keeps iType - 750 inside the ages array below.
    if (!h || iType < 750 || iType > 755 || (iSubType != 1 && iSubType != 2)) return false;
    R r;
    r.eWins = R::YES;
    if (iType == 751) r.ePasture = R::YES;
    // Stage 1 adds a score and an age to the wins condition; stage 2 does not. Race 3009 is kind
    // 752, stage 1, so it needs a win, a score of 90 and age Y2, while 3010 needs just the win.
    if (iSubType == 1) {
        r.iScore = 90;
        static constexpr R::Age ages[] = {R::Y4, R::ANY_AGE, R::Y2, R::Y3, R::Y5, R::Y6};
        r.eAge = ages[iType - 750];
    }
    return Test(r, *h);
}

// Gives null both outside the table and for a Never entry, so callers have one case to test. The
// pointer refers to the static table and stays valid.
const Rule* Honor_Rule(int32_t iType) {
    if (iType < 1000 || iType > 1088) return nullptr;
    const R& r = Honor_Table()[static_cast<size_t>(iType - 1000)];
    return r.bNever ? nullptr : &r;
}

bool Check_Honor(int32_t iType, int32_t iSubType, const zrHorseData* h) {
    (void)iSubType;
    const Rule* r = Honor_Rule(iType);
    return h && r && Test(*r, *h);
}

bool Check_Horse(int32_t iSpRace, const zrHorseData* h, int32_t iLCSec, int64_t iNow) {
    if (!h || iSpRace < 0) return false;
    // Race 4105 gives kind 1026 and stage 1, which the honor table maps to age Y3 with a score of
    // 90.
    const int32_t t = iSpRace / 4, sub = iSpRace % 4;
    if (iSpRace >= 1000 && iSpRace <= 1091) return Test(Condition_Rule(t), *h);
    const bool bFirst = t >= 1 && t <= 18, bSecond = t >= 125 && t <= 142;
    if (bFirst || bSecond) {
        // Both series are brought to the same kinds 1..18, so 125 becomes 1 and they can share
        // Entry_Rule.
        const int32_t k = bFirst ? t : t - 124;
        if (k == 15 || sub == 0 || sub == 3) return false;
        if (sub == 2) return Check_Final(iSpRace, h, iLCSec, iNow);
        // The one kind whose condition depends on the series: race 41 (kind 10) needs NumZR to be
        // 0, and race 537 (kind 134, also 10) needs NumZS to be 0. Both need a score of 90 as
        // well.
        if (k == 10) {
            if (!Test(Score(90), *h)) return false;
            return bFirst ? h->NumZR == 0 : h->NumZS == 0;
        }
        return Test(Entry_Rule(k), *h);
    }
    // These ranges are wider than the kinds in use; the called functions refuse the rest, such as
    // race 4999 with kind 1249.
    if (iSpRace >= 2000 && iSpRace <= 2999) return Check_Crown(t, sub, h);
    if (iSpRace >= 3000 && iSpRace <= 3999) return Check_Derby(t, sub, h);
    if (iSpRace >= 4000 && iSpRace <= 4999) return Check_Honor(t, sub, h);
    return false;
}

}  // namespace zrHorseRule
