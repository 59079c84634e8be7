#pragma once
// The tick counter: sixtieths of a second from a monotonic clock. Tests put a
// fake clock in its place.
#include "core/Types.h"

#include <functional>

Int32 Ticks();

// Replaces the clock; an empty function restores the real one. Returns the previous source.
std::function<Int32()> SetTicksSource(std::function<Int32()> source);

// A clock that moves only when told, installed for its lifetime.
class FakeTicks {
public:
    explicit FakeTicks(Int32 start = 1000);
    ~FakeTicks();
    FakeTicks(const FakeTicks&) = delete;
    FakeTicks& operator=(const FakeTicks&) = delete;

    void Advance(Int32 n) { now += n; }
    Int32 now;

private:
    std::function<Int32()> previous_;
};
