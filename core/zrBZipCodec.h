/*
 * Compresses and decompresses whole buffers with libbz2, lending the library memory that this
 * object owns. Each call binds a zeroed bz_stream to the codec, runs one stream to its end and
 * closes it, whereupon the library returns its work areas through _Free. Those blocks stay in
 * _Blocks marked unused, so a later call that asks for the same sizes gets them without a malloc.
 */
#pragma once

#include <bzlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// bzip2 with its work areas kept between batches, so a batch costs no fresh
// multi-megabyte allocation. One codec per thread.
class zrBZipCodec {
public:
    ~zrBZipCodec() {
        for (auto& b : _Blocks) std::free(b.p);
    }

    // Compressed length, or -1 with err.
    int Compress(const uint8_t* in, int n, uint8_t* out, int cap, std::string& err) {
        bz_stream s{};
        // This must come before the init call, which already allocates through these pointers.
        _Bind(s);
        // Level 9 selects blocks of 900,000 bytes, the largest; the zeros mean silent running and
        // the default work factor.
        int r = BZ2_bzCompressInit(&s, 9, 0, 0);
        if (r != BZ_OK) {
            err = "BZ2_bzCompressInit error " + std::to_string(r);
            return -1;
        }
        s.next_in = reinterpret_cast<char*>(const_cast<uint8_t*>(in));
        s.avail_in = unsigned(n);
        s.next_out = reinterpret_cast<char*>(out);
        s.avail_out = unsigned(cap);
        // BZ_FINISH_OK means output is still pending. The loop also stops when the buffer is full,
        // since further calls could make no progress.
        do r = BZ2_bzCompress(&s, BZ_FINISH);
        while (r == BZ_FINISH_OK && s.avail_out > 0);
        const int iOut = cap - int(s.avail_out);
        BZ2_bzCompressEnd(&s);
        if (r != BZ_STREAM_END) {
            err = r == BZ_FINISH_OK ? "BZip output over " + std::to_string(cap) + " bytes"
                                    : "BZ2_bzCompress error " + std::to_string(r);
            return -1;
        }
        return iOut;
    }

    enum Result { OK, OVER_CAP, FAILED };
    // Decompresses one stream; on FAILED, iOut holds what was produced before.
    Result Decompress(const uint8_t* in, int n, uint8_t* out, int cap, int& iOut, std::string& err) {
        bz_stream s{};
        _Bind(s);
        iOut = 0;
        int r = BZ2_bzDecompressInit(&s, 0, 0);
        if (r != BZ_OK) {
            err = "BZ2_bzDecompressInit error " + std::to_string(r);
            return FAILED;
        }
        s.next_in = reinterpret_cast<char*>(const_cast<uint8_t*>(in));
        s.avail_in = unsigned(n);
        s.next_out = reinterpret_cast<char*>(out);
        s.avail_out = unsigned(cap);
        Result res = OK;
        for (;;) {
            r = BZ2_bzDecompress(&s);
            // The end of the stream is tested first, so a call that finishes it counts as OK even
            // if it leaves no output room or no input.
            if (r == BZ_STREAM_END) break;
            if (r != BZ_OK) {
                err = "BZ2_bzDecompress error " + std::to_string(r);
                res = FAILED;
                break;
            }
            if (s.avail_out == 0) {
                err = "BZip batch over " + std::to_string(cap) + " bytes";
                res = OVER_CAP;
                break;
            }
            // The decoder wants more input and there is none. Without this exit it would keep
            // returning BZ_OK and the loop would never end.
            if (s.avail_in == 0) {
                err = "BZ2_bzDecompress error: stream ends early";
                res = FAILED;
                break;
            }
        }
        iOut = cap - int(s.avail_out);
        BZ2_bzDecompressEnd(&s);
        return res;
    }

private:
    struct Block {
        void* p;
        size_t n;
        bool used;
    };
    void _Bind(bz_stream& s) {
        s.bzalloc = &zrBZipCodec::_Alloc;
        s.bzfree = &zrBZipCodec::_Free;
        s.opaque = this;
    }
    static void* _Alloc(void* opaque, int items, int size) {
        auto* self = static_cast<zrBZipCodec*>(opaque);
        const size_t n = size_t(items) * size_t(size);
        // Only a free block of exactly the requested size is reused; a near fit leads to a new
        // allocation.
        for (auto& b : self->_Blocks)
            if (!b.used && b.n == n) {
                b.used = true;
                return b.p;
            }
        // malloc(0) may return null, which the library would take for lack of memory.
        void* p = std::malloc(n ? n : 1);
        if (p) self->_Blocks.push_back({p, n, true});
        return p;
    }
    // Only marks the block as free for reuse; the memory itself is released in the destructor.
    static void _Free(void* opaque, void* p) {
        auto* self = static_cast<zrBZipCodec*>(opaque);
        for (auto& b : self->_Blocks)
            if (b.p == p) b.used = false;
    }
    std::vector<Block> _Blocks;
};
