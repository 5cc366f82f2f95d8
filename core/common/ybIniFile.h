// Reader and writer of ini-style text: [section] headers, key=value lines and
// ";" comments. Section names and keys compare without regard to letter case;
// both keep insertion order.
#pragma once

#include <string>
#include <utility>
#include <vector>

class ybIniFile {
public:
    using Section = std::vector<std::pair<std::string, std::string>>;

    ybIniFile() = default;

    void Load_Data(const std::string& data);
    bool Load_FromFile(const std::string& stFileName);
    // Writes the named sections (CR LF line ends); the unnamed one is not written.
    bool Save_ToFile(const std::string& stFileName) const;

    std::vector<std::string> Get_Section() const;
    int Get_NumSection() const;
    // Keys of a section; empty when it is missing.
    std::vector<std::string> Get_Key(const std::string& section) const;

    std::string Read_String(const std::string& section, const std::string& key, const std::string& def) const;
    // Decimal or float text of the value; the default when missing or no number.
    int Read_Integer(const std::string& section, const std::string& key, int Default) const;
    float Read_Float(const std::string& section, const std::string& key, float Default) const;
    void Write_String(const std::string& section, const std::string& key, const std::string& str);
    void Write_Integer(const std::string& section, const std::string& key, int iValue);

    static bool IsNullOrWhiteSpace(const std::string& str);

private:
    Section* Find(const std::string& name);
    const Section* Find(const std::string& name) const;
    Section& Make(const std::string& name, bool bReplace);

    std::vector<std::pair<std::string, Section>> ini;
};
