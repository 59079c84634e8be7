#include "core/Cgroups.h"

#include "core/SystemFiles.h"

#include <cstddef>

namespace {

// A field of mountinfo, its blanks and backslashes written "\040", "\134".
std::string Unescaped(std::string_view field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const auto digit = [&](std::size_t k) { return field[i + k] >= '0' && field[i + k] <= '7'; };
            if (digit(1) && digit(2) && digit(3)) {
                out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

std::vector<std::string_view> Split(std::string_view text, char by)
{
    std::vector<std::string_view> parts;
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find(by, at);
        parts.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos)
            return parts;
        at = end + 1;
    }
}

bool Lists(std::string_view list, std::string_view name)
{
    for (const std::string_view item : Split(list, ','))
        if (item == name)
            return true;
    return false;
}

// A hierarchy as mounted: the cgroup its mount shows at its mount point.
struct Mount {
    std::string root, point;
    bool v2 = false;
};

// The mounts of the controller's hierarchies: cgroup2, and cgroup whose
// options name the controller.
std::vector<Mount> Mounts(std::string_view mountinfo, std::string_view controller)
{
    std::vector<Mount> mounts;
    ForEachLine(mountinfo, [&](std::string_view line) {
        // id parent major:minor root point options [optional...] - type source super-options
        const std::size_t dash = line.find(" - ");
        if (dash == std::string_view::npos)
            return;
        const std::vector<std::string_view> before = Split(line.substr(0, dash), ' ');
        const std::vector<std::string_view> after = Split(line.substr(dash + 3), ' ');
        if (before.size() < 6 || after.size() < 3)
            return;
        const bool v2 = after[0] == "cgroup2";
        if (v2 || (after[0] == "cgroup" && Lists(after[2], controller)))
            mounts.push_back({Unescaped(before[3]), Unescaped(before[4]), v2});
    });
    return mounts;
}

// The path from a mount's root to the cgroup, or false when the mount does
// not show it, or when the path is not a plain one.
bool Within(const std::string& root, std::string_view path, std::string& rest)
{
    if (path.empty() || path.front() != '/')
        return false;
    for (const std::string_view part : Split(path.substr(1), '/'))
        if (part == "." || part == "..")
            return false;
    if (root == "/") {
        rest = std::string(path == "/" ? "" : path);
        return true;
    }
    if (!path.starts_with(root) || (path.size() > root.size() && path[root.size()] != '/'))
        return false;
    rest = std::string(path.substr(root.size()));
    return true;
}

} // namespace

std::vector<CgroupFolder> CgroupFolders(const std::string& root, std::string_view controller)
{
    const std::vector<Mount> mounts = Mounts(ReadSystemFile(root + "/proc/self/mountinfo", 1 << 20), controller);
    std::vector<CgroupFolder> folders;
    ForEachLine(ReadSystemFile(root + "/proc/self/cgroup"), [&](std::string_view line) {
        // id:controllers:path; "0::path" for cgroup v2
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos)
            return;
        const std::string_view controllers = line.substr(first + 1, second - first - 1);
        const bool v2 = line.substr(0, first) == "0" && controllers.empty();
        if (!v2 && !Lists(controllers, controller))
            return;
        for (const Mount& mount : mounts) {
            std::string rest;
            if (mount.v2 != v2 || !Within(mount.root, line.substr(second + 1), rest))
                continue;
            // The cgroup, then each parent up to the mount's root.
            for (;;) {
                folders.push_back({root + mount.point + rest, v2});
                if (rest.empty())
                    break;
                rest.resize(rest.find_last_of('/'));
            }
            break;
        }
    });
    return folders;
}
