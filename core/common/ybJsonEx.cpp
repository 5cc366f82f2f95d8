/*
 * Reads JSON text into a tree of values, offers lookups and edits on that tree, and writes it back
 * as text. Parse trims the text and hands a container to Scan_Members, which calls itself for
 * nested containers and passes other member texts to Parse_Value. One Reader goes through all
 * these calls and carries the pending warnings, the stack of finished members and the nesting
 * flag. An object keeps keys and values in two parallel lists, so an edit has to change both at
 * the same index. _Stringify walks the finished tree to produce text.
 */
#include "core/common/ybJsonEx.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/common/ybConsole.h"

namespace {

// JSON whitespace only (the ini reader trims any isspace character).
inline bool Is_Space(char c) {
    return c == ' ' || c == '\r' || c == '\n' || c == '\t';
}

// The result is a view into the same text, so it lives no longer than that text. Spaces alone give
// an empty view, because the two ends meet.
std::string_view Trim(std::string_view s) {
    size_t a = 0, e = s.size();
    while (a < e && Is_Space(s[a])) ++a;
    while (e > a && Is_Space(s[e - 1])) --e;
    return s.substr(a, e - a);
}

// Only s is folded, and only its letters A to Z, so lower must already be in lower case.
bool Equals_NoCase(std::string_view s, std::string_view lower) {
    if (s.size() != lower.size()) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i]) return false;
    }
    return true;
}

// Single-precision decimal reader: optional leading minus, digits, at most one
// point and at most 8 digits after it. Stops at the first character it cannot
// take (false) and keeps what it had accumulated.
bool Read_Decimal(std::string_view s, float& out) {
    float value = 0;
    bool neg = false, point = false, ok = true;
    int decimals = 0;
    size_t i = 0;
    if (!s.empty() && s[0] == '-') {
        neg = true;
        i = 1;
    }
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c == '.') {
            if (point) {
                ok = false;
                break;
            }
            point = true;
        } else if (c >= '0' && c <= '9') {
            // The ninth digit after the point stops the reading: decimals is the index into kTen
            // below, whose last index is 8.
            if (point && decimals == 8) {
                ok = false;
                break;
            }
            value = value * 10.0f + static_cast<float>(c - '0');
            if (point) ++decimals;
        } else {
            ok = false;
            break;
        }
    }
    // Powers of ten up to 10^8, all exact in single precision.
    static constexpr float kTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f};
    // The digits were gathered as one whole number, so the point is applied in a single division:
    // "1.25" gives 125 with decimals 2, then 125 / 100.
    if (decimals > 0) value = value / kTen[decimals];
    out = neg ? -value : value;
    return ok;
}

// Largest bracket nesting of a text, read with the member scanner's rules
// (backslash passes over the next character; brackets inside quotes do not count).
int Max_Nesting(std::string_view s, int limit) {
    int depth = 0, maxDepth = 0;
    bool quotes = false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\\') {
            ++i;
        } else if (c == '"') {
            quotes = !quotes;
        } else if (!quotes) {
            if (c == '[' || c == '{') {
                // Returns as soon as the limit is passed, so the result is at most limit + 1 and
                // the rest of a long text is not walked.
                if (++depth > maxDepth && (maxDepth = depth) > limit) return maxDepth;
            } else if (c == ']' || c == '}') {
                --depth;
            }
        }
    }
    return maxDepth;
}

void Write_Float(float v, std::string& out) {
    if (std::isnan(v)) {
        out += ybJsonEx::NaN;
    } else if (std::isinf(v)) {
        out += v > 0 ? ybJsonEx::INFINITY_TEXT : ybJsonEx::NEGINFINITY;
    } else {
        // printf's "%.7G" in the C locale, whatever the process's locale.
        char buf[32];
        // Seven significant digits with sign, point and exponent fit well within 32 characters, so
        // the result code needs no test. 0.1f comes out as "0.1".
        const auto r =
            std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::general, 7);
        // to_chars writes a small e for the exponent, while the G format has a capital one.
        for (char* c = buf; c != r.ptr; ++c)
            if (*c == 'e') *c = 'E';
        out.append(buf, r.ptr);
    }
}

// Character classes of the member scanner.
enum : uint8_t { C_PLAIN = 0, C_SPACE, C_BACKSLASH, C_QUOTE, C_COLON, C_OPEN, C_CLOSE, C_COMMA };

