#pragma once
// The idle shut-down: the program ends when the operator has done nothing for the set time.
// Commands that count as activity start the countdown again; the program settings change it.

#include <cstdint>

namespace velin {

struct ShutdownSetting {
    bool enabled = false;
    std::int64_t timeMs = 0;
};

class ShutdownCountdown {
public:
    // Starts the countdown again from the set time; nothing while the shut-down is off.
    virtual void RestartShutdownCountdown() = 0;
    virtual void StopShutdownCountdown() = 0;
    virtual ShutdownSetting CurrentShutdownSetting() const = 0;
    // Takes the new setting and the full time as remaining; a running countdown goes on.
    virtual void ChangeShutdownSetting(const ShutdownSetting& setting) = 0;

protected:
    ~ShutdownCountdown() = default;
};

} // namespace velin
