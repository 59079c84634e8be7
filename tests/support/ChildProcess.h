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
#include <iterator>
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

// SIGCHLD handled as told for the life of the object, then as it was. A
// child is started and waited for with SIGCHLD at its default: ignored, a
// disposition a test runner can pass on, it has the kernel reap the child
// itself and waitpid find none.
class ScopedChildSignal {
public:
    explicit ScopedChildSignal(void (*handler)(int))
    {
        struct sigaction told {};
        told.sa_handler = handler;
        sigemptyset(&told.sa_mask);
        sigaction(SIGCHLD, &told, &saved_);
    }
    ~ScopedChildSignal() { sigaction(SIGCHLD, &saved_, nullptr); }
    ScopedChildSignal(const ScopedChildSignal&) = delete;
    ScopedChildSignal& operator=(const ScopedChildSignal&) = delete;

private:
    struct sigaction saved_ {};
};

// waitpid, again where a signal handler interrupted it.
inline pid_t WaitFor(pid_t pid, int* status, int options)
{
    pid_t r = 0;
    do
        r = waitpid(pid, status, options);
    while (r < 0 && errno == EINTR);
    return r;
}

// How the child pid ended, waited for up to `seconds` (then killed). A wait
// that finds no such child says so: its status was never read.
inline std::string EndOf(pid_t pid, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    pid_t r = 0;
    while ((r = WaitFor(pid, &status, WNOHANG)) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            WaitFor(pid, &status, 0);
            return "no end within " + std::to_string(seconds) + " s";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (r < 0)
        return std::string("wait failed: ") + std::strerror(errno);
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    return "exit " + std::to_string(WEXITSTATUS(status));
}

} // namespace childprocess

// How the child ended: "exit N", "signal N (name)", "no end within S s"
// (then killed) or what kept it from starting or being waited for. A child
// allowed `moreMemory` bytes (0: no limit) can map that much beyond what
// the test program held when it was forked.
inline std::string RunInChild(const std::function<int()>& body, int seconds, rlim_t moreMemory = 0)
{
    std::fflush(nullptr);
    const childprocess::ScopedChildSignal reapedHere(SIG_DFL);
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

namespace childprocess {

// What GoogleTest reads from the environment: which tests to run, how
// often, in which shard, where to write reports. The fresh process is told
// on its command line alone, and leaves the parent's files be.
inline bool ForGoogleTest(const char* variable)
{
    for (const char* start : {"GTEST_", "TESTBRIDGE_", "XML_OUTPUT_FILE=", "TEST_PREMATURE_EXIT_FILE="})
        if (std::strncmp(variable, start, std::strlen(start)) == 0)
            return true;
    return false;
}

// What the XML report of a fresh process says of the one test it was to
// run: "" where it ran that test alone and the test passed, else what
// happened instead. An exit 0 alone would also be a skip, no test run (a
// shard without it) or an exit before the end.
inline std::string OutcomeIn(const std::string& report, const std::string& suite, const std::string& test)
{
    std::ifstream in(report);
    const std::string xml{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (xml.find("</testsuites>") == std::string::npos)
        return "no report of its tests";
    std::size_t cases = 0, at = 0;
    for (std::size_t p = xml.find("<testcase "); p != std::string::npos; p = xml.find("<testcase ", p + 1), ++cases)
        at = p;
    if (cases != 1)
        return "ran " + std::to_string(cases) + " tests";
    const std::string head = xml.substr(at, xml.find('>', at) - at);
    if (head.find(" name=\"" + test + "\"") == std::string::npos ||
        head.find(" classname=\"" + suite + "\"") == std::string::npos)
        return "ran another test";
    if (head.find(" result=\"skipped\"") != std::string::npos)
        return "skipped";
    if (head.find(" status=\"run\"") == std::string::npos || head.find(" result=\"completed\"") == std::string::npos)
        return "did not run it";
    if (xml.find("<failure", at) != std::string::npos)
        return "failed";
    return "";
}

// The fresh process's printer: what went wrong and how the test ended, a
// skip worded so that CTest, which takes a "[  SKIPPED ]" anywhere in a
// test's output for a skip, reports the failure of the test program that
// started it.
class FreshPrinter : public ::testing::EmptyTestEventListener {
    void OnTestPartResult(const ::testing::TestPartResult& r) override
    {
        if (r.type() == ::testing::TestPartResult::kSuccess)
            return;
        std::printf("%s:%d: %s\n%s\n", r.file_name() ? r.file_name() : "unknown file", r.line_number(),
                    r.skipped() ? "skipped" : "Failure", r.message());
        std::fflush(stdout);
    }
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        const ::testing::TestResult& r = *test.result();
        std::printf("%s.%s alone in a fresh process: %s (%lld ms)\n", test.test_suite_name(), test.name(),
                    r.Skipped() ? "skipped" : r.Passed() ? "passed" : "failed", static_cast<long long>(r.elapsed_time()));
        std::fflush(stdout);
    }
};

} // namespace childprocess

// The test under way run again alone, in a fresh start of the test program
// told by QND_FRESH_TEST to run it: for a test that measures what a child
// may add to the process, which only a process that ran nothing else knows
// (a child forked later inherits the thread stacks glibc keeps for reuse,
// the heap malloc keeps after a large free, the address space it reserved
// for the threads of earlier tests). Answers true where it started the run,
// once it has checked how that ended (what went wrong there printed above),
// and false in the fresh process, where the test goes on. The run passes
// where that process ran this one test to its end and the test passed: a
// skip there is a failure here, so a test that may skip does so before it
// gets here. QND_FRESH_TEST set to the test's name by hand runs it in place
// (in a debugger), printing only what goes wrong.
inline bool RanAloneInAFreshProcess(int seconds)
{
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test.test_suite_name()) + "." + test.name();
    const std::string mark = "QND_FRESH_TEST=";
    if (const char* fresh = std::getenv("QND_FRESH_TEST"); fresh && name == fresh) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // ended with the program that waits for it
        ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
        delete listeners.Release(listeners.default_result_printer());
        listeners.Append(new childprocess::FreshPrinter);
        return false;
    }
    std::string report = ::testing::TempDir() + "fresh-test-XXXXXX";
    const int file = mkstemp(report.data());
    if (file < 0) {
        ADD_FAILURE() << "no file for the report of " << name << ": " << std::strerror(errno);
        return true;
    }
    close(file);
    // argv[0] as this program was given it: Qt names the application after it.
    std::ifstream cmdline("/proc/self/cmdline");
    std::string self;
    std::getline(cmdline, self, '\0');
    std::string filter = "--gtest_filter=" + name, brief = "--gtest_brief=1", output = "--gtest_output=xml:" + report;
    std::vector<char*> argv = {self.data(), filter.data(), brief.data(), output.data(), nullptr};
    std::vector<std::string> env = {mark + name};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, mark.c_str(), mark.size()) != 0 && !childprocess::ForGoogleTest(*e))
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
    std::string end;
    {
        const childprocess::ScopedChildSignal reapedHere(SIG_DFL);
        pid_t pid = 0;
        const int failed = posix_spawn(&pid, "/proc/self/exe", nullptr, &attr, argv.data(), envp.data());
        end = failed ? std::string("spawn failed: ") + std::strerror(failed) : childprocess::EndOf(pid, seconds);
    }
    posix_spawnattr_destroy(&attr);
    if (end == "exit 0")
        end = childprocess::OutcomeIn(report, test.test_suite_name(), test.name());
    std::remove(report.c_str());
    if (!end.empty())
        ADD_FAILURE() << name << " alone in a fresh process: " << end << " (its output above)";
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
