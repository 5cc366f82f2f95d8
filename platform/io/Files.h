// Files under one root folder (the app's documents folder; a temporary folder in tests).
// Whole-file writes go to a temporary sibling and are renamed over the target, so a crash
// never leaves half a file. Names are relative paths with "/" between folders; a name that
// would leave the root (absolute, "..", backslash, drive letter) is refused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class Files {
public:
    explicit Files(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    // True when `name` stays inside any root it is joined to.
    static bool isSafeName(std::string_view name);

    // root / name; empty when the name is not safe.
    std::filesystem::path path(std::string_view name) const;

    bool exists(std::string_view name) const;
    std::optional<std::vector<uint8_t>> readBytes(std::string_view name, std::string* error = nullptr) const;
    std::optional<std::string> readText(std::string_view name, std::string* error = nullptr) const;

    // Creates missing folders, then writes atomically.
    bool write(std::string_view name, std::span<const uint8_t> bytes, std::string* error = nullptr) const;
    bool writeText(std::string_view name, std::string_view text, std::string* error = nullptr) const;

    // A missing file is no error.
    bool remove(std::string_view name, std::string* error = nullptr) const;

    // Atomic whole-file write to a full path (folders must exist unless makeFolders).
    static bool writeAtomic(const std::filesystem::path& full, std::span<const uint8_t> bytes,
                            std::string* error = nullptr, bool makeFolders = true);
    static std::optional<std::vector<uint8_t>> readAll(const std::filesystem::path& full,
                                                       std::string* error = nullptr);

private:
    std::filesystem::path root_;
};

}  // namespace plat
