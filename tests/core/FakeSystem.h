#pragma once
// A /proc and /sys of a machine of the test's, in a folder of its own, and
// the mount tables of the usual layouts of cgroups.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class FakeSystem {
public:
    FakeSystem()
    {
        std::string name = (std::filesystem::temp_directory_path() / "fake-system-XXXXXX").string();
        if (mkdtemp(name.data()) != nullptr)
            root_ = name;
    }
    ~FakeSystem()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    FakeSystem(const FakeSystem&) = delete;
    FakeSystem& operator=(const FakeSystem&) = delete;

    void Write(const std::string& path, const std::string& text) const
    {
        const std::filesystem::path file = root_ + path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    const std::string& Root() const { return root_; }

private:
    std::string root_;
};

// /proc/self/mountinfo of a machine with cgroup v2 alone, at /sys/fs/cgroup.
inline const std::string kUnifiedMounts =
    "24 30 0:22 / /sys rw,nosuid,nodev,noexec,relatime shared:7 - sysfs sysfs rw\n"
    "27 24 0:25 / /sys/fs/cgroup rw,nosuid,nodev,noexec,relatime shared:9 - cgroup2 cgroup2 rw,nsdelegate\n";
// Of a hybrid machine: v1 controllers in hierarchies of their own, cpu and
// cpuacct sharing one, and a v2 hierarchy without them at /sys/fs/cgroup/unified.
inline const std::string kHybridMounts =
    "31 22 0:28 / /sys/fs/cgroup rw,relatime - tmpfs tmpfs rw,mode=755\n"
    "32 31 0:29 / /sys/fs/cgroup/cpu,cpuacct rw,relatime shared:10 - cgroup cgroup rw,cpu,cpuacct\n"
    "35 31 0:32 / /sys/fs/cgroup/memory rw,relatime shared:13 - cgroup cgroup rw,memory\n"
    "40 31 0:37 / /sys/fs/cgroup/systemd rw,relatime - cgroup cgroup rw,xattr,name=systemd\n"
    "41 31 0:38 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n";
