/*
 * Tells the service manager when the server is ready, stopping or changed, and pings its watchdog
 * from a timer. Link and client events update the remembered state first and then send a status
 * line built from it. Messages go through notify_, so the texts are built the same way whatever
 * function delivers them.
 */
#include "server/service_notifier.h"

#include <QString>

#include <algorithm>
#include <climits>

#ifdef VELIN_HAVE_SYSTEMD
#include <systemd/sd-daemon.h>
#endif

#include "res/strings.h"
#include "server/server_texts.h"

namespace velin {

bool NotifyServiceManager(const std::string& state)
{
#ifdef VELIN_HAVE_SYSTEMD
    // sd_notify returns 0 when there is no service manager to tell, so false covers that case as
    // well as errors.
    return sd_notify(0, state.c_str()) > 0;
#else
    (void)state;
    return false;
#endif
}

int WatchdogPingMs()
{
#ifdef VELIN_HAVE_SYSTEMD
    std::uint64_t usec = 0;
    if (sd_watchdog_enabled(0, &usec) <= 0 || usec == 0)
        return 0;
    // Half the watchdog interval, in milliseconds: 30 s is 30000000 microseconds and gives 15000.
    // The lower bound of 1 keeps a tiny interval from becoming 0, which means no pings.
    return static_cast<int>(std::clamp<std::uint64_t>(usec / 2000, 1, INT_MAX));
#else
    return 0;
#endif
}

ServiceNotifier::ServiceNotifier(Notify notify) : notify_(std::move(notify))
{
    QObject::connect(&watchdog_, &QTimer::timeout, [this] { notify_("WATCHDOG=1"); });
}

void ServiceNotifier::Ready(int pingMs)
{
    ready_ = true;
    notify_("READY=1\nSTATUS=" + QString::fromLatin1(StatusText()).toUtf8().toStdString());
    if (pingMs > 0) {
        // The timer first fires after pingMs, so one ping is sent at once.
        notify_("WATCHDOG=1");
        watchdog_.start(pingMs);
    }
}

void ServiceNotifier::Stopping()
{
    // The pings go on while the server closes: closing the link may take seconds.
    notify_("STOPPING=1");
}

std::string ServiceNotifier::StatusText() const
{
    return (linkUp_ ? server_text::StatusLinkUp : server_text::StatusLinkDown) + ", " +
           (client_.empty() ? server_text::StatusNoClient : str::Fill(server_text::StatusClient, client_));
}

void ServiceNotifier::SendStatus()
{
    // Changes before Ready are only remembered; Ready then sends the state they led to.
    if (ready_)
        notify_("STATUS=" + QString::fromLatin1(StatusText()).toUtf8().toStdString());
}

void ServiceNotifier::OnLinkStateChanged(bool up)
{
    linkUp_ = up;
    SendStatus();
}

void ServiceNotifier::OnClientAdmitted(const std::string& name, const std::string&)
{
    client_ = name;
    SendStatus();
}

void ServiceNotifier::OnClientLeft(const std::string&, const std::string&)
{
    // Only one name is held, so a leaving client clears it without a comparison.
    client_.clear();
    SendStatus();
}

} // namespace velin
