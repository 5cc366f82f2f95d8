// bzip2 streams. A BZip2 object compresses at block size 9 and keeps the compressor's
// working memory (about 7.6 MB) between calls; use one object per thread.
// Decompression takes an output cap: a stream that would unpack past it, a damaged stream
// and a truncated stream all end with an error text and whatever was produced so far.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace plat {

struct BZip2Result {
    std::vector<uint8_t> bytes;  // produced output, also on error
    std::string error;           // empty on success
    bool ok() const { return error.empty(); }
};

class BZip2 {
public:
    BZip2();
    ~BZip2();
    BZip2(const BZip2&) = delete;
    BZip2& operator=(const BZip2&) = delete;

    // One whole stream (block size 9). On failure, out is cleared and the error is set.
    bool compress(std::span<const uint8_t> in, std::vector<uint8_t>& out, std::string* error = nullptr);
    std::vector<uint8_t> compress(std::span<const uint8_t> in);

    // Unpacks one stream into at most `cap` bytes. Bytes after the end of the stream are ignored.
    static BZip2Result decompress(std::span<const uint8_t> in, size_t cap);

    // Number of heap blocks held for reuse (for tests of the reuse).
    size_t pooledBlocks() const;

private:
    struct Pool;
    std::unique_ptr<Pool> pool_;
};

}  // namespace plat
