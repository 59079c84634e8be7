#include "core/ZeroAllocator.h"

#include "core/Workers.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

namespace zeroed {

namespace {

#ifdef MADV_POPULATE_WRITE
constexpr int kPopulateWrite = MADV_POPULATE_WRITE;
#else
constexpr int kPopulateWrite = 23;  // Linux 5.14; older kernels refuse it
#endif

std::size_t PageRound(std::size_t bytes)
{
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

// Committing a page is the kernel zeroing it: a large block is committed
// by the solver's threads, each over huge pages of its own (its share's
// bounds moved up to the next 2 MB of the address space).
bool PopulateSpread(char* p, std::size_t length)
{
    constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;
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
    const std::size_t length = PageRound(bytes);
    void* p = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    if (!populate) {
        madvise(p, length, MADV_NOHUGEPAGE);
        return p;
    }
    // Written whole: huge pages cost nothing more and spare faults and TLB
    // misses. Each page is faulted in once, for writing.
    madvise(p, length, MADV_HUGEPAGE);
    if (!PopulateSpread(static_cast<char*>(p), length)) {
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        for (std::size_t k = 0; k < length; k += page)
            static_cast<volatile char*>(p)[k] = 0;
    }
    return p;
}

void Give(void* p, std::size_t bytes) noexcept
{
    if (p == nullptr)
        return;
    if (bytes < kMapBytes)
        ::operator delete(p);
    else
        munmap(p, PageRound(bytes));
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
