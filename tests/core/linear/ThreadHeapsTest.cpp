#include "core/linear/ThreadHeaps.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/resource.h>

#include <cstdlib>

namespace {

constexpr int kThreads = 4;

pthread_barrier_t gAllAllocated, gBlockTried;

// Each thread's allocation, kept where the compiler cannot take it away.
void* volatile gAllocated[kThreads];

void* AllocateAndWait(void* slot)
{
    gAllocated[*static_cast<int*>(slot)] = std::malloc(100);
    pthread_barrier_wait(&gAllAllocated);
    pthread_barrier_wait(&gBlockTried);
    std::free(gAllocated[*static_cast<int*>(slot)]);
    return nullptr;
}

// Under a limit of 200 MB beyond what is mapped, with four threads that
// have allocated alive: 0 when a block of 128 MB can still be had.
int BlockBesideThreads()
{
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = childprocess::MappedBytes() + (rlim_t(200) << 20);
    if (setrlimit(RLIMIT_AS, &limit) != 0 || !heap::ShareUnderAddressLimit())
        return 2;
    pthread_barrier_init(&gAllAllocated, nullptr, kThreads + 1);
    pthread_barrier_init(&gBlockTried, nullptr, kThreads + 1);
    pthread_attr_t small;
    pthread_attr_init(&small);
    pthread_attr_setstacksize(&small, 256 << 10);
    pthread_t threads[kThreads];
    int slots[kThreads];
    for (int i = 0; i < kThreads; ++i) {
        slots[i] = i;
        if (pthread_create(&threads[i], &small, AllocateAndWait, &slots[i]) != 0)
            return 3;
    }
    pthread_barrier_wait(&gAllAllocated);
    void* block = std::malloc(std::size_t(128) << 20);
    pthread_barrier_wait(&gBlockTried);
    for (pthread_t& t : threads)
        pthread_join(t, nullptr);
    std::free(block);
    return block != nullptr ? 0 : 1;
}

} // namespace

// Threads that allocate under an address-space limit leave it to the
// calculation: they take no heap of their own, which would reserve 64 MB of
// the limit each. Run in a process started afresh (a forked one would
// reuse the heaps of the test program's threads, and the heaps a process
// may make are fixed at its first thread's first allocation).
TEST(ThreadHeaps, ThreadsLeaveAnAddressLimitToTheCalculation)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' allocator is not the C library's, and they cannot run under an address-space limit";
#endif
#if !defined(__GLIBC__)
    GTEST_SKIP() << "only the C library of GNU gives every thread a heap of its own";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // GoogleTest waits for the process it starts, and aborts where that
    // wait finds no child, as with SIGCHLD ignored.
    const childprocess::ScopedChildSignal reapedHere(SIG_DFL);
    EXPECT_EXIT(std::exit(BlockBesideThreads()), testing::ExitedWithCode(0), "");
}
