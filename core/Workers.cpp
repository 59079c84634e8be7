#include "core/Workers.h"

#include <chrono>
#include <exception>

namespace workers {

namespace {

// How long an idle worker spins before it sleeps: longer than the gap
// between two runs of one solve, far shorter than anything a person sees.
constexpr auto kSpin = std::chrono::microseconds(200);

inline void Pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

} // namespace

Threading& SolverThreading()
{
    static Threading setting;
    return setting;
}

int SolverThreads()
{
    const int asked = SolverThreading().threads;
    if (asked > 0)
        return asked;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(cores) : 1;
}

Team& Team::Shared()
{
    static Team team;
    return team;
}

Team::~Team()
{
    stop_.store(true, std::memory_order_release);
    Wake();
    for (std::thread& t : threads_)
        t.join();
}

void Team::Grow(int workers)
{
    while (static_cast<int>(threads_.size()) < workers) {
        const int index = static_cast<int>(threads_.size());
        try {
            threads_.emplace_back([this, index] { Work(index); });
        } catch (const std::exception&) {
            return;  // no thread, or no room for one: the pieces go to those there are
        }
    }
}

// A worker going to sleep counts itself among the sleepers before it looks
// at wake_ a last time, and a run raises wake_ before it looks at the count:
// one of the two sees the other, so no wake-up is lost.
void Team::Wake()
{
    wake_.fetch_add(1);
    if (sleepers_.load() > 0) {
        std::lock_guard<std::mutex> lock(sleep_);
        woken_.notify_all();
    }
}

// Takes one piece of the current run, if any is left, and does it.
bool Team::TakeAndDo()
{
    std::uint64_t t = ticket_.load(std::memory_order_acquire);
    while (static_cast<std::uint32_t>(t) != 0) {
        if (ticket_.compare_exchange_weak(t, t - 1, std::memory_order_acquire, std::memory_order_acquire)) {
            // The run cannot end before this piece is done: call_ and job_ are its own.
            call_(job_, static_cast<int>(static_cast<std::uint32_t>(t)) - 1);
            done_.fetch_add(1, std::memory_order_release);
            return true;
        }
    }
    return false;
}

void Team::Work(int index)
{
    std::uint32_t seen = wake_.load(std::memory_order_acquire);
    // A worker may start after the team has begun to stop: it looks first.
    while (!stop_.load(std::memory_order_acquire)) {
        if (index < active_.load(std::memory_order_relaxed))
            while (TakeAndDo()) {
            }
        auto news = [&] { return wake_.load() != seen || stop_.load(); };
        const auto until = std::chrono::steady_clock::now() + kSpin;
        for (int i = 1; !news(); ++i) {
            // Past the first moments the core is offered to whoever else
            // wants it: on a busy machine the caller may be waiting for it.
            if (i < 4096)
                Pause();
            else
                std::this_thread::yield();
            if (i % 64 == 0 && std::chrono::steady_clock::now() > until) {
                std::unique_lock<std::mutex> lock(sleep_);
                sleepers_.fetch_add(1);
                woken_.wait(lock, news);
                sleepers_.fetch_sub(1);
            }
        }
        seen = wake_.load(std::memory_order_acquire);
    }
}

void Team::Run(int threads, int pieces, Call call, const void* job)
{
    if (pieces <= 0)
        return;
    if (threads > 1)
        Grow(threads - 1);
    if (threads <= 1 || threads_.empty() || pieces == 1) {
        for (int p = 0; p < pieces; ++p)
            call(job, p);
        return;
    }
    call_ = call;
    job_ = job;
    done_.store(0, std::memory_order_relaxed);
    active_.store(threads - 1, std::memory_order_relaxed);
    ++run_;
    ticket_.store(std::uint64_t(run_) << 32 | static_cast<std::uint32_t>(pieces), std::memory_order_release);
    Wake();
    while (TakeAndDo()) {
    }
    // The last pieces are being done elsewhere; their threads may be
    // descheduled on a busy machine, so the wait gives way now and then.
    for (int i = 1; done_.load(std::memory_order_acquire) != pieces; ++i) {
        Pause();
        if (i % 1024 == 0)
            std::this_thread::yield();
    }
}

} // namespace workers