// Lookup from a byte to its class, built at compile time, so the scanner settles most bytes with
// one load. Bytes not named here, those of multi-byte characters included, stay C_PLAIN. Indexes
// go through uint8_t because a signed char above 127 would be negative.
struct ScanTable {
    uint8_t cls[256] = {};
    constexpr ScanTable() {
        cls[static_cast<uint8_t>(' ')] = cls[static_cast<uint8_t>('\r')] = C_SPACE;
        cls[static_cast<uint8_t>('\n')] = cls[static_cast<uint8_t>('\t')] = C_SPACE;
        cls[static_cast<uint8_t>('\\')] = C_BACKSLASH;
        cls[static_cast<uint8_t>('"')] = C_QUOTE;
        cls[static_cast<uint8_t>(':')] = C_COLON;
        cls[static_cast<uint8_t>('[')] = cls[static_cast<uint8_t>('{')] = C_OPEN;
        cls[static_cast<uint8_t>(']')] = cls[static_cast<uint8_t>('}')] = C_CLOSE;
        cls[static_cast<uint8_t>(',')] = C_COMMA;
    }
};
constexpr ScanTable kScan;

}  // namespace

// One text's reading. Number warnings wait here until their member is kept (a member
// the end of the text cuts off is dropped, warnings and all); the members of the
// containers being read pile up on one stack, so each list is allocated once.
struct ybJsonEx::Reader {
    std::vector<std::string> warnings;
    // Used as a stack: each Scan_Members call notes the size on entry, takes what lies above that
    // mark when its container ends, and cuts back to it.
    std::vector<ybJsonEx> items;
    // Views into the text being read. Only objects push here, so this stack is shorter than items
    // when arrays are open, and it needs a mark of its own.
    std::vector<std::string_view> keys;
    bool tooDeep = false;  // nested deeper than MAX_PARSE_NESTING
};

// ---- creation ----

ybJsonEx::ybJsonEx(Type t) : type(t) {
    // An OBJECT starts with both lists and an ARRAY with the value list only; other kinds have
    // neither. Scan_Members uses the lists without a null test and relies on this.
    if (t == Type::OBJECT) {
        _keys = std::make_unique<std::vector<std::string>>();
        _list = std::make_unique<std::vector<ybJsonEx>>();
    } else if (t == Type::ARRAY) {
        _list = std::make_unique<std::vector<ybJsonEx>>();
    }
}

ybJsonEx::ybJsonEx(bool val) : b(val), type(Type::BOOL) {}
ybJsonEx::ybJsonEx(float val) : f(val), type(Type::FLOAT) {}
ybJsonEx::ybJsonEx(int32_t val) : n(val), type(Type::INTEGER) {}
// n has only 32 bits, so a 64-bit number is kept as a STRING of its decimal digits; Get_Int64
// turns it back.
ybJsonEx::ybJsonEx(int64_t val) : str(std::to_string(val)), type(Type::STRING) {}

// Every value becomes a STRING member, even if it looks like a number. Pairs are appended directly
// and not through Add_Field, so repeated keys stay.
ybJsonEx::ybJsonEx(const Dictionary& dic) : ybJsonEx(Type::OBJECT) {
    for (const auto& [k, v] : dic) {
        _keys->push_back(k);
        _list->push_back(Create(v));
    }
}

ybJsonEx::ybJsonEx(const std::vector<ybJsonEx>& objs) : ybJsonEx(Type::ARRAY) {
    *_list = objs;
}

ybJsonEx::ybJsonEx(std::string_view s, int maxDepth, bool strict) : ybJsonEx(Parse(s, maxDepth, strict)) {}

// The lists are held by unique_ptr, so they are cloned by hand. Copying the value list comes back
// here for each member, which makes the copy deep.
ybJsonEx::ybJsonEx(const ybJsonEx& o) : n(o.n), b(o.b), f(o.f), str(o.str), type(o.type) {
    if (o._keys) _keys = std::make_unique<std::vector<std::string>>(*o._keys);
    if (o._list) _list = std::make_unique<std::vector<ybJsonEx>>(*o._list);
}

