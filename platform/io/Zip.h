// Zip archive extraction (libzip) into a folder. Entries with an absolute name, a ".."
// part, a backslash or a drive letter are refused, as are symbolic links; the total
// unpacked size is capped. Each entry is streamed in chunks to a temporary file beside
// its target, counted as it comes (the cap stops the stream), then renamed into place.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace plat {

struct ZipResult {
    bool ok = false;
    std::string error;                 // first failure; empty when ok
    std::vector<std::string> written;  // entry names written, in archive order
    std::vector<std::string> skipped;  // unsafe entry names left out
    uint64_t bytes = 0;                // unpacked bytes written
};

struct ZipOptions {
    uint64_t maxTotalBytes = 512ull << 20;
    // Unsafe entries: skip them (and report them) or fail the whole extraction.
    bool failOnUnsafe = false;
};

ZipResult extractZip(const std::filesystem::path& archive, const std::filesystem::path& outFolder,
                     const ZipOptions& options = {});

// Entry names of an archive; empty on failure (error set).
std::vector<std::string> listZip(const std::filesystem::path& archive, std::string* error = nullptr);

}  // namespace plat
