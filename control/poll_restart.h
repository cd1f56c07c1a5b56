#pragma once
// The poll cycle as a subsystem sees it: it starts the cycle over when the codec's state
// changed under it, and leaves drawing to the status reply that is on its way.

namespace velin {

class PollRestart {
public:
    virtual void RestartPolling() = 0;
    // A status request is out: its reply redraws the panel.
    virtual bool StatusRequestPending() const = 0;

protected:
    ~PollRestart() = default;
};

} // namespace velin
