// The emoji list: UTF-16 code units that typed names may not hold, loaded
// from the data table zrEmoji.bytes; and the name check built on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/zrIManager.h"

class zrFileManager;

class zrEmojiManager : public zrIManager {
public:
    // Where the table is read from; the object manager's file manager when unset.
    void Set_FileManager(const zrFileManager* p) { _pFiles = p; }

    // Entries the list needs before any name may be used.
    static constexpr size_t MIN_ENTRIES = 150;

    void Load_Emoji();
    // True when the name may be used: the list holds at least MIN_ENTRIES entries
    // and no code unit of the name is listed. A missing name fails.
    bool Check_Emoji(const std::string* Name) const;
    bool Check_Emoji(const std::string& Name) const { return Check_Emoji(&Name); }
    const std::vector<int32_t>& Get_List() const { return _UtfList; }
    // The shared check of typed names, first failing rule deciding: 135 a
    // brace or backslash, 333 a double quote, 162 a line break, 134 a
    // trailing space or ideographic space, 276 a leading one, 281 a listed
    // code unit (or a list too short); 0 when the name may be used.
    int32_t Check_Name(const std::string& Name) const;

    // The UTF-16 code units of a UTF-8 text (invalid bytes become U+FFFD).
    static std::u16string To_Utf16(const std::string& str);

private:
    bool _Load_EmojiInfo();
    std::vector<int32_t> _UtfList;
    const zrFileManager* _pFiles = nullptr;
};
