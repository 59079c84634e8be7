#pragma once
// Runs the risky part of a test in a forked child: should the fault come
// back (an open that blocks for ever, a read that takes every byte of
// memory, a signal that ends the process), the child ends, not the test
// program. The child answers by its exit code; it leaves by _exit, so
// nothing of the parent's (buffers, destructors, leak checks) runs twice.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace childprocess {

// The address space the process has mapped now. A sanitizer build reserves
// terabytes up front, so a limit must be set above what is already there.
inline rlim_t MappedBytes()
{
    std::ifstream statm("/proc/self/statm");
    unsigned long long pages = 0;
    statm >> pages;
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

} // namespace childprocess

// How the child ended: "exit N", "signal N (name)" or "no end within S s"
// (then killed). A child allowed `moreMemory` bytes (0: no limit) can map
// that much beyond what the test program held when it was forked.
inline std::string RunInChild(const std::function<int()>& body, int seconds, rlim_t moreMemory = 0)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        return std::string("fork failed: ") + std::strerror(errno);
    if (pid == 0) {
        if (moreMemory > 0) {
            rlimit limit{};
            getrlimit(RLIMIT_AS, &limit);
            limit.rlim_cur = std::min(limit.rlim_max, childprocess::MappedBytes() + moreMemory);
            setrlimit(RLIMIT_AS, &limit);
        }
        // An exception ends the child as it would end the program, never
        // the rest of the test program running on in the child.
        try {
            _exit(body());
        } catch (...) {
            std::abort();
        }
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return "no end within " + std::to_string(seconds) + " s";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    return "exit " + std::to_string(WEXITSTATUS(status));
}

// A body that may run out of memory, run in children allowed step, 2 step,
// ... bytes more than the test program holds, until one answers that it
// was done or most is reached. The body answers kRefusedForMemory when it
// met the shortage as it should, kDoneWithMemory when it had enough, and
// anything else when it went wrong.
inline constexpr int kRefusedForMemory = 10, kDoneWithMemory = 11;
struct MemorySweep {
    bool refused = false; // some child met the shortage
    bool done = false;    // the last child had enough
    std::string odd;      // how the first child that did neither ended, and with how much
};
inline MemorySweep SweepMemory(const std::function<int()>& body, rlim_t step, rlim_t most, int seconds = 60)
{
    MemorySweep s;
    for (rlim_t more = step; more <= most && !s.done; more += step) {
        const std::string end = RunInChild(body, seconds, more);
        s.refused = s.refused || end == "exit " + std::to_string(kRefusedForMemory);
        s.done = end == "exit " + std::to_string(kDoneWithMemory);
        if (!s.done && end != "exit " + std::to_string(kRefusedForMemory)) {
            s.odd = end + " with " + std::to_string(more >> 20) + " MB more";
            break;
        }
    }
    return s;
}
