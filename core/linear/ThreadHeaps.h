#pragma once
// Under an address-space limit (ulimit -v), every thread that allocates
// would get a heap of its own, each reserving 64 MB of the limit, the more
// of them the higher the limit: address space no calculation could use, so
// that a model computed under a low limit was refused under a higher one.
// Under a limit all threads share the one heap, which takes address space
// only as it grows. Called once, early in main, before any thread starts.
namespace heap {

// True when the threads share the one heap from now on; false without a
// limit, or where the heap cannot be set so.
bool ShareUnderAddressLimit();

} // namespace heap
