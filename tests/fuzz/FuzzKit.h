// Small helpers shared by the fuzz targets.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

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

}  // namespace fuzz
