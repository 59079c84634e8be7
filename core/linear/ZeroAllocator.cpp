#include "core/linear/ZeroAllocator.h"

#include "core/linear/Workers.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

namespace zeroed {

namespace {

#ifdef MADV_POPULATE_WRITE
constexpr int kPopulateWrite = MADV_POPULATE_WRITE;
#else
constexpr int kPopulateWrite = 23;  // Linux 5.14; older kernels refuse it
#endif

constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;

std::size_t PageRound(std::size_t bytes)
{
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

// A mapping spans whole huge pages: a block written whole is huge pages
// from its first byte (mapped on a 2 MB boundary) to its last.
std::size_t MapLength(std::size_t bytes)
{
    return (bytes + kHuge - 1) / kHuge * kHuge;
}

// The kernel places only some lengths on a huge page's boundary: map 2 MB
// more and give back what lies before and after the boundary.
void* MapOnHugeBoundary(std::size_t length)
{
    void* raw = mmap(nullptr, length + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return raw;
    const auto start = reinterpret_cast<std::uintptr_t>(raw), at = (start + kHuge - 1) / kHuge * kHuge;
    if (at > start)
        munmap(raw, at - start);
    munmap(reinterpret_cast<void*>(at + length), start + kHuge - at);
    return reinterpret_cast<void*>(at);
}

// Committing a page is the kernel zeroing it: a large block is committed
// by the solver's threads, each over huge pages of its own (its share's
// bounds moved up to the next 2 MB of the address space): the whole
// calculation of the 24k models takes 1.04 to 1.37 times as long without it.
bool PopulateSpread(char* p, std::size_t length)
{
    const int threads = workers::SolverThreads();
    if (threads <= 1 || length < 16 * kHuge)
        return madvise(p, length, kPopulateWrite) == 0;
    const int pieces = std::min(threads, workers::Team::kMostPieces);
    const auto start = reinterpret_cast<std::uintptr_t>(p), end = start + length;
    const auto bound = [&](int k) {
        return k == pieces ? end : std::min(end, (start + length / pieces * k + kHuge - 1) / kHuge * kHuge);
    };
    std::atomic<bool> failed{false};
    workers::Team::Shared().Run(threads, pieces, [&](int k) {
        const std::uintptr_t from = k == 0 ? start : bound(k), to = bound(k + 1);
        if (to > from && madvise(p + (from - start), to - from, kPopulateWrite) != 0)
            failed.store(true);
    });
    return !failed.load();
}

} // namespace

void* Take(std::size_t bytes, bool populate)
{
    if (bytes < kMapBytes) {
        void* p = ::operator new(bytes ? bytes : 1);
        std::memset(p, 0, bytes);
        return p;
    }
    if (bytes > std::numeric_limits<std::size_t>::max() / 2)
        throw std::bad_alloc();
    const std::size_t length = MapLength(bytes);
    void* p = populate ? MapOnHugeBoundary(length)
                       : mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    if (!populate) {
        madvise(p, length, MADV_NOHUGEPAGE);
        return p;
    }
    // Written whole: huge pages cost at most the rest of the last one and
    // spare faults and TLB misses. Each page is faulted in once, for writing.
    // Committed at once on huge pages, a whole calculation runs 2.4 to 6
    // times faster than faulting its 4 kB pages in as it goes.
    madvise(p, length, MADV_HUGEPAGE);
    if (!PopulateSpread(static_cast<char*>(p), length)) {
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        for (std::size_t k = 0; k < length; k += page)
            static_cast<volatile char*>(p)[k] = 0;
    }
    return p;
}

std::size_t Committed(std::size_t bytes)
{
    if (bytes < kMapBytes || bytes > std::numeric_limits<std::size_t>::max() / 2)
        return bytes;
    return MapLength(bytes);
}

void Give(void* p, std::size_t bytes) noexcept
{
    if (p == nullptr)
        return;
    if (bytes < kMapBytes)
        ::operator delete(p);
    else
        munmap(p, MapLength(bytes));
}

void Clear(void* p, std::size_t bytes) noexcept
{
    if (p == nullptr)
        return;
    if (bytes < kMapBytes)
        std::memset(p, 0, bytes);
    else
        madvise(p, PageRound(bytes), MADV_DONTNEED);  // private anonymous pages read zero again
}

} // namespace zeroed