ybJsonEx& ybJsonEx::operator=(const ybJsonEx& o) {
    if (this != &o) {
        // The copy is finished before the old lists are released, because o may be a member
        // somewhere inside this very value, as in j = *j.Item(0).
        ybJsonEx copy(o);
        *this = std::move(copy);
    }
    return *this;
}

// The text is stored, not parsed: "12" gives a STRING, not an INTEGER.
ybJsonEx ybJsonEx::Create(const std::string& val) {
    ybJsonEx j;
    j.type = Type::STRING;
    j.str = val;
    return j;
}

// ---- reading ----

ybJsonEx ybJsonEx::Parse(std::string_view s, int maxDepth, bool strict) {
    s = Trim(s);
    if (s.empty()) return ybJsonEx();
    // Strict looks at the first character only; what is inside the container is read by the same
    // rules either way.
    if (strict && s[0] != '[' && s[0] != '{') {
        ybConsole::Warning("Improper (strict) JSON formatting.  First character must be [ or {");
        return ybJsonEx();
    }
    Reader r;
    ybJsonEx j;
    if (s[0] == '[' || s[0] == '{') {
        j = ybJsonEx(s[0] == '[' ? Type::ARRAY : Type::OBJECT);
        // close is the index of the closing bracket, or s.size() when the text ends first; in that
        // case the members completed so far are kept and there is no tail to check.
        const size_t close = j.Scan_Members(s, 0, 1, maxDepth, r);
        // The limit holds for the whole text, what follows the container included.
        if (r.tooDeep || (close + 1 < s.size() &&
                          Max_Nesting(s.substr(close + 1), MAX_PARSE_NESTING) > MAX_PARSE_NESTING)) {
            ybConsole::Warning("JSON text nested deeper than " + std::to_string(MAX_PARSE_NESTING) +
                               " levels ignored");
            return ybJsonEx();
        }
    } else {
        j = Parse_Value(s, r);
    }
    // Printed only now, so a text refused for its nesting gives that one warning and none about
    // its numbers.
    for (const std::string& w : r.warnings) ybConsole::Warning(w);
    return j;
}

// A trimmed member text other than a container (containers are read where they start).
ybJsonEx ybJsonEx::Parse_Value(std::string_view s, Reader& r) {
    ybJsonEx j;
    if (s.empty()) return j;
    char c0 = s[0];
    switch (c0) {
        case 't':
        case 'T':
        case 'f':
        case 'F':
            if (Equals_NoCase(s, "true") || Equals_NoCase(s, "false")) {
                j.type = Type::BOOL;
                // The whole text has already matched one of the two words, so its first letter is
                // enough to tell which.
                j.b = (c0 == 't' || c0 == 'T');
                return j;
            }
            break;
        case 'n':
        case 'N':
            if (Equals_NoCase(s, "null")) return j;
            break;
        case '"':
            // These constants include their quotes, and Write_Float writes the same texts, so the
            // special values survive writing and reading. The match is exact in letter case.
            if (s == INFINITY_TEXT || s == NEGINFINITY || s == NaN) {
                j.type = Type::FLOAT;
                j.f = s == NaN ? std::numeric_limits<float>::quiet_NaN()
                               : (s == INFINITY_TEXT ? std::numeric_limits<float>::infinity()
                                                     : -std::numeric_limits<float>::infinity());
                return j;
            }
            j.type = Type::STRING;
            // Takes off the quotes and leaves escapes as written. The size test keeps a lone quote
            // from making size() - 2 wrap round.
            if (s.size() >= 2) j.str.assign(s.data() + 1, s.size() - 2);
            return j;
        default:
            break;
    }
    // Numbers.
    bool intText = true;
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || c == '-')) {
            intText = false;
            break;
        }
    }
    // Only digits and minus signs so far, which does not yet make a number: "5-3" gets here too.
    if (intText) {
        int32_t v = 0;
        auto res = std::from_chars(s.data(), s.data() + s.size(), v);
        // The number must use up the whole text and fit 32 bits. "5-3" stops at the minus and
        // "3000000000" is out of range; both leave a null value and a warning.
        if (res.ec != std::errc() || res.ptr != s.data() + s.size()) {
            r.warnings.push_back("improper JSON formatting:" + std::string(s));
            return j;
        }
        j.type = Type::INTEGER;
        j.n = v;
        // What Read_Decimal gives: below 2^24 every partial sum is exact.
        const int64_t a = v < 0 ? -static_cast<int64_t>(v) : v;
        // The sign is taken from the text and not from v, because "-0" reads as 0 but Read_Decimal
        // would give a negative zero. From 16777216 up, digit-by-digit rounding may differ from a
        // direct conversion, so the reader itself is used.
        if (a < (int64_t{1} << 24))
            j.f = s[0] == '-' ? -static_cast<float>(a) : static_cast<float>(a);
        else
            Read_Decimal(s, j.f);
        return j;
    }
    // Anything with another character, such as "2.5", ends here as FLOAT. The result of
    // Read_Decimal is not looked at: whatever it gathered before stopping is the value.
    j.type = Type::FLOAT;
    Read_Decimal(s, j.f);
    return j;
}

