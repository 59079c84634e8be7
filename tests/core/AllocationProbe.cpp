/*
 * Replaces the global operator new and delete so that, while a probe is alive, each request's size
 * raises one shared maximum; constructing a probe resets it and destroying one stops recording.
 */
#include "AllocationProbe.h"

#include <cstdlib>
#include <new>

namespace {
bool gActive = false;
std::size_t gLargest = 0;
} // namespace

AllocationProbe::AllocationProbe()
{
    gLargest = 0;
    gActive = true;
}

AllocationProbe::~AllocationProbe() { gActive = false; }

std::size_t AllocationProbe::Largest() const { return gLargest; }

void* operator new(std::size_t n)
{
    if (gActive && n > gLargest)
        gLargest = n;
    // A request of zero bytes asks malloc for one byte, so a non-null pointer still comes back.
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
