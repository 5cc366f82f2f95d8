// The checks of what the player typed in the two e-mail forms. Each returns
// the number of the message to show, or 0 when the input may be sent.
#pragma once

#include <cstdint>
#include <string>

class zrEmailCheck {
public:
    // Whole-input match of the e-mail pattern: word characters, hyphens and
    // dots; "@"; an opening bracket and three dot-ended groups of one to three
    // digits, or labels of word characters and hyphens each ended by a dot;
    // two to four ASCII letters or one to three digits; an optional closing
    // bracket. A character outside ASCII counts as a word character.
    static bool Match(const std::string& stEmail);
    // Binding: address (122), password length (121), repeat (116).
    static int32_t Check_Bind(const std::string& stEmail, const std::string& stPass,
                              const std::string& stRepeat);
    // Inheritance: address (122), password length (121).
    static int32_t Check_Inherit(const std::string& stEmail, const std::string& stPass);
    // Length in characters (UTF-8 code points).
    static size_t Length(const std::string& s);
    // ASCII letters in lower case; everything else unchanged.
    static std::string Lower(const std::string& s);
};
