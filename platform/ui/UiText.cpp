/*
 * Decodes UTF-8, parses colour markup and measures text without fonts. Decode underlies both the
 * UTF-16 counts and the measuring, so bad bytes are treated alike in each. colourRuns is the one
 * parser of markup; stripMarkup joins its runs and measureText works on that stripped text, so
 * colour, printed text and size agree. All functions are free of shared mutable state.
 */
#include "platform/ui/UiText.h"

#include <cstdio>

namespace plat {

namespace {

// Decodes one code point at `i`; returns its byte length (1 for a bad byte,
// with cp set to the byte itself).
size_t Decode(std::string_view s, size_t i, uint32_t& cp) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    // The high bits of the lead byte give the sequence length, and the masks keep its payload
    // bits.
    if (c < 0x80) {
        cp = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        n = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        cp = c & 0x07;
    } else {
        cp = c;
        return 1;
    }
    // A sequence cut off by the end of the text counts as one bad byte, which also keeps the loop
    // below inside the view.
    if (i + n > s.size()) {
        cp = c;
        return 1;
    }
    for (size_t k = 1; k < n; ++k) {
        unsigned char d = static_cast<unsigned char>(s[i + k]);
        // Only the lead byte is consumed here, so the byte that broke the sequence is decoded
        // afresh on the next call.
        if ((d & 0xC0) != 0x80) {
            cp = c;
            return 1;
        }
        // Each continuation byte adds six bits. For E2 82 AC: 2, then 2 * 64 + 2 = 130, then 130 *
        // 64 + 44 = 8364, which is U+20AC.
        cp = (cp << 6) | (d & 0x3F);
    }
    return n;
}

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

constexpr std::string_view kLiteralBracket = "[[]";

// Length of the markup tag at `i`, or 0 when there is none.
size_t markupAt(std::string_view s, size_t i) {
    if (s[i] != '[') return 0;
    if (s.substr(i, 3) == "[-]" || s.substr(i, 3) == kLiteralBracket) return 3;
    // A colour tag takes 8 bytes: the bracket at i, six digits, and the closing bracket at i + 7.
    if (i + 8 <= s.size() && s[i + 7] == ']') {
        for (size_t k = 1; k <= 6; ++k)
            if (!isHex(s[i + k])) return 0;
        return 8;
    }
    return 0;
}

}  // namespace

size_t Utf16_Length(std::string_view utf8) {
    size_t units = 0;
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp;
        i += Decode(utf8, i, cp);
        units += cp > 0xFFFF ? 2 : 1;
    }
    return units;
}

std::string Utf16_Truncate(std::string_view utf8, size_t maxUnits) {
    size_t units = 0, i = 0;
    while (i < utf8.size()) {
        uint32_t cp;
        size_t n = Decode(utf8, i, cp);
        size_t u = cp > 0xFFFF ? 2 : 1;
        // A code point above U+FFFF needs two units and is taken whole or not at all: "ab" plus an
        // emoji, cut at 3 units, gives "ab".
        if (units + u > maxUnits) break;
        units += u;
        i += n;
    }
    return std::string(utf8.substr(0, i));
}

std::vector<TextRun> colourRuns(std::string_view text) {
    std::vector<TextRun> runs;
    // Colours nest: "[ff0000]a[00ff00]b[-]c" yields a in ff0000, b in 00ff00 and c in ff0000
    // again.
    std::vector<std::string> colours;  // open colours, latest last
    auto put = [&](std::string_view printed) {
        const std::string colour = colours.empty() ? std::string() : colours.back();
        if (runs.empty() || runs.back().colour != colour) runs.push_back({colour, {}});
        runs.back().text += printed;
    };
    for (size_t i = 0; i < text.size();) {
        const size_t m = markupAt(text, i);
        if (m == 0) {
            // Text is added byte by byte. The bytes of a multi-byte character still end up in one
            // run, since none of them can equal "[" and start a tag.
            put(text.substr(i++, 1));
            continue;
        }
        const std::string_view tag = text.substr(i, m);
        if (tag == kLiteralBracket)
            put("[");
        else if (tag == "[-]") {
            // A closing tag with no open colour prints nothing and is ignored.
            if (!colours.empty()) colours.pop_back();
        } else
            colours.emplace_back(tag.substr(1, 6));
        i += m;
    }
    return runs;
}

std::string stripMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const auto& r : colourRuns(text)) out += r.text;
    return out;
}

std::string escapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Escaping the opening bracket is enough: "[-]" becomes "[[]-]", which parses as a printed
        // "[" followed by plain "-]".
        if (c == '[')
            out += kLiteralBracket;
        else
            out += c;
    }
    return out;
}

TextSize measureText(std::string_view text, int fontSize, float width) {
    std::string plain = stripMarkup(text);
    TextSize size;
    // Text that is empty or made only of tags has zero lines and zero height, not one blank line.
    if (plain.empty()) return size;
    float fs = static_cast<float>(fontSize);
    float line = 0;
    int glyphs = 0;
    size.lines = 1;
    for (size_t i = 0; i < plain.size();) {
        uint32_t cp;
        i += Decode(plain, i, cp);
        if (cp == '\n') {
            if (line > size.width) size.width = line;
            line = 0;
            glyphs = 0;
            ++size.lines;
            continue;
        }
        if (cp == '\r') continue;
        float adv = (cp >= 0x20 && cp <= 0x7E) ? fs / 2 : fs;
        // Breaks before the glyph that would overflow. At font size 20 and width 25, "abc" puts
        // "ab" (20) on one line and "c" on the next, giving width 20 and height 40. The glyph
        // count lets a glyph wider than the limit stand alone instead of leaving an empty line.
        if (width > 0 && glyphs > 0 && line + adv > width) {
            if (line > size.width) size.width = line;
            line = 0;
            glyphs = 0;
            ++size.lines;
        }
        line += adv;
        ++glyphs;
    }
    // The last line has no break after it, so its width is compared here.
    if (line > size.width) size.width = line;
    size.height = fs * static_cast<float>(size.lines);
    return size;
}

bool parseColour(std::string_view hex, uint32_t& rgba) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    uint32_t v = 0;
    for (char c : hex) {
        if (!isHex(c)) return false;
        // Digits sort below letters in ASCII, and setting bit 0x20 lowers the case: "F" becomes
        // "f", giving 15.
        v = v * 16 + static_cast<uint32_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    // Six digits mean opaque: "ff8000" becomes 0xFF8000FF.
    rgba = hex.size() == 6 ? (v << 8) | 0xFF : v;
    return true;
}

std::string formatColour(uint32_t rgba) {
    // Eight hex digits plus the terminating zero.
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", rgba);
    return buf;
}

}  // namespace plat
