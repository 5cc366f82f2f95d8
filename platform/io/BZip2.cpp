/*
 * Packs and unpacks whole bzip2 streams in memory through libbz2. Both directions loop the same
 * way: hand the library a window of input and output, see from the remaining counts how far it
 * got, and repeat until it reports the end of the stream. Compression draws its working memory
 * from the object's Pool, so calls on one object must not overlap. Decompression is static, uses
 * the library's default allocator and grows its buffer up to the caller's cap.
 */
#include "platform/io/BZip2.h"

#include <bzlib.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace plat {

// The compressor's allocations, kept after BZ2_bzCompressEnd for the next call.
struct BZip2::Pool {
    struct Block {
        void* ptr;
        size_t size;
        bool used;
    };
    std::vector<Block> blocks;

    // Hands out a free block of exactly the wanted size, or mallocs a new one. Each compress call
    // uses the same settings, so later calls ask for the same sizes and find them here.
    static void* alloc(void* opaque, int items, int size) {
        auto* pool = static_cast<Pool*>(opaque);
        size_t want = static_cast<size_t>(items) * static_cast<size_t>(size);
        for (Block& b : pool->blocks) {
            if (!b.used && b.size == want) {
                b.used = true;
                return b.ptr;
            }
        }
        void* p = std::malloc(want ? want : 1);
        if (p) pool->blocks.push_back({p, want, true});
        return p;
    }
    // Only marks the block free; the memory goes back to the heap when the Pool is destroyed.
    static void release(void* opaque, void* ptr) {
        auto* pool = static_cast<Pool*>(opaque);
        for (Block& b : pool->blocks)
            if (b.ptr == ptr) b.used = false;
    }
    ~Pool() {
        for (Block& b : blocks) std::free(b.ptr);
    }
};

namespace {

const char* bzText(int rc) {
    switch (rc) {
        case BZ_SEQUENCE_ERROR:
            return "sequence error";
        case BZ_PARAM_ERROR:
            return "parameter error";
        case BZ_MEM_ERROR:
            return "out of memory";
        case BZ_DATA_ERROR:
            return "data error";
        case BZ_DATA_ERROR_MAGIC:
            return "not a bzip2 stream";
        case BZ_IO_ERROR:
            return "i/o error";
        case BZ_UNEXPECTED_EOF:
            return "unexpected end of stream";
        case BZ_OUTBUFF_FULL:
            return "output buffer full";
        case BZ_CONFIG_ERROR:
            return "library configuration error";
        default:
            return "unknown error";
    }
}

// bz_stream counts in unsigned int, so larger buffers are passed in pieces; with a 32-bit unsigned
// a piece is at most 2147483647 bytes.
constexpr size_t kChunkMax = std::numeric_limits<unsigned>::max() / 2;

}  // namespace

BZip2::BZip2() : pool_(std::make_unique<Pool>()) {}
BZip2::~BZip2() = default;

size_t BZip2::pooledBlocks() const {
    return pool_->blocks.size();
}

// The input must not be a view of out, which is cleared and resized before the input is read.
bool BZip2::compress(std::span<const uint8_t> in, std::vector<uint8_t>& out, std::string* error) {
    out.clear();
    bz_stream s{};
    s.bzalloc = &Pool::alloc;
    s.bzfree = &Pool::release;
    s.opaque = pool_.get();
    int rc = BZ2_bzCompressInit(&s, 9, 0, 0);
    if (rc != BZ_OK) {
        if (error) *error = std::string("bzip2 compress init: ") + bzText(rc);
        return false;
    }
    // Worst case per the library: input + 1% + 600 bytes.
    out.resize(in.size() + in.size() / 100 + 601);
    size_t inDone = 0;
    size_t outDone = 0;
    for (;;) {
        size_t inLeft = in.size() - inDone;
        unsigned inNow = static_cast<unsigned>(std::min(inLeft, kChunkMax));
        s.next_in = const_cast<char*>(reinterpret_cast<const char*>(in.data() + inDone));
        s.avail_in = inNow;
        // Empty input starts with 601 bytes and grows to 1202 here. Resizing can move the buffer,
        // so next_out is set afterwards.
        if (out.size() - outDone < 4096) out.resize(out.size() * 2);
        s.next_out = reinterpret_cast<char*>(out.data() + outDone);
        s.avail_out = static_cast<unsigned>(std::min(out.size() - outDone, kChunkMax));
        unsigned outBefore = s.avail_out;
        // Once the remaining input fits in one window, BZ_FINISH is used and stays in use until
        // BZ_STREAM_END, as the library requires.
        bool last = inNow == inLeft;
        rc = BZ2_bzCompress(&s, last ? BZ_FINISH : BZ_RUN);
        inDone += inNow - s.avail_in;
        outDone += outBefore - s.avail_out;
        if (rc == BZ_STREAM_END) break;
        if (rc != BZ_RUN_OK && rc != BZ_FINISH_OK) {
            BZ2_bzCompressEnd(&s);
            out.clear();
            if (error) *error = std::string("bzip2 compress: ") + bzText(rc);
            return false;
        }
    }
    BZ2_bzCompressEnd(&s);
    out.resize(outDone);
    return true;
}

