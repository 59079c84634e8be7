#pragma once
// A team of threads over which the solver spreads pieces of work that do not
// touch one another (the rows below a pivot). The calling thread takes pieces
// too, and Run returns once every piece is done. Idle workers spin a short
// while, so that the next run of the same solve finds them awake, and then
// sleep. They run nothing but the pieces handed to Run, which must not reach
// the user interface: the program stays one-threaded everywhere else. A
// piece may throw (memory that runs out in an element's scratch): the pieces
// not yet taken are dropped, and once those under way are done the first
// exception is thrown again on the calling thread.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <cstddef>
#include <vector>

#include <pthread.h>

namespace workers {

// The threads the solver uses, the caller included: 0 for those the process
// may run at once (SetMachineThreads). A batch of fewer than minWork
// multiply-subtract operations stays on the calling thread, where handing it
// out costs more than it saves.
struct Threading {
    int threads = 0;
    long long minWork = 500000;
};

// The one setting the solver reads (tests force their own).
Threading& SolverThreading();

// The threads the process may run at once, as the program reads them from
// the system's limits (core/CpuAllowance.h): 1 until told.
void SetMachineThreads(int threads);

// The threads the setting asks for: at least 1.
int SolverThreads();

// The pieces a job of that many operations is cut into: two per thread of
// the setting (at most Team::kMostPieces), or 1 when threads do not pay.
int Pieces(double work);
// The same for a job handed to the workers alone (Team::Start): two per
// worker.
int WorkerPieces(double work);

class Team {
public:
    Team() = default;
    ~Team();
    Team(const Team&) = delete;
    Team& operator=(const Team&) = delete;

    // The team the solver uses, made on first use.
    static Team& Shared();

    // Calls job(piece) for piece = 0 .. pieces - 1 (in rounds of at most
    // kMostPieces) on this thread and on up to threads - 1 workers (started
    // when first needed; fewer when the system refuses more), and returns
    // when all are done, or throws the first exception of a piece once those
    // under way are (the later rounds left out). Thread t first takes the
    // pieces t, t + threads, ..., the same every time, so that what a piece
    // left in a thread's cache is found there by the next run; then any
    // piece still untaken, so that a thread the system holds back delays no
    // more than the piece it is on. (In a run started by Start, worker t
    // first takes t - 1, t - 1 + threads - 1, ...)
    static constexpr int kMostPieces = 32;
    template <class Job>
    void Run(int threads, int pieces, const Job& job)
    {
        Run(threads, pieces, Caller<Job>, &job);
    }

    // As Run, but the calling thread takes no piece and returns at once
    // while up to threads - 1 workers take them (at most kMostPieces);
    // Finish has it take what is left and returns once all are done, or
    // throws as Run does (not while the caller is already leaving by an
    // exception, which ends the same work). The job must live until then.
    // Run and Start finish a started run first.
    template <class Job>
    void Start(int threads, int pieces, const Job& job)
    {
        Start(threads, pieces, Caller<Job>, &job);
    }
    void Finish();

    // Starts up to threads - 1 workers now (none already there is started
    // again), so that the first run does not wait for them to start.
    void Ready(int threads) { Grow(threads - 1); }

    // The stack of a worker: what the pieces need, with room to spare; far
    // less than a thread's default (the stack limit, often 8 MiB), which
    // under an address-space limit would take room the program and Qt's
    // threads need. The calculation of a model of every kind touches 12 KiB
    // of it, 16 KiB under AddressSanitizer, the AVX-512 kernels' frames on
    // the stack (tests/elements/WorkerStackTest.cpp).
    static constexpr std::size_t kStackBytes = 256 << 10;
    // The workers started so far.
    int Workers() const { return static_cast<int>(threads_.size()); }

private:
    using Call = void (*)(const void*, int);
    template <class Job>
    static void Caller(const void* j, int piece)
    {
        (*static_cast<const Job*>(j))(piece);
    }
    void Run(int threads, int pieces, Call call, const void* job);
    void Start(int threads, int pieces, Call call, const void* job);
    // Offers the pieces base .. base + round - 1 to the threads (done here
    // at once when no worker can take part).
    void Begin(int threads, int base, int round, bool callerTakes, Call call, const void* job);
    void Grow(int workers);
    void Work(int index, std::uint64_t seen);
    void Wake(std::uint64_t news);
    void Take(int me, int threads, std::uint32_t run, bool callerTakes);
    // Counts pieces of a run of `round` pieces done; the last wakes the
    // caller when it sleeps.
    void Done(int pieces, int round);
    // Keeps the run's first exception and takes the pieces no one has
    // taken: answers how many.
    int Fail();
    // What wake_ holds for a run.
    static std::uint64_t News(std::uint32_t run, int threads, bool callerTakes)
    {
        return std::uint64_t(run) << 9 | std::uint64_t(callerTakes ? 0 : 1) << 8 | static_cast<std::uint64_t>(threads);
    }

    std::vector<pthread_t> threads_;
    // The run (from bit 9), whether the caller takes no piece from the start
    // (bit 8) and the threads it takes (low 8 bits): read in one load, so
    // that a worker never mixes two runs.
    std::atomic<std::uint64_t> wake_{0};
    // The run (high 32 bits) and its pieces taken (one bit each): a worker
    // late for a run takes nothing of the next.
    std::atomic<std::uint64_t> taken_{0};
    std::atomic<int> done_{0};  // pieces of the current run finished
    std::atomic<bool> stop_{false};
    std::atomic<int> sleepers_{0};  // workers asleep
    std::atomic<int> waiting_{0};   // 1 while the caller sleeps in Finish
    std::mutex sleep_;
    std::condition_variable woken_;     // workers: a run, or the end
    std::condition_variable finished_;  // the caller: its run done
    std::atomic<bool> failed_{false};   // a piece of the current run threw
    std::exception_ptr failure_;        // the first one's exception
    Call call_ = nullptr;
    const void* job_ = nullptr;
    int base_ = 0;  // the first piece of the current round
    std::uint32_t run_ = 0;
    int started_ = 0;  // threads of a started run not yet finished (0: none)
    bool callerTakes_ = true;  // in the current run
    int round_ = 0;    // pieces of the current round
};

} // namespace workers
