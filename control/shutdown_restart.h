#pragma once
// Starting the automatic shut-down over again after an operator's action, with the time it
// last ran with. Nothing happens while the shut-down is switched off.

namespace velin {

class ShutdownRestart {
public:
    virtual void RestartShutdownTimer() = 0;

protected:
    ~ShutdownRestart() = default;
};

} // namespace velin
