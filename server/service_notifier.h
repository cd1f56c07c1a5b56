#pragma once
// What the service manager hears of the server through sd_notify: READY=1 once it listens, a
// STATUS= line with the codec link and the lease in words, WATCHDOG=1 from a timer on the main
// loop (a wedged loop stops the pings, and systemd restarts the service), STOPPING=1 when it
// ends. Built without libsystemd, or started without NOTIFY_SOCKET, all of it is silent.

#include <QTimer>

#include <functional>
#include <string>

#include "control/frame_observer.h"

namespace velin {

// sd_notify(0, state); false without libsystemd or without a service manager that listens.
bool NotifyServiceManager(const std::string& state);
// Half the watchdog interval the service manager asks for, in ms; 0 when it asks for none.
int WatchdogPingMs();

class ServiceNotifier : public FrameObserver {
public:
    using Notify = std::function<bool(const std::string& state)>;
    explicit ServiceNotifier(Notify notify = NotifyServiceManager);

    // READY=1 with the first status; the watchdog pings every pingMs (none for 0).
    void Ready(int pingMs);
    void Stopping();
    // Latin-1, e.g. "Codec verbunden, Client: Studio 2".
    std::string StatusText() const;

    void OnLinkStateChanged(bool up) override;
    void OnClientAdmitted(const std::string& name, const std::string& address) override;
    void OnClientLeft(const std::string& name, const std::string& address) override;

private:
    void SendStatus();

    Notify notify_;
    QTimer watchdog_;
    bool ready_ = false;
    bool linkUp_ = false;
    std::string client_; // name of the admitted client, empty while none
};

} // namespace velin