// One pass with a small state: start marks where the current member text begins, depth counts
// brackets that are only passed over, and key holds the last key seen. In {"a":1} the quotes at 1
// and 3 give the key a, the colon at 4 moves start to 5, and the bracket at 6 ends the text "1".
size_t ybJsonEx::Scan_Members(std::string_view s, size_t open, int level, int maxDepth, Reader& r) {
    const size_t len = s.size();
    // Checked on entry, before any work, so recursion stays bounded whatever maxDepth the caller
    // gave.
    if (level > MAX_PARSE_NESTING) {
        r.tooDeep = true;
        return len;
    }
    const bool isObject = type == Type::OBJECT;
    const bool read = maxDepth != -1;  // else the members are only passed over
    // Each level uses up one step, and values below -1 stay at -2 for no limit. With maxDepth 0
    // the outer container's plain members are read, while its nested containers get -1 and stay
    // empty.
    const int childBudget = maxDepth < -1 ? -2 : maxDepth - 1;
    const char* p = s.data();
    // Marks for this container's share of the two stacks; entries below them belong to outer
    // containers still being read.
    const size_t items = r.items.size(), keys = r.keys.size();
    int depth = 0;
    // blank: nothing but spaces since the member text began.
    bool quotes = false, colon = false, blank = true;
    size_t start = open + 1;
    std::string_view key;
    // A member text that starts with a bracket is that container, read where it
    // starts (the rest of the member text is passed over, as the container ends at
    // its own closing bracket) and kept when the member text ends; `held` marks its
    // warnings. Another member text start drops it.
    ybJsonEx child;
    bool hasChild = false;
    size_t held = 0;
    auto drop = [&] {
        if (hasChild) r.warnings.resize(held);
        hasChild = false;
    };
    size_t i = open + 1;
    for (; i < len; ++i) {
        const uint8_t cls = kScan.cls[static_cast<uint8_t>(p[i])];
        // Spaces leave blank alone, so in "[ [1] ]" the inner bracket still counts as the start of
        // its member.
        if (cls == C_SPACE) continue;
        if (cls == C_PLAIN) {
            blank = false;
            continue;
        }
        if (cls == C_BACKSLASH) {
            blank = false;
            // Skips the escaped character, so \" does not end a string. At the very end of the
            // text this carries i past len.
            ++i;
            continue;
        }
        if (cls == C_QUOTE) {
            blank = false;
            quotes = !quotes;
            if (isObject && depth == 0) {
                if (quotes) {
                    // The member text restarts at the opening quote, which leaves out stray
                    // characters before a key or a string value.
                    start = i;
                    drop();
                } else if (!colon) {
                    // Before the colon a closed string is the key; after it, it is the value and
                    // key must stay as it is.
                    key = std::string_view(p + start + 1, i - start - 1);
                }
            }
            continue;
        }
        // Brackets, colons and commas inside a string are plain text.
        if (quotes) continue;
        bool end = false;
        switch (cls) {
            case C_COLON:
                if (isObject && depth == 0) {
                    colon = true;
                    start = i + 1;
                    blank = true;
                    drop();
                } else {
                    blank = false;
                }
                break;
            case C_OPEN:
                // Any other bracket, one after stray text or in a container that is not read, is
                // only counted in depth. The commas inside it then do not end a member of this
                // container.
                if (depth == 0 && blank && read) {
                    held = r.warnings.size();
                    child = ybJsonEx(p[i] == '[' ? Type::ARRAY : Type::OBJECT);
                    // i lands on the child's closing bracket and the loop steps past it, so depth
                    // never sees the child's brackets.
                    i = child.Scan_Members(s, i, level + 1, childBudget, r);
                    // The stacks are left as they are here, since Parse gives up the whole result
                    // once tooDeep is set.
                    if (r.tooDeep) return len;
                    hasChild = true;
                    blank = false;
                    continue;
                }
                blank = false;
                // Brackets passed over count toward the same limit as those read, so a small
                // maxDepth does not let deeper text through.
                if (level + ++depth > MAX_PARSE_NESTING) {
                    r.tooDeep = true;
                    return len;
                }
                break;
            case C_CLOSE:
                // depth falls below zero only at this container's own closing bracket, which ends
                // the last member just as a comma would.
                end = --depth < 0;
                break;
            case C_COMMA:
                end = depth == 0;
                break;
            default:
                break;
        }
        if (!end) continue;
        std::string_view text = Trim(std::string_view(p + start, i - start));
        // An empty member text adds nothing: "[1,,2]" has two members and "[1,]" has one.
        if (hasChild || (!text.empty() && read)) {
            if (isObject) r.keys.push_back(key);
            r.items.push_back(hasChild ? std::move(child) : Parse_Value(text, r));
            hasChild = false;
        }
        start = i + 1;
        colon = false;
        blank = true;
        if (depth < 0) break;  // the container's own closing bracket
    }
    drop();  // cut off by the end of the text
    // The members into lists of their own size.
    _list->reserve(r.items.size() - items);
    // Nested calls have already cut the stack back to the size they found, so everything above the
    // mark is a direct member of this container, in text order.
    _list->insert(_list->end(), std::make_move_iterator(r.items.begin() + static_cast<ptrdiff_t>(items)),
                  std::make_move_iterator(r.items.end()));
    r.items.erase(r.items.begin() + static_cast<ptrdiff_t>(items), r.items.end());
    if (isObject) {
        _keys->reserve(r.keys.size() - keys);
        // Keys get storage of their own only here; until now they were views, so keys of dropped
        // members cost no allocation.
        for (size_t k = keys; k < r.keys.size(); ++k) _keys->emplace_back(r.keys[k]);
        r.keys.resize(keys);
    }
    // i can be len + 1 after a trailing backslash or a child cut off by the end, so it is brought
    // back to len for the caller.
    return i < len ? i : len;
}

