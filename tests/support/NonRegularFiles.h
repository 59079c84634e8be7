#pragma once
// Files that are not regular files, made in a test's own temporary folder:
// named pipes, links, and copies of the nodes of /dev/null and /dev/zero
// (never the real ones).
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace nonregular {

struct Device {
    unsigned major, minor;
};
inline constexpr Device kNull = {1, 3};
inline constexpr Device kZero = {1, 5};

inline bool MakePipe(const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }

inline bool MakeLink(const std::string& target, const std::string& link)
{
    return symlink(target.c_str(), link.c_str()) == 0;
}

// Makes a copy of the device's node at path; empty when made, else why it
// could not be (only root makes device nodes).
inline std::string MakeDeviceNode(const std::string& path, Device d)
{
    if (geteuid() != 0)
        return "device nodes can only be made as root (mknod)";
    if (mknod(path.c_str(), S_IFCHR | 0666, makedev(d.major, d.minor)) != 0)
        return std::string("mknod refused: ") + std::strerror(errno);
    return {};
}

// What is at path itself, a link not followed.
inline bool IsLink(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}
inline bool IsPipe(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}
inline bool IsDeviceNode(const std::string& path, Device d)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == makedev(d.major, d.minor);
}

} // namespace nonregular
