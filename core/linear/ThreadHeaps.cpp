/*
 * Caps glibc's malloc at one arena when the process has a finite address-space limit, and reports
 * whether the cap took effect; on other platforms it does nothing.
 */
#include "core/linear/ThreadHeaps.h"

#include <cstdlib>  // defines __GLIBC__ under glibc

#include <sys/resource.h>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#endif

namespace heap {

bool ShareUnderAddressLimit()
{
    rlimit limit{};
    // A failed query is treated like no limit, so the heap setting stays untouched.
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return false;
#if defined(__linux__) && defined(__GLIBC__)
    return mallopt(M_ARENA_MAX, 1) != 0;
#else
    return false;
#endif
}

} // namespace heap