// ---- members ----

int ybJsonEx::Index_Of(std::string_view key) const {
    // The search is linear and exact in letter case, and the first of several equal keys wins.
    // Every lookup by name goes through here, so they all share that rule.
    if (type != Type::OBJECT || !_keys) return -1;
    const auto& keys = *_keys;
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return static_cast<int>(i);
    return -1;
}

const ybJsonEx* ybJsonEx::Find(std::string_view key) const {
    int i = Index_Of(key);
    return (i >= 0 && _list && static_cast<size_t>(i) < _list->size()) ? &(*_list)[static_cast<size_t>(i)]
                                                                       : nullptr;
}

const std::string* ybJsonEx::Key(int index) const {
    if (!_keys || index < 0 || static_cast<size_t>(index) >= _keys->size()) return nullptr;
    return &(*_keys)[static_cast<size_t>(index)];
}

// The pointer goes into the vector, so adding or removing members can leave it dangling.
ybJsonEx* ybJsonEx::Item(int index) {
    if (!_list || index < 0 || static_cast<size_t>(index) >= _list->size()) return nullptr;
    return &(*_list)[static_cast<size_t>(index)];
}

const ybJsonEx* ybJsonEx::Item(int index) const {
    return const_cast<ybJsonEx*>(this)->Item(index);
}

void ybJsonEx::Set_Item(int index, ybJsonEx obj) {
    if (ybJsonEx* p = Item(index)) *p = std::move(obj);
}

// Add_Field appends, so the new null member is the last one. The reference holds only until the
// member list next changes.
ybJsonEx& ybJsonEx::Get_Object(std::string_view key) {
    int i = Index_Of(key);
    if (i >= 0 && static_cast<size_t>(i) < _list->size()) return (*_list)[static_cast<size_t>(i)];
    Add_Field(key, ybJsonEx());
    return _list->back();
}

