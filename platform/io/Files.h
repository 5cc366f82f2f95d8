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
    // One AtomicFile opened, appended to once and committed.
    static bool writeAtomic(const std::filesystem::path& full, std::span<const uint8_t> bytes,
                            std::string* error = nullptr, bool makeFolders = true);
    static std::optional<std::vector<uint8_t>> readAll(const std::filesystem::path& full,
                                                       std::string* error = nullptr);

private:
    std::filesystem::path root_;
};

// A whole file written in pieces: the bytes go to a temporary sibling of the target,
// which commit() flushes and renames over it. Until then the target is untouched;
// an uncommitted file (a failed append, or destruction) leaves no temporary behind.
class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile() { discard(); }
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary (and missing folders when makeFolders).
    bool open(const std::filesystem::path& full, std::string* error = nullptr, bool makeFolders = true);
    bool append(std::span<const uint8_t> bytes, std::string* error = nullptr);
    bool commit(std::string* error = nullptr);
    // Removes the temporary; the target stays as it was.
    void discard();
    uint64_t size() const { return size_; }

private:
    std::filesystem::path target_, tmp_;
    int fd_ = -1;
    uint64_t size_ = 0;
};

}  // namespace plat
