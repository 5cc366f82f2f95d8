// Small helpers shared by the fuzz targets.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A message's text: the input after its first `skip` bytes, none when nothing follows.
class Tail {
public:
    Tail(const uint8_t* data, size_t size, size_t skip)
        : _text(size > skip ? Text(data + skip, size - skip) : std::string()), _bHas(size > skip) {}
    Tail(const Tail&) = delete;
    Tail& operator=(const Tail&) = delete;
    const std::string* str() const { return _bHas ? &_text : nullptr; }
    const std::string& text() const { return _text; }

private:
    std::string _text;
    bool _bHas;
};

// A property the target checks failed: abort, so the fuzzer keeps the input.
[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

// A folder of this process (under its temporary folder) for the files a
// target writes.
inline const std::filesystem::path& Folder() {
    static const std::filesystem::path p = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "zr-fuzz-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) Fail("cannot make a temporary folder");
        return std::filesystem::path(tmpl);
    }();
    return p;
}

// Folder()/name, emptied.
inline std::filesystem::path Fresh(const std::string& name) {
    const auto p = Folder() / name;
    std::error_code ec;
    std::filesystem::remove_all(p, ec);
    std::filesystem::create_directories(p);
    return p;
}

inline void Write(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) Fail("cannot write " + file.string());
}

// The message types a target lists and whether a handler took each. The replay
// fails on a listed type no input had taken: a family its corpus misses, or a
// handler that no longer answers in the target's mode.
inline std::map<uint16_t, bool>& Reach() {
    static std::map<uint16_t, bool> m;
    return m;
}

template <size_t N>
inline void List(const uint16_t (&types)[N]) {
    for (uint16_t t : types) Reach().try_emplace(t, false);
}

// types[b % N], outside the reach check.
template <size_t N>
inline uint16_t At(const uint16_t (&types)[N], uint8_t b) {
    return types[b % N];
}

// types[b % N], listing the types for the reach check.
template <size_t N>
inline uint16_t Pick(const uint16_t (&types)[N], uint8_t b) {
    List(types);
    return At(types, b);
}

// Records what a handler answered for a listed type; returns it.
inline bool Took(uint16_t type, bool took) {
    auto it = Reach().find(type);
    if (it != Reach().end() && took) it->second = true;
    return took;
}

inline std::vector<uint16_t> Unreached() {
    std::vector<uint16_t> out;
    for (const auto& [t, took] : Reach())
        if (!took) out.push_back(t);
    return out;
}

}  // namespace fuzz