// Reads n without looking at the kind: a member read from "2.5" gives 0, not 2 and not the
// default.
int32_t ybJsonEx::Get_Integer(std::string_view name, int32_t iDefault) const {
    const ybJsonEx* m = Find(name);
    return m ? m->n : iDefault;
}

// An integer read from text gives its number here as well, because Parse_Value fills f along with
// n.
float ybJsonEx::Get_Float(std::string_view name, float fDefault) const {
    const ybJsonEx* m = Find(name);
    return m ? m->f : fDefault;
}

bool ybJsonEx::Get_Bool(std::string_view name, bool bDefault) const {
    const ybJsonEx* m = Find(name);
    return m ? m->b : bDefault;
}

std::string ybJsonEx::Get_String(std::string_view key, const std::string& stDefault) const {
    const ybJsonEx* m = Find(key);
    if (!m) return stDefault;
    return m->type == Type::STRING ? m->str : std::string();
}

int64_t ybJsonEx::Get_Int64(std::string_view name, int64_t iDefault) const {
    const ybJsonEx* m = Find(name);
    if (!m) return iDefault;
    if (m->type == Type::INTEGER) return m->n;
    int64_t v = 0;
    if (m->type == Type::STRING) {
        const char* a = m->str.data();
        const char* e = a + m->str.size();
        auto r = std::from_chars(a, e, v);
        // The whole string must be the number, so "12a", an empty string and a value beyond 64
        // bits all reach the warning and give 0.
        if (r.ec == std::errc() && r.ptr == e) return v;
    }
    ybConsole::Warning("Get_Int64 " + std::string(name) + " is no 64-bit decimal");
    return 0;
}

// An empty list of names gives true.
bool ybJsonEx::Has_Fields(const std::vector<std::string>& names) const {
    for (const auto& k : names)
        if (!Has_Field(k)) return false;
    return true;
}

void ybJsonEx::Ensure_List() {
    if (!_list) _list = std::make_unique<std::vector<ybJsonEx>>();
}

void ybJsonEx::Add(ybJsonEx obj) {
    // An object turned into an array keeps its member values in order. Its old keys stay in _keys,
    // which Add_Field clears if the value becomes an object again.
    if (type != Type::ARRAY) {
        type = Type::ARRAY;
        Ensure_List();
    }
    _list->push_back(std::move(obj));
}

void ybJsonEx::Add_Field(std::string_view name, ybJsonEx obj) {
    if (type == Type::OBJECT) {
        // A replaced member moves to the end: setting a in {"a":1,"b":2} gives the order b, a. Of
        // several members with that key, only the first is removed.
        Remove(name);
    } else {
        if (!_keys) _keys = std::make_unique<std::vector<std::string>>();
        if (type == Type::ARRAY) {
            Ensure_List();
            // Members of an array take their positions as keys, so adding x to [7,8] gives the
            // keys 0, 1 and x. Clearing first removes keys left from an earlier time as an object.
            _keys->clear();
            for (size_t i = 0; i < _list->size(); ++i) _keys->push_back(std::to_string(i));
        }
        Ensure_List();
        type = Type::OBJECT;
    }
    Ensure_List();
    if (!_keys) _keys = std::make_unique<std::vector<std::string>>();
    _keys->emplace_back(name);
    _list->push_back(std::move(obj));
}

// Takes out only the first member with that key, from both lists at the same index, so later keys
// still line up with their values.
void ybJsonEx::Remove(std::string_view name) {
    int i = Index_Of(name);
    if (i < 0) return;
    _keys->erase(_keys->begin() + i);
    if (static_cast<size_t>(i) < _list->size()) _list->erase(_list->begin() + i);
}

void ybJsonEx::Delete(int index) {
    if (!_list || index < 0 || static_cast<size_t>(index) >= _list->size()) return;
    _list->erase(_list->begin() + index);
    if (type == Type::OBJECT && _keys && static_cast<size_t>(index) < _keys->size())
        _keys->erase(_keys->begin() + index);
}

// Finds the member by address, not by equal content, and looks only at direct members. After a
// match j no longer points to that member.
void ybJsonEx::Delete(const ybJsonEx* j) {
    if (!_list || !j) return;
    for (size_t i = 0; i < _list->size(); ++i)
        if (&(*_list)[i] == j) {
            Delete(static_cast<int>(i));
            return;
        }
}

