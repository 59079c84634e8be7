#pragma once
// A team of threads over which the solver spreads pieces of work that do not
// touch one another (the rows below a pivot). The calling thread takes pieces
// too, and Run returns once every piece is done. Between runs the workers
// spin a short while, so that the next run of the same solve finds them
// awake, and then sleep. They run nothing but the pieces handed to Run, which
// must not throw and must not reach the user interface: the program stays
// one-threaded everywhere else.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace workers {

// The threads the solver uses, the caller included: 0 for the machine's
// cores. A batch of fewer than minWork multiply-subtract operations stays on
// the calling thread, where handing it out costs more than it saves.
struct Threading {
    int threads = 0;
    long long minWork = 60000;
};

// The one setting the solver reads (tests force their own).
Threading& SolverThreading();

// The threads the setting asks for: at least 1.
int SolverThreads();

class Team {
public:
    Team() = default;
    ~Team();
    Team(const Team&) = delete;
    Team& operator=(const Team&) = delete;

    // The team the solver uses, made on first use.
    static Team& Shared();

    // Calls job(piece) for piece = 0 .. pieces - 1 on this thread and on up
    // to threads - 1 workers, started when first needed (fewer when the
    // system refuses more).
    template <class Job>
    void Run(int threads, int pieces, const Job& job)
    {
        Run(threads, pieces, [](const void* j, int piece) { (*static_cast<const Job*>(j))(piece); }, &job);
    }

private:
    using Call = void (*)(const void*, int);
    void Run(int threads, int pieces, Call call, const void* job);
    void Grow(int workers);
    void Work(int index);
    bool TakeAndDo();
    void Wake();

    std::vector<std::thread> threads_;
    // The pieces not yet taken, tagged with the run they belong to (high 32
    // bits), so that a late worker never takes a piece of a run that ended.
    std::atomic<std::uint64_t> ticket_{0};
    std::atomic<int> done_{0};      // pieces of the current run finished
    std::atomic<int> active_{0};    // workers with a lower index take part
    std::atomic<std::uint32_t> wake_{0};  // raised by each run
    std::atomic<bool> stop_{false};
    std::atomic<int> sleepers_{0};
    std::mutex sleep_;
    std::condition_variable woken_;
    Call call_ = nullptr;
    const void* job_ = nullptr;
    std::uint32_t run_ = 0;
};

} // namespace workers
