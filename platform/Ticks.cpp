#include "platform/Ticks.h"

#include <chrono>

namespace {

// The steady clock counts from an arbitrary point (boot on most systems). The
// count is kept within the positive Int32 range so that the first difference
// against a stored 0 is never negative.
Int32 SteadyTicks()
{
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<Int32>((ms * 60 / 1000) & 0x7FFFFFFF);
}

std::function<Int32()>& Source()
{
    static std::function<Int32()> source;
    return source;
}

} // namespace

Int32 Ticks() { return Source() ? Source()() : SteadyTicks(); }

std::function<Int32()> SetTicksSource(std::function<Int32()> source)
{
    auto previous = std::move(Source());
    Source() = std::move(source);
    return previous;
}

FakeTicks::FakeTicks(Int32 start) : now(start), previous_(SetTicksSource([this] { return now; })) {}

FakeTicks::~FakeTicks() { SetTicksSource(std::move(previous_)); }
