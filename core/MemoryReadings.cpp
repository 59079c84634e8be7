#include "core/MemoryReadings.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string_view>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr std::uint64_t kNone = MemoryReadings::kNone;

// The start of a file: every file read here is a few lines long, and a
// stray one never costs more than this.
std::string Head(const std::string& path)
{
    constexpr std::size_t kMost = 64 << 10;
    std::ifstream in(path, std::ios::binary);
    std::string text(kMost, '\0');
    in.read(text.data(), static_cast<std::streamsize>(kMost));
    text.resize(in ? kMost : static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return text;
}

std::string_view Trimmed(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Digits and nothing else; kNone otherwise.
std::uint64_t Number(std::string_view s)
{
    s = Trimmed(s);
    std::uint64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty() ? v : kNone;
}

// "Key:   1234 kB" among the lines of a /proc file, in bytes.
std::uint64_t Kilobytes(std::string_view text, std::string_view key)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (line.substr(0, key.size()) != key)
            continue;
        line = Trimmed(line.substr(key.size()));
        if (line.size() < 2 || line.substr(line.size() - 2) != "kB")
            return kNone;
        const std::uint64_t kb = Number(line.substr(0, line.size() - 2));
        return kb != kNone && kb <= kNone / 1024 ? kb * 1024 : kNone;
    }
    return kNone;
}

struct Cgroup {
    std::string mount, max, current;  // where its hierarchy is, its two files
    std::string path;                 // from /proc/self/cgroup
};

// The memory hierarchies the process is in: "0::/path" (one hierarchy for
// every controller) and "N:...memory...:/path" (a memory controller of its own).
std::vector<Cgroup> MemoryCgroups(std::string_view text)
{
    std::vector<Cgroup> found;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos)
            continue;
        const std::string_view id = line.substr(0, first);
        const std::string_view controllers = line.substr(first + 1, second - first - 1);
        const std::string path(line.substr(second + 1));
        if (path.empty() || path.front() != '/')
            continue;
        if (id == "0" && controllers.empty()) {
            found.push_back({"/sys/fs/cgroup", "memory.max", "memory.current", path});
            continue;
        }
        for (std::size_t c = 0; c <= controllers.size();) {
            const std::size_t comma = std::min(controllers.find(',', c), controllers.size());
            if (controllers.substr(c, comma - c) == "memory")
                found.push_back({"/sys/fs/cgroup/memory", "memory.limit_in_bytes", "memory.usage_in_bytes", path});
            c = comma + 1;
        }
    }
    return found;
}

// The cgroup and each parent up to its hierarchy's root: the one whose
// limit leaves the least room ("max" or a file missing: no limit there).
void TightestCgroup(const std::string& root, const Cgroup& group, MemoryReadings& r)
{
    std::string path = group.path;
    while (true) {
        const std::string dir = root + group.mount + (path == "/" ? "" : path) + "/";
        const std::uint64_t limit = Number(Head(dir + group.max));
        const std::uint64_t usage = Number(Head(dir + group.current));
        if (limit != kNone && usage != kNone) {
            const std::uint64_t room = limit > usage ? limit - usage : 0;
            const std::uint64_t least = r.cgroupLimit > r.cgroupUsage ? r.cgroupLimit - r.cgroupUsage : 0;
            if (r.cgroupLimit == kNone || room < least) {
                r.cgroupLimit = limit;
                r.cgroupUsage = usage;
            }
        }
        if (path == "/")
            return;
        const std::size_t slash = path.find_last_of('/');
        path = slash == 0 ? "/" : path.substr(0, slash);
    }
}

} // namespace

MemoryReadings ReadMemoryFiles(const std::string& root)
{
    MemoryReadings r;
    r.available = Kilobytes(Head(root + "/proc/meminfo"), "MemAvailable:");
    const std::uint64_t mapped = Kilobytes(Head(root + "/proc/self/status"), "VmSize:");
    r.mapped = mapped == kNone ? 0 : mapped;
    for (const Cgroup& group : MemoryCgroups(Head(root + "/proc/self/cgroup")))
        TightestCgroup(root, group, r);
    return r;
}

std::uint64_t PhysicalMemory()
{
    static const std::uint64_t bytes = [] {
        const long pages = ::sysconf(_SC_PHYS_PAGES);
        const long pageSize = ::sysconf(_SC_PAGESIZE);
        if (pages <= 0 || pageSize <= 0)
            return kNone;
        return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    }();
    return bytes;
}

MemoryReadings ReadMemory()
{
    MemoryReadings r = ReadMemoryFiles("");
    r.physical = PhysicalMemory();
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        r.addressLimit = static_cast<std::uint64_t>(limit.rlim_cur);
    return r;
}
