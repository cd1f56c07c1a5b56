#pragma once
// SIGTERM (a desktop logout), SIGINT and SIGHUP as events of the event loop, so that the program
// can close as the operator's close box would: settings written, port unlocked, link closed.
// The handler only writes the signal's number to a pipe; a socket notifier reads it on the
// thread that made this object and calls onSignal there. One such object at a time.

#include <functional>
#include <memory>

class QSocketNotifier;

namespace velin {

class TerminationSignals {
public:
    explicit TerminationSignals(std::function<void(int signal)> onSignal);
    ~TerminationSignals();  // the default handlers again
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // false when the pipe or a handler could not be set up (the signals then end the program).
    bool ok() const { return ok_; }

private:
    void Drain();

    std::function<void(int)> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool ok_ = false;
};

} // namespace velin
