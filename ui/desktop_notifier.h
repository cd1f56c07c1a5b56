#pragma once
// The desktop side of the alerts: freedesktop notifications over the session bus (nothing when no
// notification service runs) and a tray icon that shows the link and call state in its colour.

#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <memory>

#include "calls/desktop_alerts.h"

namespace velin {

class DesktopNotifier : public QObject, public AlertSink {
public:
    explicit DesktopNotifier(QObject* parent = nullptr);
    ~DesktopNotifier() override;

    void Notify(const std::string& title, const std::string& body) override;
    void ShowTray(bool visible) override;
    void SetTrayState(TrayState state) override;

    // Whether a notification service is on the session bus.
    static bool ServiceRunning();

private:
    std::unique_ptr<QSystemTrayIcon> tray_;
    TrayState state_ = TrayState::NoLink;
};

} // namespace velin
