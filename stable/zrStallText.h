// Texts the stable pages share: numbered placeholders filled in, the age line
// and the position counter.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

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

// Replaces "{i}" in fmt with texts[i].
inline std::string Fill_Text(std::string fmt, std::initializer_list<std::string> texts) {
    int i = 0;
    for (const std::string& t : texts) {
        const std::string plain = "{" + std::to_string(i++) + "}";
        for (auto p = fmt.find(plain); p != std::string::npos; p = fmt.find(plain, p + t.size()))
            fmt.replace(p, plain.size(), t);
    }
    return fmt;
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

}  // namespace zrStallText
