/*
 * Carries a signal from OnSignal to a normal callback through g_pipe, which is static because a
 * handler gets no object pointer. The pipe and notifier are ready before the handlers go in. Drain
 * then passes each byte on.
 */
#include "app/termination_signals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace velin {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int g_pipe[2] = {-1, -1};

extern "C" void OnSignal(int sig)
{
    // write may change errno, which the interrupted code may still have to read.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(sig);
    // A full pipe already holds a request to close; losing this one changes nothing.
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal))
{
    // A second object stops here without a notifier, so its destructor leaves the first one's pipe
    // alone.
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Drain(); });

    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ok_ = true;
    // The call stands before ok_ so that one failure does not skip the signals after it.
    for (int sig : kSignals)
        ok_ = ::sigaction(sig, &action, nullptr) == 0 && ok_;
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier_)
        return;
    // The handlers go before the pipe closes, or a late signal would write to a closed or reused
    // descriptor.
    for (int sig : kSignals)
        ::signal(sig, SIG_DFL);
    notifier_.reset();
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void TerminationSignals::Drain()
{
    unsigned char bytes[16];
    ssize_t n = 0;
    while ((n = ::read(g_pipe[0], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            if (onSignal_)
                onSignal_(bytes[i]);
        }
    }
}

} // namespace velin
