// Texts the pages share: numbered placeholders filled in, the age line, the
// position counter, server line breaks and the "how long ago" text.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>

#include "core/zrConvert.h"
#include "core/zrObjectManager.h"
#include "ui/zrFormSteps.h"

namespace zrStallText {

// Replaces "{i}" and "{i:00}" (two digits, zero-padded) in fmt with args[i].
inline std::string Fill(std::string fmt, std::initializer_list<int64_t> args) {
    int i = 0;
    for (int64_t a : args) {
        const std::string plain = "{" + std::to_string(i) + "}";
        const std::string two = "{" + std::to_string(i) + ":00}";
        char buf[24];
        std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(a));
        for (auto p = fmt.find(two); p != std::string::npos; p = fmt.find(two, p))
            fmt.replace(p, two.size(), buf);
        const std::string s = std::to_string(a);
        for (auto p = fmt.find(plain); p != std::string::npos; p = fmt.find(plain, p))
            fmt.replace(p, plain.size(), s);
        ++i;
    }
    return fmt;
}

// Replaces "{i}" in fmt with texts[i], in one pass: a text put in is never
// read again for placeholders.
inline std::string Fill_Text(std::string fmt, std::initializer_list<std::string> texts) {
    std::string out;
    out.reserve(fmt.size());
    for (size_t p = 0; p < fmt.size();) {
        const size_t close = fmt[p] == '{' ? fmt.find('}', p) : std::string::npos;
        if (close != std::string::npos && close > p + 1 && close - p <= 3 &&
            fmt.find_first_not_of("0123456789", p + 1) == close) {
            const size_t i = std::stoul(fmt.substr(p + 1, close - p - 1));
            if (i < texts.size()) {
                out += texts.begin()[i];
                p = close + 1;
                continue;
            }
        }
        out += fmt[p++];
    }
    return out;
}

// Replaces every "{0}" in fmt with a text.
inline std::string Fill(std::string fmt, const std::string& s0) {
    return Fill_Text(std::move(fmt), {s0});
}

// Message 137 with years and months, or 136 with the years when no month is left over.
inline std::string Age(int32_t iAge) {
    const int32_t y = iAge / 12, m = iAge % 12;
    return m != 0 ? Fill(zrFormSteps::Message(137), {y, m}) : Fill(zrFormSteps::Message(136), {y});
}

// "[ffff00]pos[-][eeeeee]/[-]count"; a position of 0 or less shows 1.
inline std::string Counter(int32_t iPos, int32_t iCount) {
    return Fill("[ffff00]{0}[-][eeeeee]/[-]{1}", {iPos <= 0 ? 1 : iPos, iCount});
}

// Whole percent of a 0..100 value for a label; NaN and values outside the
// range are clamped before the conversion.
inline int32_t Percent(float f) {
    if (!(f > 0)) return 0;
    if (f >= 100) return 100;
    return static_cast<int32_t>(f);
}

// Server texts carry a line break as backslash and "n"; each pair becomes one.
inline std::string Line_Breaks(const std::string& s) {
    return zrConvert::Line_Breaks(s);
}

// How long ago a server time stamp lies on the device clock: 143 under a minute
// (a stamp ahead of the clock too), then whole minutes 144, hours 145, days 146.
// A distance past 64 bits is held at the end it passed.
inline std::string Age_Text(int64_t iStamp, int64_t iNow) {
    int64_t d;
    if (__builtin_sub_overflow(iNow, iStamp, &d))
        d = iStamp < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    if (d < 60) return zrFormSteps::Message(143);
    if (d < 3600) return Fill(zrFormSteps::Message(144), {d / 60});
    if (d < 86400) return Fill(zrFormSteps::Message(145), {d / 3600});
    return Fill(zrFormSteps::Message(146), {d / 86400});
}

inline std::string Age_Text(int64_t iStamp) {
    return Age_Text(iStamp, zrObjectManager::Get_Second());
}

// The sprite of a horse's sex: 0 male, 1 female, anything else gelded.
inline const char* Sex_Mark(int32_t iSex) {
    return iSex == 0 ? "CO_0024" : iSex == 1 ? "CO_0023" : "CO_0025";
}

}  // namespace zrStallText
