#pragma once
// Where the cgroups that hold this process keep their files. A controller
// (memory, cpu) is either one of cgroup v1, with a hierarchy of its own, or
// one of cgroup v2, in the one hierarchy of every v2 controller; a machine
// may have both (v1 controllers beside a v2 hierarchy without them). The
// hierarchies are found where /proc/self/mountinfo says they are mounted,
// the process's cgroup in each by /proc/self/cgroup.
#include <string>
#include <string_view>
#include <vector>

struct CgroupFolder {
    std::string path;  // the cgroup's folder, its files within
    bool v2 = false;   // of cgroup v2 (else v1): the files' names differ
};

// The folders of the cgroups, of either version, whose files would limit
// the process for that controller: its own cgroup first, then each parent
// up to the root of its hierarchy as mounted. Under root ("" for the
// system's; a test's own tree otherwise, where mount points are taken
// within it). A folder may lack the controller's files: it limits nothing.
std::vector<CgroupFolder> CgroupFolders(const std::string& root, std::string_view controller);
