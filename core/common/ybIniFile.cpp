/*
 * Keeps an INI file in memory as an ordered list of sections, each an ordered list of keys and
 * text values, and reads, changes and saves it. Names are matched without regard to case by linear
 * search, and the first spelling and position are kept. Keys ahead of the first header go to a
 * section with an empty name, which the section list and the saved file leave out. Writes change
 * only the memory until Save_ToFile is called.
 */
#include "core/common/ybIniFile.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/common/ybConsole.h"

namespace {

// The cast to unsigned char is required: tolower is undefined for negative char values, which
// bytes above 127 can be.
bool Same(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool Is_White(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string Trim(const std::string& s) {
    size_t a = 0, e = s.size();
    while (a < e && Is_White(s[a])) ++a;
    while (e > a && Is_White(s[e - 1])) --e;
    return s.substr(a, e - a);
}

std::string* Find_Key(ybIniFile::Section& sec, const std::string& key) {
    for (auto& [k, v] : sec)
        if (Same(k, key)) return &v;
    return nullptr;
}

}  // namespace

bool ybIniFile::IsNullOrWhiteSpace(const std::string& str) {
    for (char c : str)
        if (!Is_White(c)) return false;
    return true;
}

ybIniFile::Section* ybIniFile::Find(const std::string& name) {
    for (auto& [n, s] : ini)
        if (Same(n, name)) return &s;
    return nullptr;
}

const ybIniFile::Section* ybIniFile::Find(const std::string& name) const {
    return const_cast<ybIniFile*>(this)->Find(name);
}

// Loading passes true, so a repeated header starts its section afresh; writing passes false, so
// the other keys survive. An existing section keeps its place and spelling either way.
ybIniFile::Section& ybIniFile::Make(const std::string& name, bool bReplace) {
    if (Section* s = Find(name)) {
        if (bReplace) s->clear();
        return *s;
    }
    ini.emplace_back(name, Section{});
    return ini.back().second;
}

void ybIniFile::Load_Data(const std::string& data) {
    // Sections from an earlier load stay unless the new text names them again; the unnamed one is
    // emptied here every time.
    Section* current = &Make("", true);
    size_t pos = 0;
    // The last line needs no newline: for "a=1" nl becomes 3 and pos 4, which ends the loop.
    while (pos <= data.size()) {
        size_t nl = data.find('\n', pos);
        if (nl == std::string::npos) nl = data.size();
        std::string line = data.substr(pos, nl - pos);
        pos = nl + 1;
        if (IsNullOrWhiteSpace(line)) continue;
        line = Trim(line);
        if (line[0] == ';') continue;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            // A later header replaces the earlier one of the same name: after [A] x=1 and [a] y=2,
            // section A holds only y. Blanks inside the brackets belong to the name.
            current = &Make(line.substr(1, line.size() - 2), true);
            continue;
        }
        // Only the first '=' splits, so "k=a=b" gives key "k" and value "a=b". Blanks beside it
        // are kept: "k = 1" gives the key "k " with its blank. A line without '=' becomes a key
        // with an empty value.
        size_t eq = line.find('=');
        std::string key = eq == std::string::npos ? line : line.substr(0, eq);
        std::string value = eq == std::string::npos ? "" : line.substr(eq + 1);
        // A repeated key takes the last value but stays at its first position.
        if (std::string* v = Find_Key(*current, key))
            *v = value;
        else
            current->emplace_back(key, value);
    }
}

bool ybIniFile::Load_FromFile(const std::string& stFileName) {
    std::ifstream in(stFileName, std::ios::binary);
    if (!in) {
        ybConsole::Error("Load file error : " + std::string(std::strerror(errno)));
        return false;
    }
    std::ostringstream all;
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        // The file is opened in binary mode, so the carriage return of a Windows line ending is
        // still there and is removed here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!first) all << '\n';
        all << line;
        first = false;
    }
    // The loop above ends the same way at the end of the file and on a read error; only bad()
    // tells them apart, and nothing is loaded after an error.
    if (in.bad()) {
        ybConsole::Error("Load file error : read failed");
        return false;
    }
    Load_Data(all.str());
    return true;
}

bool ybIniFile::Save_ToFile(const std::string& stFileName) const {
    std::string out;
    for (const auto& [name, sec] : ini) {
        if (name.empty()) continue;
        out += "[" + name + "]\r\n";
        for (const auto& [k, v] : sec) out += k + "=" + v + "\r\n";
    }
    // The text is complete before this point, because opening with trunc empties the existing
    // file.
    std::ofstream f(stFileName, std::ios::binary | std::ios::trunc);
    // Flushing here brings a late write error into the result; left to the destructor it would go
    // unnoticed.
    if (!f || !f.write(out.data(), static_cast<std::streamsize>(out.size())) || !f.flush()) {
        ybConsole::Error("Save file error : " + std::string(std::strerror(errno)));
        return false;
    }
    return true;
}

std::vector<std::string> ybIniFile::Get_Section() const {
    std::vector<std::string> names;
    for (const auto& [n, s] : ini)
        if (!n.empty()) names.push_back(n);
    return names;
}

int ybIniFile::Get_NumSection() const {
    // The one taken off is the unnamed section that Load_Data creates, so a fresh load of [A] and
    // [B] gives 2.
    return ini.empty() ? 0 : static_cast<int>(ini.size()) - 1;
}

std::vector<std::string> ybIniFile::Get_Key(const std::string& section) const {
    std::vector<std::string> keys;
    if (const Section* s = Find(section))
        for (const auto& [k, v] : *s) keys.push_back(k);
    return keys;
}

std::string ybIniFile::Read_String(const std::string& section, const std::string& key,
                                   const std::string& def) const {
    // The cast is needed because Find_Key takes a non-const section; nothing is changed through
    // it.
    Section* s = const_cast<ybIniFile*>(this)->Find(section);
    const std::string* v = s ? Find_Key(*s, key) : nullptr;
    return v ? *v : def;
}

int ybIniFile::Read_Integer(const std::string& section, const std::string& key, int Default) const {
    // from_chars does not skip leading blanks, so " 12" would fail without the trim.
    std::string v = Trim(Read_String(section, key, ""));
    int out = 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    // The whole text must be a number in range: "12" gives 12, while "12px", "+12", an empty value
    // or an overflow give Default.
    return (!v.empty() && r.ec == std::errc() && r.ptr == v.data() + v.size()) ? out : Default;
}

float ybIniFile::Read_Float(const std::string& section, const std::string& key, float Default) const {
    std::string v = Trim(Read_String(section, key, ""));
    float out = 0;
    // from_chars ignores the locale, so the decimal sign is always a point: "1.5" is read, "1,5"
    // gives Default.
    auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    return (!v.empty() && r.ec == std::errc() && r.ptr == v.data() + v.size()) ? out : Default;
}

void ybIniFile::Write_String(const std::string& section, const std::string& key, const std::string& str) {
    // Creates the section when it is missing, so a write to a new name needs no setup.
    Section& s = Make(section, false);
    if (std::string* v = Find_Key(s, key))
        *v = str;
    else
        s.emplace_back(key, str);
}

void ybIniFile::Write_Integer(const std::string& section, const std::string& key, int iValue) {
    // Stored as plain decimal text, which Read_Integer accepts back for every int, negative ones
    // included.
    Write_String(section, key, std::to_string(iValue));
}
