// JSON value tree that keeps integers and fractional numbers apart, keeps
// object members in text order (duplicate keys included) and keeps string
// values exactly as written, escape sequences included.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ybJsonEx {
public:
    // Kinds; NULL_TYPE stands for the null kind (NULL itself is a macro).
    enum class Type : uint8_t {
        NULL_TYPE = 0,
        STRING = 1,
        INTEGER = 2,
        FLOAT = 3,
        OBJECT = 4,
        ARRAY = 5,
        BOOL = 6
    };

    using Dictionary = std::vector<std::pair<std::string, std::string>>;

    static constexpr int MAX_DEPTH = 100;  // writing depth limit
    // Reading nesting limit: deeper texts give a null value (no stack exhaustion).
    static constexpr int MAX_PARSE_NESTING = 512;
    static constexpr std::string_view INFINITY_TEXT = "\"INFINITY\"";
    static constexpr std::string_view NEGINFINITY = "\"NEGINFINITY\"";
    static constexpr std::string_view NaN = "\"NaN\"";
    static constexpr std::string_view WHITESPACE = " \r\n\t";

    // Fields.
    int32_t n = 0;
    bool b = false;
    float f = 0;
    std::string str;
    Type type = Type::NULL_TYPE;

    // Creation.
    ybJsonEx() = default;
    explicit ybJsonEx(Type t);
    explicit ybJsonEx(bool val);
    explicit ybJsonEx(float val);
    explicit ybJsonEx(int32_t val);
    explicit ybJsonEx(int64_t val);
    explicit ybJsonEx(const Dictionary& dic);
    explicit ybJsonEx(const std::vector<ybJsonEx>& objs);
    // Reads str (maxDepth -2: no limit).
    ybJsonEx(std::string_view str, int maxDepth, bool strict);

    ybJsonEx(const ybJsonEx& o);
    ybJsonEx(ybJsonEx&&) noexcept = default;
    ybJsonEx& operator=(const ybJsonEx& o);
    ybJsonEx& operator=(ybJsonEx&&) noexcept = default;
    ~ybJsonEx() = default;

    static ybJsonEx Create() { return ybJsonEx(); }
    static ybJsonEx Create(Type t) { return ybJsonEx(t); }
    static ybJsonEx Create(bool val) { return ybJsonEx(val); }
    static ybJsonEx Create(float val) { return ybJsonEx(val); }
    static ybJsonEx Create(int32_t val) { return ybJsonEx(val); }
    static ybJsonEx Create(int64_t val) { return ybJsonEx(val); }
    static ybJsonEx Create(const std::string& val);  // STRING holding val unchanged
    static ybJsonEx Create(const char* val) { return Create(std::string(val ? val : "")); }
    static ybJsonEx Create(std::string_view val, int maxDepth, bool strict) {
        return Parse(val, maxDepth, strict);
    }

    // Reads a text. Never throws; warnings go to the console.
    static ybJsonEx Parse(std::string_view str, int maxDepth = -2, bool strict = false);

    // Kind tests.
    bool Is_Null() const { return type == Type::NULL_TYPE; }
    bool Is_String() const { return type == Type::STRING; }
    bool Is_Integer() const { return type == Type::INTEGER; }
    bool Is_Float() const { return type == Type::FLOAT; }
    bool Is_Object() const { return type == Type::OBJECT; }
    bool Is_Array() const { return type == Type::ARRAY; }
    bool Is_Bool() const { return type == Type::BOOL; }
    bool Is_Container() const { return type == Type::OBJECT || type == Type::ARRAY; }

    // Members. Count is -1 for a value without a value list.
    int Count() const { return _list ? static_cast<int>(_list->size()) : -1; }
    const std::vector<std::string>* Keys() const { return _keys.get(); }
    const std::vector<ybJsonEx>* List() const { return _list.get(); }

    // Member at a position; nullptr at or past the end (or without a list).
    ybJsonEx* Item(int index);
    const ybJsonEx* Item(int index) const;
    // Replaces the member at a position; a position at or past the end does nothing.
    void Set_Item(int index, ybJsonEx obj);
    // First member with that key; a missing key adds a null member under it
    // (turning a non-object into an object) and returns that.
    ybJsonEx& Get_Object(std::string_view key);
    ybJsonEx& operator[](std::string_view key) { return Get_Object(key); }
    // Read-only lookup: the first member with that key, or nullptr. Changes nothing.
    const ybJsonEx* Find(std::string_view key) const;
    // Key of the member at a position (objects), or nullptr.
    const std::string* Key(int index) const;

    // Typed getters: the default unless this is an object holding the key;
    // otherwise the first such member's field, whatever its kind.
    int32_t Get_Integer(std::string_view name, int32_t iDefault) const;
    float Get_Float(std::string_view name, float fDefault) const;
    bool Get_Bool(std::string_view name, bool bDefault) const;
    // A member of another kind than STRING gives "" (not the default).
    std::string Get_String(std::string_view key, const std::string& stDefault) const;
    // A string member of decimal digits read as 64 bits; an integer member gives
    // its number; anything else 0.
    int64_t Get_Int64(std::string_view name, int64_t iDefault) const;
    bool Has_Field(std::string_view name) const { return Find(name) != nullptr; }
    bool Has_Fields(const std::vector<std::string>& names) const;

    // Changing members.
    void Add(ybJsonEx obj);
    void Add(bool val) { Add(Create(val)); }
    void Add(float val) { Add(Create(val)); }
    void Add(int32_t val) { Add(Create(val)); }
    void Add(int64_t val) { Add(Create(val)); }
    void Add(const std::string& val) { Add(Create(val)); }
    void Add(const char* val) { Add(Create(val)); }

    void Add_Field(std::string_view name, ybJsonEx obj);
    void Add_Field(std::string_view name, bool val) { Add_Field(name, Create(val)); }
    void Add_Field(std::string_view name, float val) { Add_Field(name, Create(val)); }
    void Add_Field(std::string_view name, int32_t val) { Add_Field(name, Create(val)); }
    void Add_Field(std::string_view name, int64_t val) { Add_Field(name, Create(val)); }
    void Add_Field(std::string_view name, const std::string& val) { Add_Field(name, Create(val)); }
    void Add_Field(std::string_view name, const char* val) { Add_Field(name, Create(val)); }
    template <class T>
    void Set_Field(std::string_view name, T&& val) {
        Add_Field(name, std::forward<T>(val));
    }

    void Remove(std::string_view name);
    void Remove_Field(std::string_view name) { Remove(name); }
    void Delete(int index);
    void Delete(const ybJsonEx* j);
    void Absorb(const ybJsonEx& obj);
    void Clear();
    ybJsonEx Copy() const { return Create(ToString()); }
    // nullptr-free form of the map conversion: false (and a warning) for a non-object.
    bool To_Dictionary(Dictionary& out) const;

    std::string ToString() const;
    void Stringify(std::string& out) const { _Stringify(0, out); }

private:
    int Index_Of(std::string_view key) const;
    void _Stringify(int iDepth, std::string& out) const;
    struct Reader;  // one text's reading (ybJsonEx.cpp)
    static ybJsonEx Parse_Value(std::string_view s, Reader& r);
    // Reads the members of the container whose bracket is at s[open], nested `level`
    // deep; returns the index of its closing bracket, or s.size().
    size_t Scan_Members(std::string_view s, size_t open, int level, int maxDepth, Reader& r);
    void Ensure_List();

    std::unique_ptr<std::vector<std::string>> _keys;
    std::unique_ptr<std::vector<ybJsonEx>> _list;
};
