/*
 * Loads the table of forbidden UTF-16 code units and checks typed names against it. Load_Emoji has
 * to succeed before Check_Name can accept a name, since Check_Emoji rejects everything while the
 * list is too short. Names arrive as UTF-8 and pass through To_Utf16, so they are compared in the
 * same units as the table.
 */
#include "ui/zrEmojiManager.h"

#include <algorithm>
#include <cctype>

#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "platform/io/Json.h"

namespace {
// Decodes one UTF-8 sequence at i; false (cp = U+FFFD, one byte used) when invalid.
bool Decode(const unsigned char* p, size_t size, size_t& i, uint32_t& cp) {
    const unsigned char c = p[i];
    size_t n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 4;
    // Rejects a bad lead byte or a sequence cut off by the end of the text. Only one byte is
    // skipped, so decoding resumes at the very next one.
    if (n == 4 || (n > 0 && i + n >= size)) {
        cp = 0xFFFD;
        ++i;
        return false;
    }
    // The mask keeps the lead byte's payload bits. For E3 80 80 n is 2, the mask is 0x0F, and the
    // result grows from 3 to 0x3000.
    cp = n == 0 ? c : (c & (0x3F >> n));
    for (size_t k = 1; k <= n; ++k) {
        if ((p[i + k] & 0xC0) != 0x80) {
            cp = 0xFFFD;
            ++i;
            return false;
        }
        cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    i += n + 1;
    // By now i is past the whole sequence, so an encoded surrogate or too large value yields a
    // single U+FFFD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = 0xFFFD;
        return false;
    }
    return true;
}

}  // namespace

std::u16string zrEmojiManager::To_Utf16(const std::string& s) {
    std::u16string out;
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    size_t i = 0;
    uint32_t cp = 0;
    while (i < s.size()) {
        Decode(p, s.size(), i, cp);
        if (cp >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 becomes 0xF600, giving D83D and DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

void zrEmojiManager::Load_Emoji() {
    _Load_EmojiInfo();
}

bool zrEmojiManager::_Load_EmojiInfo() {
    const zrFileManager* files = _pFiles;
    if (!files) {
        auto* om = zrObjectManager::Get_Current();
        files = om ? om->Get_FileManager() : nullptr;
    }
    auto j = files ? files->Load_Table("zrEmoji.bytes") : std::nullopt;
    if (!j) {
        zrObjectManager::Error_Log("Load zrEmoji.bytes error");
        return false;
    }
    // Cleared only after a successful read, so a failed load keeps the earlier list.
    _UtfList.clear();
    if (j->empty()) return false;
    for (auto& e : *j) {
        std::string text = zrPayload::Text(e, "utf16").value_or("");
        std::string hex = text;
        if (hex.size() > 2 && hex[0] == '0' && (hex[1] == 'x' || hex[1] == 'X')) hex = hex.substr(2);
        // The limit of eight digits keeps std::stoull below from throwing on overflow. A bare "0x"
        // keeps its prefix and fails on the x.
        const bool bHex = !hex.empty() && hex.size() <= 8 && std::all_of(hex.begin(), hex.end(), [](char c) {
            return std::isxdigit((unsigned char)c);
        });
        if (text.empty()) continue;  // missing reads as empty: nothing to store
        if (!bHex) {
            zrObjectManager::Error_Log("hex convert " + text + " error");
            continue;
        }
        const auto v = static_cast<int64_t>(std::stoull(hex, nullptr, 16));
        if (v != 0) _UtfList.push_back(static_cast<int32_t>(v));
    }
    return true;
}

bool zrEmojiManager::Check_Emoji(const std::string* Name) const {
    if (!Name || _UtfList.size() < MIN_ENTRIES) return false;
    for (char16_t u : To_Utf16(*Name))
        if (std::find(_UtfList.begin(), _UtfList.end(), static_cast<int32_t>(u)) != _UtfList.end())
            return false;
    return true;
}

int32_t zrEmojiManager::Check_Name(const std::string& Name) const {
    if (Name.find_first_of("{}\\") != std::string::npos) return 135;
    if (Name.find('"') != std::string::npos) return 333;
    if (Name.find_first_of("\r\n") != std::string::npos) return 162;
    const std::u16string u = To_Utf16(Name);
    auto space = [](char16_t c) { return c == u' ' || c == u'\u3000'; };
    // The trailing test comes first, so a name of one space gives 134, not 276. An empty name
    // skips both tests.
    if (!u.empty() && space(u.back())) return 134;
    if (!u.empty() && space(u.front())) return 276;
    if (!Check_Emoji(&Name)) return 281;
    return 0;
}
