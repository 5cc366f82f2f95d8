// Text helpers of the UI toolkit: UTF-16 lengths, colour markup and the
// deterministic text metrics of labels.
//
// Metrics (headless, no font files):
//   - colour markup is not printed: "[rrggbb]" (six hex digits) starts a colour,
//     "[-]" ends the latest one; "[[]" prints one "[" (how a text that is not
//     markup, a player's, is kept literal); any other bracket text is printed as is;
//   - a code point in U+0020..U+007E advances fontSize / 2 pixels, every other
//     printed code point (CJK, emoji, accented letters) advances fontSize;
//   - "\n" starts a new line; a line is fontSize pixels high;
//   - with a width above 0 a line also breaks before the glyph that would make
//     it wider than the width (at least one glyph per line).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct TextSize {
    float width = 0;
    float height = 0;
    int lines = 0;
    bool operator==(const TextSize&) const = default;
};

// Length in UTF-16 code units: code points above U+FFFF count 2. A byte that
// is not part of a valid UTF-8 sequence counts 1.
size_t Utf16_Length(std::string_view utf8);

// The longest prefix of `utf8` of at most `maxUnits` UTF-16 units that does
// not split a code point.
std::string Utf16_Truncate(std::string_view utf8, size_t maxUnits);

// `text` without its colour markup, as printed.
std::string stripMarkup(std::string_view text);

// `text` made literal: every "[" becomes "[[]", so that it prints exactly as given.
std::string escapeMarkup(std::string_view text);

// One printed stretch of a text: its colour ("rrggbb" as written, empty for the
// label's own) and what prints in it.
struct TextRun {
    std::string colour;
    std::string text;
    bool operator==(const TextRun&) const = default;
};
// The printed stretches of `text` in order; neighbours of one colour are joined.
std::vector<TextRun> colourRuns(std::string_view text);

// Printed size of `text` (markup stripped) at `fontSize`, wrapped at `width`
// when width > 0.
TextSize measureText(std::string_view text, int fontSize, float width);

// Parses "rrggbb" or "rrggbbaa" (hex) into 0xRRGGBBAA; false on bad text.
bool parseColour(std::string_view hex, uint32_t& rgba);
std::string formatColour(uint32_t rgba);

}  // namespace plat
