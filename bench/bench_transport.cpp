// Transport speed: split and dispatch of a full read buffer, the 8002 unpack
// path against a bare bzip2 decompress, and the 8001 flush against a bare
// bzip2 compress. Heap allocations are counted and reported per item.
// Replacing the global allocator trips false alarms of the compiler.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#pragma GCC diagnostic ignored "-Wrestrict"

#include <benchmark/benchmark.h>
#include <bzlib.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "core/zrSocketManager.h"
#include "core/zrTCPHead.h"

namespace {
// Raised by both replaced forms of new, on whatever thread they run. Relaxed order is enough
// because the value is just a count; the benchmarks read it before and after the measured calls
// and use the difference.
std::atomic<long> g_allocs{0};
}

void* operator new(size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would pass for an exhausted heap, so a request for zero
    // bytes asks for one.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    // Memory from the replaced new comes from malloc, so the replaced deletes must hand it to
    // free.
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void* operator new[](size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}

namespace {

using Bytes = std::vector<uint8_t>;

// Appends a 16-byte header and then the payload. The header is written as given, so the caller
// must already have put the payload's size into it.
void put(Bytes& b, const zrTCPHead& h, const std::string& payload = {}) {
    uint8_t raw[16];
    h.Write(raw);
    b.insert(b.end(), raw, raw + 16);
    b.insert(b.end(), payload.begin(), payload.end());
}

// The object manager's dispatch: the managers in list order until one takes it.
class Manager : public zrIManager {
public:
    explicit Manager(uint16_t type) : _type(type) {}
    bool On_RecvMsg(uint16_t usType, int32_t, uint16_t, const std::string* s) override {
        // Refusing a foreign type is what makes ManagerList go on to its next entry.
        if (usType != _type) return false;
        benchmark::DoNotOptimize(s);
        return true;
    }

private:
    uint16_t _type;
};

class ManagerList : public zrIManager {
public:
    ManagerList() {
        // Entry 40 alone takes type 59, so such a message meets 40 refusals before it is taken.
        // The types of batch_content, 100 to 149, match no entry and walk through all 48.
        for (int i = 0; i < 48; ++i)
            _list.push_back(std::make_unique<Manager>(uint16_t(i == 40 ? 59 : 60000 + i)));
    }
    bool On_RecvMsg(uint16_t t, int32_t d, uint16_t u, const std::string* s) override {
        // Counts messages offered, taken or not.
        ++iCount;
        for (auto& m : _list)
            if (m->On_RecvMsg(t, d, u, s)) return true;
        return false;
    }
    long iCount = 0;

private:
    std::vector<std::unique_ptr<Manager>> _list;
};

Bytes bz2_compress(const Bytes& in) {
    // bzip2 can enlarge data it cannot pack; the spare 1% plus 700 bytes covers its documented
    // worst case of 1% plus 600.
    Bytes out(in.size() + in.size() / 100 + 700);
    // Goes in as the room available and comes back as the length written, to which the buffer is
    // then cut.
    unsigned n = unsigned(out.size());
    BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(out.data()), &n,
                             const_cast<char*>(reinterpret_cast<const char*>(in.data())), unsigned(in.size()),
                             9, 0, 0);
    out.resize(n);
    return out;
}

// Server replies as a batch carries them: JSON texts of varied content.
Bytes batch_content(size_t target) {
    Bytes b;
    // The size is tested before a message is added, so the result may pass target by part of one
    // message, which is under 100 bytes with its header.
    for (int i = 0; b.size() < target; ++i) {
        // The values depend on i alone, so each run packs the same bytes. For i = 2 the text holds
        // id 15838, name horse2, speed 2 and list [62,34].
        std::string t = "{\"id\":" + std::to_string(i * 7919 % 100003) + ",\"name\":\"horse" +
                        std::to_string(i) + "\",\"speed\":" + std::to_string(i % 97) + ",\"list\":[" +
                        std::to_string(i * 31 % 1000) + "," + std::to_string(i * 17 % 733) + "]}";
        put(b, zrTCPHead(uint16_t(100 + i % 50), i, 0, 0, uint16_t(t.size())), t);
    }
    return b;
}

void BM_SplitDispatch(benchmark::State& state) {
    zrSocketManager s;
    ManagerList list;
    s.Set_Target(&list);
    Bytes buf;
    while (buf.size() + 16 <= size_t(zrDoubleBuf::MAX_FILL)) put(buf, zrTCPHead(59, 1, 2));
    // The messages are bare headers of 16 bytes, so the division is exact.
    const long msgs = long(buf.size() / 16);
    long allocs = 0;
    for (auto _ : state) {
        s.Get_ReadBuf().Copy(buf.data(), int(buf.size()));
        // Read after the refill, so allocations of the copy stay out of the count, though its time
        // is measured.
        const long before = g_allocs.load();
        s.Receive();
        allocs += g_allocs.load() - before;
    }
    state.SetItemsProcessed(state.iterations() * msgs);
    state.counters["allocs_per_msg"] = double(allocs) / double(state.iterations() * msgs);
    state.counters["msgs_per_buffer"] = double(msgs);
}
BENCHMARK(BM_SplitDispatch);

struct BatchFixture {
    // Members are initialised in the order declared: z packs content, and the constructor body
    // then wraps z, so this order must stay.
    Bytes content = batch_content(60000);
    Bytes z = bz2_compress(content);
    Bytes msg;
    BatchFixture() {
        put(msg, zrTCPHead(8002, 0, 0, 0, uint16_t(z.size())), std::string(z.begin(), z.end()));
    }
};

void BM_Batch8002Path(benchmark::State& state) {
    // The library may call this function several times to settle the iteration count; static keeps
    // the packing to a single run.
    static BatchFixture f;
    zrSocketManager s;
    ManagerList list;
    s.Set_Target(&list);
    for (auto _ : state) {
        s.Get_ReadBuf().Copy(f.msg.data(), int(f.msg.size()));
        s.Receive();
    }
    // Counted in unpacked bytes, as in the bare run below, so the two rates can be compared.
    state.SetBytesProcessed(state.iterations() * long(f.content.size()));
    state.counters["compressed"] = double(f.z.size());
}
BENCHMARK(BM_Batch8002Path)->Unit(benchmark::kMicrosecond);

void BM_Batch8002BareDecompress(benchmark::State& state) {
    static BatchFixture f;
    Bytes out(zrSocketManager::MAX_BZIP);
    for (auto _ : state) {
        // The call overwrites n with the output length, so the capacity must be set again on every
        // pass.
        unsigned n = unsigned(out.size());
        BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(out.data()), &n,
                                   reinterpret_cast<char*>(f.z.data()), unsigned(f.z.size()), 0, 0);
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(state.iterations() * long(f.content.size()));
}
BENCHMARK(BM_Batch8002BareDecompress)->Unit(benchmark::kMicrosecond);

// Pending output of one write-thread step: a full side of requests.
Bytes pending() {
    // The 400 bytes held back leave room for the message with which batch_content passes its
    // target, so the copy fits one side.
    return batch_content(size_t(zrDoubleBuf::MAX_FILL) - 400);
}

void BM_Flush8001Path(benchmark::State& state) {
    const Bytes p = pending();
    zrSocketManager s;
    long allocs = 0;
    for (auto _ : state) {
        s.Get_WriteBuf().Copy(p.data(), int(p.size()));
        // Counting starts once the pending bytes are in place and covers both the buffer swap and
        // the packing.
        const long before = g_allocs.load();
        s.Get_WriteBuf().Copy_Buf();
        int n = 0;
        // The result is handed to DoNotOptimize so that the packing cannot be dropped as unused
        // work.
        benchmark::DoNotOptimize(s._Pack_Drain(n));
        allocs += g_allocs.load() - before;
    }
    state.SetBytesProcessed(state.iterations() * long(p.size()));
    state.counters["allocs_per_batch"] = double(allocs) / double(state.iterations());
}
BENCHMARK(BM_Flush8001Path)->Unit(benchmark::kMicrosecond);

void BM_Flush8001BareCompress(benchmark::State& state) {
    const Bytes p = pending();
    Bytes out(70000);
    for (auto _ : state) {
        // Reset on each pass because the library replaces the capacity with the packed length.
        unsigned n = unsigned(out.size());
        BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(out.data()), &n,
                                 const_cast<char*>(reinterpret_cast<const char*>(p.data())),
                                 unsigned(p.size()), 9, 0, 0);
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(state.iterations() * long(p.size()));
}
BENCHMARK(BM_Flush8001BareCompress)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
