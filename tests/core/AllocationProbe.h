#pragma once
// Records the largest single request made through operator new while a probe
// is alive, so a test can show that a reader sized nothing from a count it
// had not checked.
#include <cstddef>

class AllocationProbe {
public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;

    std::size_t Largest() const;
};
