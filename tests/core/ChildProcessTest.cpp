#include "support/ChildProcess.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string Contents(const std::string& path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// How a child ended is read from its status whatever the test program does
// with SIGCHLD: ignored, the kernel would reap the child itself and the
// wait find none, which never reads as an exit 0.
TEST(RunInChild, TellsHowTheChildEndedWithSigchldIgnored)
{
    const childprocess::ScopedChildSignal ignored(SIG_IGN);
    EXPECT_EQ(RunInChild([] { return 3; }, 30), "exit 3");
    const auto abort = []() -> int {
        const rlimit noCore{};
        setrlimit(RLIMIT_CORE, &noCore);
        std::abort();
    };
    EXPECT_EQ(RunInChild(abort, 30), "signal " + std::to_string(SIGABRT) + " (" + strsignal(SIGABRT) + ")");
    struct sigaction now {};
    sigaction(SIGCHLD, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN) << "SIGCHLD left as the test program had it";
    // A process that is no child of this one: nothing to wait for.
    EXPECT_EQ(childprocess::EndOf(getpid(), 1), std::string("wait failed: ") + std::strerror(ECHILD));
}

// The fresh process runs the one test it is given, once, whatever the
// environment tells GoogleTest in the test program, and leaves the files
// named there to the test program. There the test only adds a line to the
// file QND_FRESH_RAN names.
TEST(FreshProcess, RunsItsOneTestOnceWhateverTheEnvironmentTellsGoogleTest)
{
    if (const char* ran = std::getenv("QND_FRESH_RAN"); ran && !RanAloneInAFreshProcess(60)) {
        std::ofstream(ran, std::ios::app) << "ran\n";
        return;
    }
    const std::string ran = ::testing::TempDir() + "fresh-ran-" + std::to_string(getpid()),
                      theirs = ::testing::TempDir() + "fresh-theirs-" + std::to_string(getpid());
    const struct {
        const char* what;
        Variables set;
    } cases[] = {
        {"a shard without the test", {{"GTEST_TOTAL_SHARDS", "3"}, {"GTEST_SHARD_INDEX", "1"}}},
        {"no test", {{"GTEST_FILTER", "-*"}}},
        {"repeated", {{"GTEST_REPEAT", "2"}}},
        {"the test program's report", {{"GTEST_OUTPUT", "xml:" + theirs}}},
        {"the test runner's report", {{"XML_OUTPUT_FILE", theirs}}},
        {"the test runner's mark of an early end", {{"TEST_PREMATURE_EXIT_FILE", theirs}}},
    };
    for (const auto& c : cases) {
        std::remove(ran.c_str());
        std::ofstream(theirs) << "the test program's\n";
        {
            Variables set = c.set;
            set.emplace_back("QND_FRESH_RAN", ran);
            const ScopedEnvironment environment(set);
            RanAloneInAFreshProcess(60);
        }
        EXPECT_EQ(Contents(ran), "ran\n") << c.what;
        EXPECT_EQ(Contents(theirs), "the test program's\n") << c.what;
    }
    std::remove(ran.c_str());
    std::remove(theirs.c_str());
}

// The fresh process passes its test only by running it to its end: a skip
// there, or an exit 0 before GoogleTest wrote its report, fails the test in
// the test program, SIGCHLD ignored there or not.
TEST(FreshProcess, ASkipOrAnEarlyExitThereFailsTheTest)
{
    if (const char* end = std::getenv("QND_FRESH_END"); end && !RanAloneInAFreshProcess(60)) {
        if (std::strcmp(end, "skip") == 0)
            GTEST_SKIP() << "as the test program asked";
        std::fflush(nullptr);
        _exit(0);
    }
    const struct {
        const char* end;
        bool sigchldIgnored;
        const char* failure;
    } cases[] = {
        {"skip", false, "fresh process: skipped"},
        {"exit", false, "fresh process: no report"},
        {"skip", true, "fresh process: skipped"},
    };
    for (const auto& c : cases) {
        const ScopedEnvironment environment(Variables{{"QND_FRESH_END", c.end}});
        const childprocess::ScopedChildSignal sigchld(c.sigchldIgnored ? SIG_IGN : SIG_DFL);
        EXPECT_NONFATAL_FAILURE(RanAloneInAFreshProcess(60), c.failure);
    }
}

} // namespace
