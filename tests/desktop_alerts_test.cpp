// Desktop alerts: which events tell the operator, with which text, and the tray state; and a
// notification through a real session bus to a stand-in notification service.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <gtest/gtest.h>

#include "app/settings.h"
#include "res/strings.h"
#include "calls/desktop_alerts.h"
#include "frame/main_frame.h"
#include "control/status_decoder.h"
#include "control/telegram_dispatch.h"
#include "support/frame_fixture.h"
#include "support/phone_book_file.h"
#include "support/qt_application.h"
#include "ui/desktop_notifier.h"

namespace velin {
namespace {

using namespace velin::testing;

// Calls are kept in the order they arrive, so a test can compare the whole history. Tray
// visibility keeps only its last value.
class RecordingSink : public AlertSink {
public:
    void Notify(const std::string& title, const std::string& body) override { told.push_back(title + ": " + body); }
    void ShowTray(bool visible) override { trayShown = visible; }
    void SetTrayState(TrayState s) override { states.push_back(s); }
    std::vector<std::string> told;
    bool trayShown = false;
    std::vector<TrayState> states;
};

class DesktopAlertsTest : public FrameFixture {
protected:
    // The setting goes into the profile before the frame is made. The alerts know the sink only
    // from SetSink on, so a tray seen as shown right after Start(true) was passed on by that call.
    void Start(bool on)
    {
        settings::SetNotifyEnabled(app.profile, on);
        MakeFrame();
        frame->alerts().SetSink(&sink);
    }
    void Dispatch(std::vector<std::uint8_t> data)
    {
        DispatchTelegram(*frame, std::make_unique<TelegrammTyp>(MakeCodecTelegram(tt::Control, data)));
    }
    void LinkState(bool up)
    {
        DispatchTelegram(*frame, std::make_unique<TelegrammTyp>(MakeLinkStateTelegram(up ? 1 : 0)));
    }
    // Status 68: channel, state, cause, the partner's number.
    void Channel(int c, int state, int cause = 0, const std::string& number = {})
    {
        // The number starts at index 18 of 43 and the zeros behind it end it. There is room for 25
        // bytes; a longer number would be copied past the end of the vector.
        std::vector<std::uint8_t> d(43, 0);
        d[0] = 68;
        d[1] = static_cast<std::uint8_t>(c);
        d[2] = static_cast<std::uint8_t>(state);
        d[3] = static_cast<std::uint8_t>(cause);
        std::copy(number.begin(), number.end(), d.begin() + 18);
        Dispatch(d);
    }
    // Status 29 with the send-sync bit: bit 1 of byte 9 set = not in sync.
    void SendSync(bool on)
    {
        // Byte numbers count six bytes ahead of the data, hence the "- 6": byte 9 of the telegram
        // is index 3 here.
        std::vector<std::uint8_t> d(30 - 6, 0);
        d[0] = 29;
        d[9 - 6] = on ? 0 : 0x02;
        Dispatch(d);
    }
    RecordingSink sink;
};

TEST_F(DesktopAlertsTest, CallsLinkAndSyncTellTheOperatorAndTheTrayFollows)
{
    // Prefix 03 and number 45 make 0345. The codec reports the caller as 90345, so the name is
    // found in spite of the extra leading digit.
    WritePhoneBook(app.programDirectory + "/velin.nrs", {{"Studio Nord", "03", {"45"}, ""}});
    Start(true);
    EXPECT_TRUE(sink.trayShown);
    frame->codecStatus().receiveSync = 1; // as extension report 52 says
    LinkState(true);
    ui.freeButtonResult = 1; // the incoming-call dialog: "Annehmen"
    Channel(0, 3, 0, "90345");
    Channel(0, 3, 0, "90345"); // repeated while it rings: told once
    Channel(0, 4, 0, "90345");
    // The alert needs a change: sync is first reported present during the call, then gone. Only
    // the second report tells.
    SendSync(true);
    SendSync(false);
    Channel(0, 1, 34);
    Channel(0, 2);
    Channel(0, 1, 16); // an orderly end tells nothing
    LinkState(false);
    LinkState(true);
    // ASSERT, because the lines below index the list. The five are the ring, the sync loss, the
    // end with cause 34, the link loss and its return; the very first link-up told nothing.
    ASSERT_EQ(sink.told.size(), 5u) << ::testing::PrintToString(sink.told);
    EXPECT_EQ(sink.told[0], "Ankommender Ruf: Ankommender Ruf von Studio Nord.");
    EXPECT_EQ(sink.told[1], str::L1("Synchronisation verloren: Die Synchronisation ist während der Verbindung verloren gegangen."));
    // rfind with start position 0 can match only at the beginning, so this is a prefix test that
    // leaves the rest of the text open.
    EXPECT_EQ(sink.told[2].rfind("Verbindung beendet: Das Netz hat die Verbindung beendet (Ursache 34", 0), 0u) << sink.told[2];
    EXPECT_EQ(sink.told[3].rfind("Codec-Verbindung verloren", 0), 0u);
    EXPECT_EQ(sink.told[4].rfind("Codec-Verbindung wieder da", 0), 0u);
    // NoLink stands before the first link telegram, then come link, first call, its end, second
    // call, its end, link loss and return. The repeated ring and the sync reports add no state.
    const std::vector<TrayState> expected = {TrayState::NoLink, TrayState::Link, TrayState::Call, TrayState::Link,
                                             TrayState::Call, TrayState::Link, TrayState::NoLink, TrayState::Link};
    EXPECT_EQ(sink.states, expected);
}

TEST_F(DesktopAlertsTest, DormantUnlessSwitchedOn)
{
    Start(false);
    EXPECT_FALSE(sink.trayShown);
    LinkState(true);
    ui.freeButtonResult = 2;
    Channel(0, 3, 0, "0777");
    Channel(0, 1, 21);
    LinkState(false);
    // A ring and a link loss both tell when alerts are on, so an empty list here shows the switch
    // at work.
    EXPECT_TRUE(sink.told.empty());
    settings::SetNotifyEnabled(app.profile, true);
    // Reload takes over the changed setting on the running frame, without a new sink or a restart.
    frame->alerts().Reload();
    EXPECT_TRUE(sink.trayShown);
}

// A stand-in for the desktop's notification service on a private session bus.
class NotificationStub : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList received;
public slots:
    // Qt builds the D-Bus signature from these parameter types, and a call has to match it.
    // Changing a type, even of an unused parameter, would keep the notification from arriving. The
    // returned 1 serves as the notification's id.
    uint Notify(const QString& app, uint, const QString&, const QString& summary, const QString& body,
                const QStringList&, const QVariantMap&, int)
    {
        received << app + "|" + summary + "|" + body;
        return 1;
    }
};

TEST(DesktopNotifierBus, ANotificationReachesTheServiceAndNothingHappensWithoutOne)
{
    QProcess daemon;
    // With --nofork the daemon stays this process's child, so kill() below reaches it;
    // --print-address writes the address that is read from its output.
    daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
    ASSERT_TRUE(daemon.waitForStarted(5000)) << "dbus-daemon is needed (package dbus-daemon)";
    ASSERT_TRUE(daemon.waitForReadyRead(5000));
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
    // Has to come before the first use of sessionBus(): Qt opens that connection once and keeps it
    // for the process.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());


    DesktopNotifier notifier;
    EXPECT_FALSE(DesktopNotifier::ServiceRunning());
    notifier.Notify("Ankommender Ruf", "niemand h\xF6rt"); // no service: nothing, no error

    NotificationStub stub;
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.registerService("org.freedesktop.Notifications"));
    // Notify is a plain slot, not marked scriptable, so it is reachable only because all slots are
    // exported.
    ASSERT_TRUE(bus.registerObject("/org/freedesktop/Notifications", &stub, QDBusConnection::ExportAllSlots));
    EXPECT_TRUE(DesktopNotifier::ServiceRunning());
    notifier.Notify("Ankommender Ruf", "Ankommender Ruf von M\xFCller.");
    // The slot runs from the event loop, so events must be processed here. The limit of 200 turns
    // lets an undelivered notification fail at the next check instead of hanging.
    for (int i = 0; i < 200 && stub.received.isEmpty(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(stub.received.size(), 1);
    // The byte 0xFC went in as a Latin-1 character and has to come out as a proper "ü".
    EXPECT_EQ(stub.received[0], QString::fromUtf8("VELIN Rozadediz|Ankommender Ruf|Ankommender Ruf von Müller."));
    daemon.kill();
    daemon.waitForFinished();
}

} // namespace
} // namespace velin

#include "desktop_alerts_test.moc"
