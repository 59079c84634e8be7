#pragma once
// The threads worth running at once, as the system allows them: the
// machine's hardware threads, the process's affinity mask (taskset) and the
// CPU time its cgroups allow. The program tells the solver's team from here
// (workers::SetMachineThreads).
#include <string>

// What the system lets the process run on; 0 where it does not say.
struct CpuAllowance {
    int hardware = 0;  // the machine's hardware threads
    int affinity = 0;  // the CPUs of the process's affinity mask
    int quota = 0;     // the CPUs' worth of time its cgroups allow, rounded up
};

// The process's; the cgroup files read under root ("" for the system's, a
// test's own tree otherwise): the least quota of its cgroup and those above
// it, cpu.max in cgroup v2, cpu.cfs_quota_us over cpu.cfs_period_us in v1.
// The files are outside input: one missing or not understood limits nothing.
CpuAllowance ReadCpuAllowance(const std::string& root = "");
// The threads worth running on it: the least it allows, at least 1.
int ThreadsAllowed(const CpuAllowance& allowance);
// ThreadsAllowed(ReadCpuAllowance()), read afresh.
int AllowedThreads();
