/*
 * Sends desktop notifications over the D-Bus session bus and shows a tray icon whose colour and
 * tooltip follow a state. The two are independent: Notify does nothing without a running
 * notification service, and the tray icon exists only while it is wanted and a tray is available.
 */
#include "ui/desktop_notifier.h"

#include <QColor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QVariantMap>

#include "res/strings.h"

namespace velin {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

QIcon StateIcon(TrayState state)
{
    const QColor colour = state == TrayState::Call   ? QColor(0x1E, 0x64, 0xD2)
                          : state == TrayState::Link ? QColor(0x2E, 0xA0, 0x43)
                                                     : QColor(0x90, 0x90, 0x90);
    // The circle leaves a margin of 3 pixels, enough for the 2 pixel outline, and the corners stay
    // transparent.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(140), 2));
    p.setBrush(colour);
    p.drawEllipse(QRectF(3, 3, 26, 26));
    return QIcon(pm);
}

QString TrayText(TrayState state)
{
    switch (state) {
    case TrayState::Call: return QString::fromLatin1(str::TrayCall);
    case TrayState::Link: return QString::fromLatin1(str::TrayLink);
    default: return QString::fromLatin1(str::TrayNoLink);
    }
}

} // namespace

DesktopNotifier::DesktopNotifier(QObject* parent) : QObject(parent) {}

DesktopNotifier::~DesktopNotifier() = default;

bool DesktopNotifier::ServiceRunning()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The order matters: the interface pointer is tested before it is used. The registration query
    // waits for the bus to answer.
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kService).value();
}

void DesktopNotifier::Notify(const std::string& title, const std::string& body)
{
    if (!ServiceRunning())
        return;
    QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    // The argument types must match the service's signature, hence the unsigned 0, which replaces
    // no earlier notification. The final -1 leaves the display time to the service.
    m << QStringLiteral("VELIN Rozadediz") << 0u << QStringLiteral("rozadediz") << QString::fromLatin1(title)
      << QString::fromLatin1(body) << QStringList() << QVariantMap() << -1;
    // Asynchronous: a slow notification service never holds up the window.
    QDBusConnection::sessionBus().asyncCall(m);
}

void DesktopNotifier::ShowTray(bool visible)
{
    if (!visible || !QSystemTrayIcon::isSystemTrayAvailable()) {
        tray_.reset();
        return;
    }
    // A repeated call with true keeps the existing icon.
    if (!tray_) {
        tray_ = std::make_unique<QSystemTrayIcon>();
        tray_->setIcon(StateIcon(state_));
        tray_->setToolTip(TrayText(state_));
        tray_->show();
    }
}

void DesktopNotifier::SetTrayState(TrayState state)
{
    // Stored even without an icon, so that a later ShowTray(true) starts with the current state.
    state_ = state;
    if (tray_) {
        tray_->setIcon(StateIcon(state));
        tray_->setToolTip(TrayText(state));
    }
}

} // namespace velin