// An empty result means failure, since even empty input packs to a non-empty stream.
std::vector<uint8_t> BZip2::compress(std::span<const uint8_t> in) {
    std::vector<uint8_t> out;
    compress(in, out, nullptr);
    return out;
}

BZip2Result BZip2::decompress(std::span<const uint8_t> in, size_t cap) {
    BZip2Result r;
    bz_stream s{};
    int rc = BZ2_bzDecompressInit(&s, 0, 0);
    if (rc != BZ_OK) {
        r.error = std::string("bzip2 decompress init: ") + bzText(rc);
        return r;
    }
    size_t inDone = 0;
    size_t outDone = 0;
    // Grow as needed, never past the cap.
    r.bytes.resize(std::min(cap, std::max<size_t>(4096, in.size() * 4)));
    for (;;) {
        if (outDone == r.bytes.size()) {
            if (r.bytes.size() >= cap) {
                // Full: the stream must end right here, or it is over the cap.
                uint8_t probe = 0;
                // Offers one spare byte outside the result. Output of exactly cap bytes passes if
                // the stream ends with that byte unused; a cap of 0 comes straight here.
                s.next_in = const_cast<char*>(reinterpret_cast<const char*>(in.data() + inDone));
                s.avail_in = static_cast<unsigned>(std::min(in.size() - inDone, kChunkMax));
                s.next_out = reinterpret_cast<char*>(&probe);
                s.avail_out = 1;
                rc = BZ2_bzDecompress(&s);
                if (rc == BZ_STREAM_END && s.avail_out == 1) break;
                r.error = "bzip2 output exceeds the limit of " + std::to_string(cap) + " bytes";
                break;
            }
            // A 100-byte input starts with 4096 bytes, then gets 8192, 16384 and so on, cut off at
            // cap.
            r.bytes.resize(std::min(cap, r.bytes.size() * 2));
        }
        size_t inLeft = in.size() - inDone;
        unsigned inNow = static_cast<unsigned>(std::min(inLeft, kChunkMax));
        s.next_in = const_cast<char*>(reinterpret_cast<const char*>(in.data() + inDone));
        s.avail_in = inNow;
        s.next_out = reinterpret_cast<char*>(r.bytes.data() + outDone);
        s.avail_out = static_cast<unsigned>(std::min(r.bytes.size() - outDone, kChunkMax));
        unsigned outBefore = s.avail_out;
        rc = BZ2_bzDecompress(&s);
        inDone += inNow - s.avail_in;
        outDone += outBefore - s.avail_out;
        if (rc == BZ_STREAM_END) break;
        if (rc != BZ_OK) {
            r.error = std::string("bzip2 decompress: ") + bzText(rc);
            break;
        }
        // Spare output room means the library stopped for lack of input, and there is none left.
        // With the output full it may still hold data, so the loop goes on.
        if (inDone == in.size() && s.avail_out > 0) {
            r.error = "bzip2 stream truncated";
            break;
        }
    }
    BZ2_bzDecompressEnd(&s);
    r.bytes.resize(outDone);
    return r;
}

}  // namespace plat