// Appends the other value's members after those already here, then takes over its kind and plain
// fields. Two objects sharing a key keep both members, and lookups go on finding the one that was
// here first.
void ybJsonEx::Absorb(const ybJsonEx& obj) {
    if (obj._list) {
        Ensure_List();
        _list->insert(_list->end(), obj._list->begin(), obj._list->end());
    }
    if (obj._keys) {
        if (!_keys) _keys = std::make_unique<std::vector<std::string>>();
        _keys->insert(_keys->end(), obj._keys->begin(), obj._keys->end());
    }
    type = obj.type;
    str = obj.str;
    n = obj.n;
    f = obj.f;
    b = obj.b;
}

// The lists are emptied but not released, so a former container then has a Count of 0, not -1.
void ybJsonEx::Clear() {
    type = Type::NULL_TYPE;
    if (_keys) _keys->clear();
    if (_list) _list->clear();
    n = 0;
    f = 0;
    b = false;
    str.clear();
}

bool ybJsonEx::To_Dictionary(Dictionary& out) const {
    // Emptied before the kind is tested, so a failed call leaves no old entries behind.
    out.clear();
    if (type != Type::OBJECT) {
        ybConsole::Warning("Tried to turn non-Object ybJsonObject into a dictionary");
        return false;
    }
    for (size_t i = 0; i < _list->size() && i < _keys->size(); ++i) {
        const std::string& k = (*_keys)[i];
        const ybJsonEx& m = (*_list)[i];
        bool dup = false;
        for (const auto& e : out) dup = dup || e.first == k;
        std::string v;
        // A key already in out is treated like a null, which sends it to the default branch: the
        // first convertible member wins and later ones are left out with a warning. Nulls and
        // containers are left out the same way.
        switch (dup ? Type::NULL_TYPE : m.type) {
            case Type::STRING:
                v = m.str;
                break;
            case Type::INTEGER:
                v = std::to_string(m.n);
                break;
            case Type::FLOAT:
                Write_Float(m.f, v);
                break;
            case Type::BOOL:
                v = m.b ? "True" : "False";
                break;
            default:
                ybConsole::Warning("Omitting object: " + k + " in dictionary conversion");
                continue;
        }
        out.emplace_back(k, std::move(v));
    }
    return true;
}

// ---- writing ----

std::string ybJsonEx::ToString() const {
    std::string out;
    out.reserve(64);
    _Stringify(0, out);
    return out;
}

void ybJsonEx::_Stringify(int iDepth, std::string& out) const {
    if (iDepth > MAX_DEPTH) {
        ybConsole::Error("reached max depth!");
        return;
    }
    switch (type) {
        case Type::NULL_TYPE:
            out += "null";
            break;
        case Type::BOOL:
            out += b ? "true" : "false";
            break;
        case Type::INTEGER: {
            // The longest 32-bit number, -2147483648, takes 11 characters.
            char buf[16];
            auto r = std::to_chars(buf, buf + sizeof buf, n);
            out.append(buf, r.ptr);
            break;
        }
        case Type::FLOAT:
            Write_Float(f, out);
            break;
        case Type::STRING:
            out += '"';
            // Written without escaping, since strings read by Parse still hold their escape
            // sequences. Text set by a caller must therefore be in escaped form already.
            out += str;
            out += '"';
            break;
        case Type::OBJECT: {
            out += '{';
            size_t count = 0;
            if (_list && _keys) {
                size_t m = std::min(_list->size(), _keys->size());
                for (size_t i = 0; i < m; ++i) {
                    out += '"';
                    out += (*_keys)[i];
                    out += "\":";
                    (*_list)[i]._Stringify(iDepth + 1, out);
                    out += ',';
                    ++count;
                }
            }
            // Each member leaves a comma behind it, and the last one is taken off. Without the
            // count test an empty object would lose its opening bracket.
            if (count) out.pop_back();
            out += '}';
            break;
        }
        case Type::ARRAY: {
            out += '[';
            size_t count = 0;
            if (_list) {
                for (const auto& m : *_list) {
                    m._Stringify(iDepth + 1, out);
                    out += ',';
                    ++count;
                }
            }
            if (count) out.pop_back();
            out += ']';
            break;
        }
    }
}
