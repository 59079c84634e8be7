#include "core/Workers.h"

#include <algorithm>
#include <bit>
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
    // Asked once: the library reads it from a system file every time, and
    // the solver asks for every panel.
    static const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(cores) : 1;
}

int Pieces(double work)
{
    const int threads = SolverThreads();
    if (threads <= 1 || work < static_cast<double>(SolverThreading().minWork))
        return 1;
    return std::min(2 * threads, Team::kMostPieces);
}

int WorkerPieces(double work)
{
    return Pieces(work) == 1 ? 1 : std::clamp(2 * (SolverThreads() - 1), 2, Team::kMostPieces);
}

Team& Team::Shared()
{
    static Team team;
    return team;
}

Team::~Team()
{
    stop_.store(true);
    Wake(News(++run_, 0, true));
    for (std::thread& t : threads_)
        t.join();
}

void Team::Grow(int workers)
{
    while (static_cast<int>(threads_.size()) < workers) {
        const int index = static_cast<int>(threads_.size());
        // What the worker has seen is read here, before the run that needs
        // it starts, however late the thread itself starts.
        const std::uint64_t seen = wake_.load();
        try {
            threads_.emplace_back([this, index, seen] { Work(index, seen); });
        } catch (const std::exception&) {
            return;  // no thread, or no room for one: the pieces go to those there are
        }
    }
}

// A worker going to sleep counts itself among the sleepers before it looks
// at wake_ a last time, and a run changes wake_ before it looks at the count:
// one of the two sees the other, so no wake-up is lost.
void Team::Wake(std::uint64_t news)
{
    wake_.store(news);
    if (sleepers_.load() > 0) {
        std::lock_guard<std::mutex> lock(sleep_);
        woken_.notify_all();
    }
}

void Team::Work(int index, std::uint64_t seen)
{
    const int me = index + 1;  // the caller is 0
    // A worker may start after the team has begun to stop: it looks first.
    while (!stop_.load()) {
        auto news = [&] { return wake_.load() != seen || stop_.load(); };
        const auto until = std::chrono::steady_clock::now() + kSpin;
        for (int i = 1; !news(); ++i) {
            // Past the first moments the core is offered to whoever else
            // wants it: on a busy machine the caller may be waiting for it.
            if (i < 4096)
                Pause();
            else
                std::this_thread::yield();
            if (i % 64 == 0 && !awake_.load(std::memory_order_relaxed) && std::chrono::steady_clock::now() > until) {
                std::unique_lock<std::mutex> lock(sleep_);
                sleepers_.fetch_add(1);
                woken_.wait(lock, news);
                sleepers_.fetch_sub(1);
            }
        }
        seen = wake_.load(std::memory_order_acquire);
        const int threads = static_cast<int>(seen & 0xff);
        if (me < threads && !stop_.load())
            Take(me, threads, static_cast<std::uint32_t>(seen >> 9), (seen >> 8 & 1) == 0);
    }
}

// Takes and does pieces of the given run while there are any: first those
// of thread me, then the others. The pieces are dealt in turn to the threads
// that take from the start: the caller too when callerTakes, else the
// workers alone (the caller then takes only what is left).
void Team::Take(int me, int threads, std::uint32_t run, bool callerTakes)
{
    const int takers = callerTakes ? threads : threads - 1;
    const int first = callerTakes ? me : me - 1;
    std::uint64_t t = taken_.load(std::memory_order_acquire);
    for (;;) {
        if (static_cast<std::uint32_t>(t >> 32) != run)
            return;  // that run is over
        const auto taken = static_cast<std::uint32_t>(t);
        if (taken == ~std::uint32_t(0))
            return;
        int piece = std::countr_one(taken);
        for (int p = first; p >= 0 && p < kMostPieces; p += takers)
            if (!(taken >> p & 1u)) {
                piece = p;
                break;
            }
        if (taken_.compare_exchange_weak(t, t | std::uint64_t(1) << piece, std::memory_order_acquire,
                                         std::memory_order_acquire)) {
            // The run cannot end before this piece is done: call_ and job_ are its own.
            call_(job_, base_ + piece);
            done_.fetch_add(1, std::memory_order_release);
            t = taken_.load(std::memory_order_acquire);
        }
    }
}

void Team::Begin(int threads, int base, int round, bool callerTakes, Call call, const void* job)
{
    Finish();
    threads = std::min(threads, round + (callerTakes ? 0 : 1));
    if (threads > 1)
        Grow(threads - 1);
    threads = std::min(threads, static_cast<int>(threads_.size()) + 1);
    if (threads <= 1) {
        for (int p = 0; p < round; ++p)
            call(job, base + p);
        return;
    }
    call_ = call;
    job_ = job;
    base_ = base;
    round_ = round;
    done_.store(0, std::memory_order_relaxed);
    ++run_;
    // Bits of pieces that do not exist are taken from the start.
    const std::uint32_t none = round == kMostPieces ? 0 : ~std::uint32_t(0) << round;
    taken_.store(std::uint64_t(run_) << 32 | none, std::memory_order_release);
    callerTakes_ = callerTakes;
    Wake(News(run_, threads, callerTakes));
    started_ = threads;
}

void Team::Finish()
{
    if (started_ == 0)
        return;
    Take(0, started_, run_, callerTakes_);
    // The other pieces are being done elsewhere; their threads may be
    // descheduled on a busy machine, so the wait gives way now and then.
    for (int i = 1; done_.load(std::memory_order_acquire) != round_; ++i) {
        Pause();
        if (i % 1024 == 0)
            std::this_thread::yield();
    }
    started_ = 0;
}

void Team::Run(int threads, int pieces, Call call, const void* job)
{
    Finish();
    // In rounds of at most kMostPieces.
    for (int base = 0; base < pieces; base += kMostPieces) {
        Begin(threads, base, std::min(pieces - base, kMostPieces), true, call, job);
        Finish();
    }
}

void Team::Start(int threads, int pieces, Call call, const void* job)
{
    Finish();
    if (pieces > 0)
        Begin(threads, 0, std::min(pieces, kMostPieces), false, call, job);
}

} // namespace workers
