#include "core/linear/HugeHeap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>  // defines __GLIBC__ under glibc

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace heap {

#if defined(__linux__) && defined(__GLIBC__)

namespace {

constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;
constexpr int kMapFrom = 32 << 20;  // a block below this comes from the heap, not a mapping of its own
constexpr int kReserve = 16 << 20;  // the heap grows by this much more than asked, and keeps it
constexpr int kKeep = 64 << 20;     // free memory at the heap's top given back only beyond this
constexpr std::size_t kFirst = std::size_t(16) << 20;
static_assert(kKeep > kFirst + kReserve, "the first growth stays whole");

} // namespace

bool BackWithHugePages()
{
    if (mallopt(M_MMAP_THRESHOLD, kMapFrom) == 0 || mallopt(M_TOP_PAD, kReserve) == 0 ||
        mallopt(M_TRIM_THRESHOLD, kKeep) == 0)
        return false;
    // A block from the heap has it grow now by the block and the reserve;
    // freed, all of it stays as the heap's top, advised to huge pages.
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    void* block = std::malloc(kFirst);
    if (block == nullptr)
        return false;
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t from = (at + kHuge - 1) / kHuge * kHuge, to = after / kHuge * kHuge;
    // Not grown in place (a mapping of its own, the break could not move):
    // left as it is.
    const bool grown = after > before && at + kFirst <= after && to > from;
    const bool advised = grown && madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) == 0;
    std::free(block);
    return advised;
}

#else

bool BackWithHugePages()
{
    return false;
}

#endif

} // namespace heap
