#pragma once
// The solver's thread setting (also the assembly's) for the life of the
// object.
#include "core/linear/Workers.h"

class ScopedThreading {
public:
    explicit ScopedThreading(workers::Threading t) : saved_(workers::SolverThreading()) { workers::SolverThreading() = t; }
    ~ScopedThreading() { workers::SolverThreading() = saved_; }
    ScopedThreading(const ScopedThreading&) = delete;
    ScopedThreading& operator=(const ScopedThreading&) = delete;

private:
    workers::Threading saved_;
};
