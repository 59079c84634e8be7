#include "core/MemoryReadings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kNone = MemoryReadings::kNone;

// A /proc and /sys of a machine of the test's, in a folder of its own.
class FakeSystem {
public:
    FakeSystem()
    {
        std::string name = (fs::temp_directory_path() / "memory-readings-XXXXXX").string();
        if (mkdtemp(name.data()) != nullptr)
            root_ = name;
    }
    ~FakeSystem()
    {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    FakeSystem(const FakeSystem&) = delete;
    FakeSystem& operator=(const FakeSystem&) = delete;

    void Write(const std::string& path, const std::string& text) const
    {
        const fs::path file = root_ + path;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    const std::string& Root() const { return root_; }

private:
    std::string root_;
};

using Files = std::vector<std::pair<std::string, std::string>>;

const std::string kMeminfo = "MemTotal:       16000000 kB\nMemFree:         1000000 kB\nMemAvailable:    8000000 kB\n";
const std::string kStatus = "Name:\tquendarill\nVmPeak:\t  900000 kB\nVmSize:\t  562736 kB\nVmRSS:\t   27140 kB\n";

} // namespace

// Each figure as the kernel writes it; the cgroup whose limit leaves the
// least room, among the process's own and its parents, in either hierarchy;
// and whatever is missing or not as the kernel writes it tells nothing.
TEST(MemoryReadings, ReadFromTheSystemFiles)
{
    struct Case {
        const char* name;
        Files files;
        std::uint64_t available, mapped, cgroupLimit, cgroupUsage;
    };
    const std::vector<Case> cases = {
        {"meminfo and status", {{"/proc/meminfo", kMeminfo}, {"/proc/self/status", kStatus}},
         8000000ull * 1024, 562736ull * 1024, kNone, 0},
        {"one hierarchy, a parent's limit tighter",
         {{"/proc/self/cgroup", "0::/user.slice/app.scope\n"},
          {"/sys/fs/cgroup/user.slice/app.scope/memory.max", "max\n"},
          {"/sys/fs/cgroup/user.slice/app.scope/memory.current", "300000000\n"},
          {"/sys/fs/cgroup/user.slice/memory.max", "1000000000\n"},
          {"/sys/fs/cgroup/user.slice/memory.current", "900000000\n"}},
         kNone, 0, 1000000000, 900000000},
        {"one hierarchy, its own limit tighter",
         {{"/proc/self/cgroup", "0::/box\n"},
          {"/sys/fs/cgroup/box/memory.max", "500000000\n"},
          {"/sys/fs/cgroup/box/memory.current", "100000000\n"},
          {"/sys/fs/cgroup/memory.max", "2000000000\n"},
          {"/sys/fs/cgroup/memory.current", "1000000000\n"}},
         kNone, 0, 500000000, 100000000},
        {"a memory controller of its own",
         {{"/proc/self/cgroup", "9:name=systemd:/\n4:cpu,memory:/jobs/7\n0::/\n"},
          {"/sys/fs/cgroup/memory/jobs/7/memory.limit_in_bytes", "268435456\n"},
          {"/sys/fs/cgroup/memory/jobs/7/memory.usage_in_bytes", "10485760\n"},
          {"/sys/fs/cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"},
          {"/sys/fs/cgroup/memory/memory.usage_in_bytes", "2129051648\n"}},
         kNone, 0, 268435456, 10485760},
        {"usage beyond the limit",
         {{"/proc/self/cgroup", "0::/full\n"},
          {"/sys/fs/cgroup/full/memory.max", "100\n"},
          {"/sys/fs/cgroup/full/memory.current", "200\n"}},
         kNone, 0, 100, 200},
        {"no limit anywhere",
         {{"/proc/self/cgroup", "0::/a\n"},
          {"/sys/fs/cgroup/a/memory.max", "max\n"},
          {"/sys/fs/cgroup/a/memory.current", "5\n"}},
         kNone, 0, kNone, 0},
        {"no files", {}, kNone, 0, kNone, 0},
        {"not as the kernel writes them",
         {{"/proc/meminfo", "MemAvailable:    8000000 MB\n"},
          {"/proc/self/status", "VmSize:\t-5 kB\n"},
          {"/proc/self/cgroup", "0::/a\n0::relative\n::\n"},
          {"/sys/fs/cgroup/a/memory.max", "12abc\n"},
          {"/sys/fs/cgroup/a/memory.current", "1\n"},
          {"/sys/fs/cgroup/memory.max", "99999999999999999999999\n"},
          {"/sys/fs/cgroup/memory.current", "1\n"}},
         kNone, 0, kNone, 0},
        {"a limit without its usage",
         {{"/proc/self/cgroup", "0::/a\n"}, {"/sys/fs/cgroup/a/memory.max", "1000\n"}},
         kNone, 0, kNone, 0},
        {"folders where files should be, a path that climbs out",
         {{"/proc/meminfo/x", ""}, {"/proc/self/cgroup", "0::/../../a\n"}, {"/sys/fs/cgroup/memory.max/x", ""}},
         kNone, 0, kNone, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSystem system;
        ASSERT_FALSE(system.Root().empty());
        for (const auto& [path, text] : c.files)
            system.Write(path, text);
        const MemoryReadings r = ReadMemoryFiles(system.Root());
        EXPECT_EQ(r.available, c.available);
        EXPECT_EQ(r.mapped, c.mapped);
        EXPECT_EQ(r.cgroupLimit, c.cgroupLimit);
        EXPECT_EQ(r.cgroupUsage, c.cgroupUsage);
        EXPECT_EQ(r.addressLimit, kNone);
        EXPECT_EQ(r.physical, kNone);
    }
}
