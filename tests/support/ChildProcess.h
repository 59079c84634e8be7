#pragma once
// Runs the risky part of a test in a forked child: should the fault come
// back (an open that blocks for ever, a read that takes every byte of
// memory, a signal that ends the process), the child ends, not the test
// program. The child answers by its exit code; it leaves by _exit, so
// nothing of the parent's (buffers, destructors, leak checks) runs twice.
// A test whose result depends on what the process holds runs again alone in
// a fresh start of the test program (RanAloneInAFreshProcess).
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/prctl.h>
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
#include <vector>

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

// How the child pid ended, waited for up to `seconds` (then killed).
inline std::string EndOf(pid_t pid, int seconds)
{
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

} // namespace childprocess

// How the child ended: "exit N", "signal N (name)" or "no end within S s"
// (then killed). A child allowed `moreMemory` bytes (0: no limit) can map
// that much beyond what the test program held when it was forked.
inline std::string RunInChild(const std::function<int()>& body, int seconds, rlim_t moreMemory = 0)
{
    std::fflush(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0)
        return std::string("fork failed: ") + std::strerror(errno);
    if (pid == 0) {
        // Ended with the test program, however that ends (killed at the
        // time bound of a fresh process it runs in, stopped by the user).
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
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
    return childprocess::EndOf(pid, seconds);
}

// The test under way run again alone, in a fresh start of the test program
// told by QND_FRESH_TEST to run it: for a test that measures what a child
// may add to the process, which only a process that ran nothing else knows
// (a child forked later inherits the thread stacks glibc keeps for reuse,
// the heap malloc keeps after a large free, the address space it reserved
// for the threads of earlier tests). Answers true where it started the run,
// once it has checked how that ended (its failures printed above), and
// false in the fresh process, where the test goes on. QND_FRESH_TEST set to
// the test's name by hand runs it in place (in a debugger).
inline bool RanAloneInAFreshProcess(int seconds)
{
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test.test_suite_name()) + "." + test.name();
    const std::string mark = "QND_FRESH_TEST=";
    if (const char* fresh = std::getenv("QND_FRESH_TEST"); fresh && name == fresh) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // ended with the program that waits for it
        return false;
    }
    // argv[0] as this program was given it: Qt names the application after it.
    std::ifstream cmdline("/proc/self/cmdline");
    std::string self;
    std::getline(cmdline, self, '\0');
    std::string filter = "--gtest_filter=" + name, brief = "--gtest_brief=1";
    std::vector<char*> argv = {self.data(), filter.data(), brief.data(), nullptr};
    std::vector<std::string> env = {mark + name};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, mark.c_str(), mark.size()) != 0)
            env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    // Signals as a new program has them, whatever earlier tests set.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    std::fflush(nullptr);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, "/proc/self/exe", nullptr, &attr, argv.data(), envp.data());
    posix_spawnattr_destroy(&attr);
    const std::string end =
        failed ? std::string("spawn failed: ") + std::strerror(failed) : childprocess::EndOf(pid, seconds);
    EXPECT_EQ(end, "exit 0") << name << " alone in a fresh process, whose failures are printed above";
    return true;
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
