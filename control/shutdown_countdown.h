#pragma once
// The automatic shut-down: a call holds it off, and its end starts the countdown again from
// the configured time.

namespace velin {

class ShutdownCountdown {
public:
    virtual void RestartShutdownCountdown() = 0;
    virtual void StopShutdownCountdown() = 0;

protected:
    ~ShutdownCountdown() = default;
};

} // namespace velin
