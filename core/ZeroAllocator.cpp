#include "core/ZeroAllocator.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace zeroed {

namespace {

std::size_t PageRound(std::size_t bytes)
{
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

} // namespace

void* Take(std::size_t bytes)
{
    if (bytes < kMapBytes) {
        void* p = ::operator new(bytes ? bytes : 1);
        std::memset(p, 0, bytes);
        return p;
    }
    void* p = mmap(nullptr, PageRound(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    madvise(p, PageRound(bytes), MADV_NOHUGEPAGE);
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
