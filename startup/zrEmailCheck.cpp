#include "startup/zrEmailCheck.h"

#include <regex>

namespace {

const std::regex& Pattern() {
    // A hyphen first in a class is literal; "[\w-\.]" is not a valid class.
    static const std::regex re(
        R"(^([-\w.]+)@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.)|(([-\w]+\.)+))([a-zA-Z]{2,4}|[0-9]{1,3})(\]?)$)");
    return re;
}

}  // namespace

size_t zrEmailCheck::Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string zrEmailCheck::Lower(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool zrEmailCheck::Match(const std::string& stEmail) {
    // std::regex knows only ASCII word characters: every other character
    // becomes "_", a word character that is neither a letter nor a digit.
    std::string ascii;
    ascii.reserve(stEmail.size());
    for (unsigned char c : stEmail) {
        if (c < 0x80)
            ascii += static_cast<char>(c);
        else if ((c & 0xC0) != 0x80)
            ascii += '_';
    }
    return std::regex_match(ascii, Pattern());
}

int32_t zrEmailCheck::Check_Bind(const std::string& stEmail, const std::string& stPass,
                                 const std::string& stRepeat) {
    if (Length(stEmail) <= 5 || !Match(stEmail)) return 122;
    if (Length(stPass) < 6) return 121;
    if (stPass != stRepeat) return 116;
    return 0;
}

int32_t zrEmailCheck::Check_Inherit(const std::string& stEmail, const std::string& stPass) {
    if (Length(stEmail) <= 5 || !Match(stEmail)) return 122;
    if (Length(stPass) <= 5) return 121;
    return 0;
}
