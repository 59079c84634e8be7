#include "core/linear/Workers.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <new>
#include <thread>
#include <utility>

namespace workers {

namespace {

// How long an idle worker waits awake for the next run before it sleeps,
// and the caller for the last pieces of its run: the solver's runs follow
// one another by tens of microseconds, and a thread asleep takes about as
// long to wake. A spin pauses the core for about 25 us (kPauses), then
// offers it to whoever else wants it: on a machine shared with other work,
// the thread a spin waits for may be the one held back. Measured on 8
// cores shared with other work, medians of runs paired with workers that
// spin through an assembly beside a caller that never sleeps:
//  - CalcBench, the whole calculation of the five 24k models: these spins
//    0.99 to 1.05 times as long at load 5 to 7 (0.7 to 1.1 at load 20),
//    with 0.87 to 0.98 of the CPU time; sleeping at once 1.2 to 1.7; no
//    worker spin 1.1 to 2.0; no caller spin 1.02 to 1.06 times these
//    spins, a caller spin of 1000 us 0.96 to 0.99 (not worth holding the
//    core five times as long); pausing without offering the core 1.3 to
//    1.5 (load 19).
//  - SolverBench, the 7,956-equation frame on 8 threads (load 10): these
//    spins 0.84 to 0.87, 50 us 0.90 to 0.98, sleeping at once 1.5 to 1.8.
constexpr auto kWorkerSpin = std::chrono::microseconds(200);
constexpr auto kCallerSpin = std::chrono::microseconds(200);
constexpr int kPauses = 1024;

inline void Pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// Waits until ready(): spins for up to `spin`, then sleeps on `bell`,
// counted among the sleepers before it looks at ready() a last time.
// Whoever makes ready() true looks at the count afterwards (Ring): one of
// the two sees the other, so no wake-up is lost.
template <class Ready>
void Await(const Ready& ready, std::chrono::microseconds spin, std::atomic<int>& sleepers, std::mutex& m,
           std::condition_variable& bell)
{
    const auto until = std::chrono::steady_clock::now() + spin;
    for (int i = 1; !ready(); ++i) {
        if (i <= kPauses)
            Pause();
        else
            std::this_thread::yield();
        if ((i > kPauses || i % 16 == 0) && std::chrono::steady_clock::now() >= until) {
            std::unique_lock<std::mutex> lock(m);
            sleepers.fetch_add(1);
            bell.wait(lock, ready);
            sleepers.fetch_sub(1);
            return;
        }
    }
}

void Ring(std::atomic<int>& sleepers, std::mutex& m, std::condition_variable& bell)
{
    if (sleepers.load() > 0) {
        std::lock_guard<std::mutex> lock(m);
        bell.notify_all();
    }
}

} // namespace

Threading& SolverThreading()
{
    static Threading setting;
    return setting;
}

namespace {
std::atomic<int> gMachineThreads{1};
}

void SetMachineThreads(int threads) { gMachineThreads.store(std::max(threads, 1)); }

int SolverThreads()
{
    const int asked = SolverThreading().threads;
    return asked > 0 ? asked : gMachineThreads.load();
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
    for (const pthread_t t : threads_)
        pthread_join(t, nullptr);
}

void Team::Grow(int workers)
{
    struct Start {
        Team* team;
        int index;
        std::uint64_t seen;
    };
    const auto entry = [](void* s) -> void* {
        const Start start = *static_cast<Start*>(s);
        delete static_cast<Start*>(s);
        start.team->Work(start.index, start.seen);
        return nullptr;
    };
    pthread_attr_t attr;
    if (static_cast<int>(threads_.size()) >= workers || pthread_attr_init(&attr) != 0)
        return;
    pthread_attr_setstacksize(&attr, kStackBytes);
    // No thread, or no room for one: the pieces go to those there are.
    try {
        threads_.reserve(static_cast<std::size_t>(workers));
        while (static_cast<int>(threads_.size()) < workers) {
            // What the worker has seen is read here, before the run that
            // needs it starts, however late the thread itself starts.
            auto* start = new Start{this, static_cast<int>(threads_.size()), wake_.load()};
            pthread_t thread{};
            if (pthread_create(&thread, &attr, entry, start) != 0) {
                delete start;
                break;
            }
            threads_.push_back(thread);
        }
    } catch (const std::bad_alloc&) {
    }
    pthread_attr_destroy(&attr);
}

void Team::Wake(std::uint64_t news)
{
    wake_.store(news);
    Ring(sleepers_, sleep_, woken_);
}

void Team::Work(int index, std::uint64_t seen)
{
    const int me = index + 1;  // the caller is 0
    for (;;) {
        Await([&] { return wake_.load() != seen; }, kWorkerSpin, sleepers_, sleep_, woken_);
        seen = wake_.load(std::memory_order_acquire);
        // A worker may start after the team has begun to stop.
        if (stop_.load())
            return;
        const int threads = static_cast<int>(seen & 0xff);
        if (me < threads)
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
            // The run cannot end before this piece is done: call_, job_ and
            // round_ are its own.
            const int round = round_;
            int done = 1;
            try {
                call_(job_, base_ + piece);
            } catch (...) {
                done += Fail();
            }
            Done(done, round);
            t = taken_.load(std::memory_order_acquire);
        }
    }
}

int Team::Fail()
{
    if (!failed_.exchange(true))
        failure_ = std::current_exception();
    const std::uint64_t before = taken_.fetch_or(~std::uint32_t(0));
    return std::popcount(~static_cast<std::uint32_t>(before));
}

void Team::Done(int pieces, int round)
{
    if (done_.fetch_add(pieces) + pieces == round)
        Ring(waiting_, sleep_, finished_);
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
    // The other pieces are being done elsewhere.
    Await([this] { return done_.load() == round_; }, kCallerSpin, waiting_, sleep_, finished_);
    started_ = 0;
    if (!failed_.load())
        return;
    failed_.store(false);
    const std::exception_ptr failure = std::exchange(failure_, nullptr);
    if (std::uncaught_exceptions() == 0)
        std::rethrow_exception(failure);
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
