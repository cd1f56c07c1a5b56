#pragma once
#include <chrono>
#include <cstdint>

namespace velin {

// Milliseconds on the monotonic clock (the system's "tick count").
inline std::int64_t TickCount()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A clock the logic can be given; tests substitute a fake one.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t Now() const = 0;
};

class SteadyClock final : public Clock {
public:
    std::int64_t Now() const override { return TickCount(); }
};

} // namespace velin
