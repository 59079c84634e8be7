#include "GridModels.h"
#include "core/linear/Workers.h"
#include "support/RecordingUi.h"
#include "support/ScopedThreading.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The stack of the calling thread: its lowest address and its size.
std::pair<std::uintptr_t, std::size_t> OwnStack()
{
    pthread_attr_t attr;
    void* low = nullptr;
    std::size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
        pthread_attr_getstack(&attr, &low, &size);
        pthread_attr_destroy(&attr);
    }
    return {reinterpret_cast<std::uintptr_t>(low), size};
}

// The bytes of a stack a thread has touched: its pages the kernel made
// resident (a stack is never swapped out here, and never given back).
std::size_t Touched(std::pair<std::uintptr_t, std::size_t> stack)
{
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident((stack.second + page - 1) / page);
    if (mincore(reinterpret_cast<void*>(stack.first), stack.second, resident.data()) != 0)
        return stack.second;
    std::size_t pages = 0;
    for (const unsigned char r : resident)
        pages += r & 1;
    return pages * page;
}

} // namespace

// A worker's stack holds what its pieces need with room to spare: the
// calculation of a model of every kind, spread over the shared team in
// every batch (the element matrices, the solver's kernels in the widest
// vectors this machine has), touches less than half of it.
TEST(WorkerStack, PiecesTouchLessThanHalfOfIt)
{
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "ThreadSanitizer sizes the workers' stacks itself, and its instrumented frames are larger";
#endif
    constexpr int kThreads = 4;
    RecordingUi ui;
    {
        ScopedThreading threads({kThreads, 0});
        using namespace gridmodels;
        for (const Model& d : {PlaneGrid(TypeCode::PlaneStress, 24, 16, 1), PlateGrid(16, 16, 1),
                               TrussGrid(TypeCode::Truss3D, 16, 16, 1), FrameGrid(TypeCode::Frame2D, 24, 16, 1),
                               FrameGrid(TypeCode::Frame3D, 16, 16, 1)}) {
            ElemFinRef m = Made(d);
            m->CalculSysteme();
            ASSERT_TRUE(m->bCalcul) << d.type;
        }
    }
    // Each piece tells the stack of the thread it runs on; each takes a
    // while, so that every worker takes some.
    const auto caller = OwnStack();
    std::mutex lock;
    std::set<std::pair<std::uintptr_t, std::size_t>> stacks;
    workers::Team::Shared().Run(kThreads, workers::Team::kMostPieces, [&](int) {
        const auto mine = OwnStack();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const std::lock_guard<std::mutex> hold(lock);
        if (mine != caller)
            stacks.insert(mine);
    });
    ASSERT_EQ(stacks.size(), static_cast<std::size_t>(kThreads - 1));
    for (const auto& stack : stacks) {
        EXPECT_EQ(stack.second, workers::Team::kStackBytes);
        const std::size_t touched = Touched(stack);
        std::printf("a worker touched %zu KiB of its %zu KiB stack\n", touched >> 10, stack.second >> 10);
        EXPECT_LT(touched, workers::Team::kStackBytes / 2);
    }
}
