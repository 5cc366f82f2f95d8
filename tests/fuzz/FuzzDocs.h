// A fresh documents folder per fuzz input, with a file manager on it.
#pragma once

#include <filesystem>
#include <string>

#include "core/zrFileManager.h"
#include "tests/fuzz/FuzzKit.h"

namespace fuzz {

struct Docs {
    explicit Docs(const std::string& name)
        : root(Fresh(name)), files(zrFileManager::Platform::ANDROID, Make(root)) {}
    static std::string Make(const std::filesystem::path& r) {
        std::filesystem::create_directories(r / "app" / "files");
        return (r / "app" / "files").string();
    }
    // Stores a documents file.
    void Put(const std::string& name, const uint8_t* data, size_t size) const {
        Write(files.Get_DocumentPath(name), data, size);
    }
    std::filesystem::path root;
    zrFileManager files;
};

}  // namespace fuzz
