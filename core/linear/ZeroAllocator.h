#pragma once
// Storage that comes zeroed. A large block is an anonymous mapping of the
// operating system: a page is committed only when first written, so the part
// of a big system that the assembly and the elimination never reach costs
// neither memory nor time. Huge pages are refused for it, since one write
// would commit 2 MB around it. Small blocks come from the heap, zeroed.
//
// Because every block is zero when handed out, a default-constructed element
// is left as it is: std::vector<double, ZeroAllocator<double>>(n) writes
// nothing. Growing such a vector within its capacity (resize after erase)
// would therefore show old values: only size it anew.
#include <cstddef>
#include <new>
#include <utility>

namespace zeroed {

constexpr std::size_t kMapBytes = std::size_t(1) << 20;  // from this size on, a mapping

// populate: the whole block will be written, so a mapping is committed at
// once rather than page by page at first touch (a large one by the solver's
// threads: committing is the kernel zeroing each page).
void* Take(std::size_t bytes, bool populate = false);
// The machine's memory a block of that size holds once written whole.
std::size_t Committed(std::size_t bytes);
void Give(void* p, std::size_t bytes) noexcept;
// A block of this size handed out before reads zero again and is no longer
// committed (a mapping), or is written with zeros (heap).
void Clear(void* p, std::size_t bytes) noexcept;

} // namespace zeroed

template <class T>
struct ZeroAllocator {
    using value_type = T;

    ZeroAllocator() = default;
    template <class U>
    ZeroAllocator(const ZeroAllocator<U>&) noexcept {}

    T* allocate(std::size_t n)
    {
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_alloc();
        return static_cast<T*>(zeroed::Take(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { zeroed::Give(p, n * sizeof(T)); }

    template <class U>
    void construct(U*) noexcept
    {
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    template <class U>
    bool operator==(const ZeroAllocator<U>&) const noexcept
    {
        return true;
    }
};
