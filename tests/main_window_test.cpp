// The Qt main window on the offscreen platform: the status panel's controls and layout, the
// control surface over widgets, the UI service's timers and waits, the status bars, menus,
// geometry and closing, against the codec simulator where a codec is needed.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "app/app_context.h"
#include "app/clock.h"
#include "app/timing.h"
#include "control/status_decoder.h"
#include "frame/settings_parts.h"
#include "link/codec_link.h"
#include "res/ids.h"
#include "res/strings.h"
#include "sim/codec_sim.h"
#include "sim/device_model.h"
#include "ui/caption_bar.h"
#include "ui/channel_leds.h"
#include "settings/config_dialog.h"
#include "ui/config_dialog.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/qt_surface.h"
#include "ui/qt_ui_service.h"
#include "ui/status_bars.h"
#include "ui/status_panel.h"
#include "ui/wait_dialog.h"
#include "support/frame_fixture.h"
#include "support/qt_application.h"
#include "support/window_doubles.h"
#include "support/call_states.h"

using namespace velin;
using namespace velin::testing;

namespace {


// Both limits are needed: a light grey such as (220, 220, 220) has enough red but fails on green
// and blue, and black fails on red. Blended edge pixels of red text mostly fall outside, so counts
// cover the solid strokes.
bool IsRed(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
}

// Adds each predicate result as 0 or 1. An image without pixels gives 0, so a check for more than
// n matches fails on an empty grab, while a check for 0 matches would pass on it.
int CountPixels(const QImage& image, const std::function<bool(QRgb)>& pred)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += pred(image.pixel(x, y));
    return n;
}

// Runs the event loop until pred holds or ms pass.
bool Pump(const std::function<bool()>& pred, int ms)
{
    // A throwaway service with an empty profile and its own clock does the pumping, so callers
    // need no window. The owner widget, profile and clock are declared first because the temporary
    // service refers to them until the return value is ready.
    Profile none;
    SteadyClock clock;
    QWidget owner;
    return QtUiService(&owner, none, clock).PumpUntil(pred, ms);
}

// Tests first write profile entries, switches or a port, then build the window with MakeWindow, or
// with CreateWindow when the link and timers are needed too. Settings are picked up while the
// window is being created, so a later change to the profile needs a new window.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The port entry names a path inside the program directory that does not exist. A test
        // with a codec overwrites it through UsePort before the window is created.
        velin::testing::PrepareTestApp(dir, app);
        // No port by default: tests that need a codec start the simulator.
        app.profile.WriteString("Ports", "Codec1Port", app.programDirectory + "/no-such-port");
    }
    void TearDown() override
    {
        // The window goes first: its link may still hold the port of a simulator, and its scripted
        // dialogs write to members of this fixture.
        window.reset();
        sims.clear();
        ResetTimes();
    }

    // Each simulator sits behind its own pointer, so a reference returned earlier stays valid when
    // a second call grows the vector. A failed start is reported as a test failure, but the
    // reference is returned all the same.
    sim::CodecSimulator& StartSim()
    {
        sims.push_back(std::make_unique<sim::CodecSimulator>());
        std::string error;
        EXPECT_TRUE(sims.back()->Start(&error)) << error;
        return *sims.back();
    }
    // Takes effect only if called before the window opens its link in Create.
    void UsePort(const sim::CodecSimulator& s) { app.profile.WriteString("Ports", "Codec1Port", s.SlavePath()); }

    // The window with its modal parts scripted: messages are recorded, the configuration dialog
    // runs onConfigDialog (or is cancelled).
    MainWindow& MakeWindow()
    {
        // Messages and dialog calls go into the same list, so a test can check their order as well
        // as their text.
        boxes.onMessage = [this](const std::string& text) { events.push_back("message: " + text); };
        // Three outcomes: the real Qt dialog, the test's own script, or, with no script set,
        // false, which stands for a cancelled dialog.
        settingsDialogs.onConfiguration = [this](CConfigDialog& dialog) {
            // The flag is read when the dialog is requested, not when the window is built, so a
            // test may set it between MakeWindow and Create.
            if (realConfigDialog)
                return settingsDialogs.Qt().RunConfigurationDialog(dialog);
            events.push_back("configuration dialog");
            return onConfigDialog ? onConfigDialog() : false;
        };
        // The window keeps using boxes and settingsDialogs through these pointers, so both must
        // outlive it. When a window already exists, the new one is constructed before the
        // assignment destroys the old one; tests that need the old one gone first call
        // window.reset().
        window = std::make_unique<MainWindow>(app, nullptr, &boxes, DialogRunners{.settings = &settingsDialogs});
        // The doubles can learn about the window only now, since it takes them as constructor
        // arguments. Both steps must come before Create, which can already ask for a message or
        // the configuration dialog.
        boxes.window = window.get();
        settingsDialogs.Attach(window.get(), window->Ui());
        return *window;
    }
    MainWindow& CreateWindow()
    {
        // Construction builds the widgets; Create then opens the port. Tests of controls, surface
        // or UI service alone stop after MakeWindow.
        MakeWindow();
        EXPECT_TRUE(window->Create());
        return *window;
    }

    // Looks the widget up through the surface, by the same id the program logic uses. Tests cast
    // the result with qobject_cast, which turns a wrong type as well as a null pointer into null.
    QWidget* Control(int id) const { return window->Surface().Find(id); }
    QString PcLinkText() const { return window->StatusBar()->PcLink()->Text(); }

    QTemporaryDir dir;
    AppContext app;
    std::vector<std::unique_ptr<sim::CodecSimulator>> sims;
    velin::testing::RecordedMessages boxes;
    velin::testing::ScriptedSettingsDialogs settingsDialogs;
    // TearDown destroys it explicitly while the members declared below, which the scripted dialogs
    // use, still exist; plain member destruction would remove those first.
    std::unique_ptr<MainWindow> window;
    std::vector<std::string> events;
    // Stands in for the operator inside the dialog; its return value is the dialog's result, true
    // for accepted.
    std::function<bool()> onConfigDialog;
    bool realConfigDialog = false; // Qt's own configuration dialog
};

// ---- Status panel

TEST_F(MainWindowTest, PanelHoldsEveryControlWithItsIdAndText)
{
    // The controls exist as soon as the window is constructed, so Create and a port are not needed
    // here.
    MakeWindow();
    struct Case {
        int id;
        const char* text; // nullptr: a value field or list without caption of its own
    };
    const Case cases[] = {
        {ids::CmdConnect, "&Verbinden"}, {ids::CmdHangUp, "&Trennen"}, {ids::PartnerList, nullptr},
        {ids::ChargesLabel, "Gebühren:"}, {ids::Charges, nullptr}, {ids::ConfigurationCombo, nullptr},
        {ids::SendRateLabel, "Datenrate:"}, {ids::ReceiveRateLabel, "Datenrate:"},
        {ids::SendSampleRateLabel, "Sampl.Freq."}, {ids::ReceiveSampleRateLabel, "Sampl.Freq."},
        {ids::SendModeLabel, "Modus"}, {ids::ReceiveModeLabel, "Modus"}, {ids::ReceiveSyncLabel, "Sync."},
        {ids::SendCmdLabel, "CMD :"}, {ids::ReceiveCmdLabel, "CMD :"}, {ids::SendAudioLabel, "Audio :"},
        {ids::ReceiveAudioLabel, "Audio :"}, {ids::OptionsGroup, "Optionen"}, {ids::OptionCmd, "CMD"},
        {ids::OptionSecond, "LSD"}, {ids::OptionThird, "Add.Data"}, {ids::MpegSourceGroup, "MPEG-Quelle"},
        {ids::MpegSourceAnalog, "Analog"}, {ids::MpegSourceA, "Handset"}, {ids::CmdSourceGroup, "CMD-Quelle"},
        {ids::CmdSourceNormal, "Normal"}, {ids::CmdSourceB, "Analog"}, {ids::CmdSourceA, "Handset"},
        {ids::RemoteGroup, "Fernsteuerung"}, {ids::ExpandCheck, nullptr}, {ids::PanelFrame, nullptr},
    };
    for (const Case& c : cases) {
        QWidget* w = Control(c.id);
        // ASSERT rather than EXPECT, because the widget is dereferenced below.
        ASSERT_NE(w, nullptr) << c.id;
        if (c.text) {
            // The table is UTF-8 while the surface returns Latin-1: the ü of "Gebühren:" is two
            // bytes in the table and one in the surface's text, hence the conversion. The
            // accessible name is a QString and is compared without that step.
            EXPECT_EQ(window->Surface().Text(c.id), str::L1(c.text)) << c.id;
            EXPECT_EQ(w->accessibleName(), AccessibleText(QString::fromUtf8(c.text))) << c.id;
        }
    }
    // One check covers two errors, since the cast gives null both for a missing id and for a
    // widget that is not a label.
    for (int id : {1060, 1061, 1062, 1063, 1064, 1065, 1066, 1067, 1075, 1081, 1082, 1091, 1092, 1093})
        EXPECT_NE(qobject_cast<QLabel*>(Control(id)), nullptr) << id;
    for (int id = ids::SignalFirst; id <= ids::SignalLast; ++id)
        EXPECT_NE(qobject_cast<QCheckBox*>(Control(id)), nullptr) << id;
    for (int id = ids::LedFirst; id <= ids::LedLast; ++id)
        EXPECT_NE(Control(id), nullptr) << id;
    // The configurations as radio buttons exist but are never shown.
    for (int id : ids::AnswerAsButtons) {
        // isHidden reads the button's own state, so it would catch a button left visible even
        // though the window itself has not been shown.
        ASSERT_NE(qobject_cast<QRadioButton*>(Control(id)), nullptr) << id;
        EXPECT_TRUE(Control(id)->isHidden()) << id;
    }
    EXPECT_EQ(Control(ids::PartnerList)->accessibleName(), "Partner");
    // These two captions are found by object name, not by a numeric id like the controls above.
    EXPECT_EQ(window->Panel()->findChild<QLabel*>("partnerLabel")->text(), "Partner:");
    EXPECT_EQ(window->Panel()->findChild<QLabel*>("ledLabel")->text(), "Leitungsstatus");
}

TEST_F(MainWindowTest, CollapsedWindowShowsTheCallControlsAndTheExpandedOneEverything)
{
    // With no Expand entry written the window starts collapsed, so it ends at the top edge of the
    // panel frame and its status bar lies directly above that edge.
    CreateWindow();
    const Rect frame1161 = window->ControlRect(ids::PanelFrame);
    const int barTop = window->StatusBar()->mapToGlobal(QPoint(0, 0)).y();
    // Above 1161 and not covered by the status bar of the collapsed window.
    for (int id : {ids::CmdConnect, ids::CmdHangUp, ids::PartnerList, ids::LedFirst, ids::Charges, ids::SendDataRate,
                   ids::ReceiveAudio, ids::ConfigurationCombo, ids::ExpandCheck}) {
        const Rect r = window->ControlRect(id);
        // The bar takes the lowest strip of the collapsed window, so a control must end above that
        // strip too. With a frame top of 200 and an allowance of 22, the lowest permitted bottom
        // edge is 178.
        EXPECT_LE(r.bottom, frame1161.top - window->Panel()->BarAllowance()) << id;
    }
    // Inside 1161, clear of the status bar of the expanded window.
    for (int id : {ids::OptionsGroup, ids::MpegSourceGroup, ids::CmdSourceGroup, ids::RemoteGroup}) {
        const Rect r = window->ControlRect(id);
        EXPECT_GE(r.top, frame1161.top) << id;
        // The same rule for the expanded window, measured from the frame's bottom edge, where the
        // status bar sits once the window has grown.
        EXPECT_LE(r.bottom, frame1161.bottom - window->Panel()->BarAllowance()) << id;
    }
    EXPECT_GE(window->StatusBar()->height(), 1);
    // Both sides are screen coordinates, and the bottom edge is exclusive: a bar starting at 300
    // with a height of 20 belongs to a window whose bottom is 320.
    EXPECT_EQ(barTop + window->StatusBar()->height(), window->FrameRect().bottom);
}

// The window's height is taken from the panel frame's position, so the layout must keep the space
// of hidden rows. If it closed up, the frame would move and the window edge would no longer match
// it.
TEST_F(MainWindowTest, HidingRateRowsLeavesThePanelFrameInPlace)
{
    CreateWindow();
    const Rect before = window->ControlRect(ids::PanelFrame);
    for (int id : {1194, 1060, 1195, 1061, 1196, 1062, 1198, 1082, 1081, 1199, 1200, 1092, 1033, 1292})
        window->Surface().SetVisible(id, false);
    const Rect after = window->ControlRect(ids::PanelFrame);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.bottom, before.bottom);
}

// ---- Geometry, closing, menus

TEST_F(MainWindowTest, ExpandSizesTheWindowToThePanelFrame)
{
    struct Case {
        int expand;
        int network;
    };
    // All four combinations are tried, each with a freshly created window, because the network
    // bar's height has to be added in the collapsed and the expanded state alike.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
        app.profile.WriteInt("Settings", "Expand", c.expand);
        app.profile.WriteInt("Ports", "Network", c.network);
        CreateWindow();
        const Rect f = window->FrameRect();
        const Rect p = window->ControlRect(ids::PanelFrame);
        const int extra = c.network ? kNetworkBarHeight : 0;
        // With a frame from 200 to 420, the collapsed window ends at 200 and the expanded one at
        // 420; the network bar moves either edge down by kNetworkBarHeight.
        EXPECT_EQ(f.bottom, (c.expand ? p.bottom : p.top) + extra) << c.expand << c.network;
        EXPECT_EQ(f.right, p.right) << c.expand << c.network;
        // isHidden looks at the bar's own flag, so the answer does not depend on whether the
        // window is on screen.
        EXPECT_EQ(window->NetworkBar()->isHidden(), c.network == 0);
        EXPECT_EQ(window->Surface().IsChecked(ids::ExpandCheck), c.expand != 0);
    }
}

TEST_F(MainWindowTest, ClickingExpandGrowsAndShrinksTheWindow)
{
    CreateWindow();
    auto* expand = qobject_cast<QCheckBox*>(Control(ids::ExpandCheck));
    ASSERT_NE(expand, nullptr);
    const int top = window->FrameRect().top;
    expand->click();
    EXPECT_EQ(window->FrameRect().bottom, window->ControlRect(ids::PanelFrame).bottom);
    EXPECT_EQ(window->FrameRect().top, top);
    // The choice is stored on the click itself, not on closing. The default of -1 tells a missing
    // entry from a stored 0.
    EXPECT_EQ(app.profile.ReadInt("Settings", "Expand", -1), 1);
    expand->click();
    EXPECT_EQ(window->FrameRect().bottom, window->ControlRect(ids::PanelFrame).top);
    EXPECT_EQ(app.profile.ReadInt("Settings", "Expand", -1), 0);
}

// Four rounds share one profile, so each starts from the position the previous one left: closing
// while minimised, a start from an unreachable position, a normal close, and a close requested by
// the program.
TEST_F(MainWindowTest, ClosingStoresThePositionOnlyWhenNotMinimised)
{
    app.profile.WriteInt("Settings", "MainX", 40);
    app.profile.WriteInt("Settings", "MainY", 30);
    CreateWindow();
    EXPECT_EQ(window->FrameRect().left, 40);
    EXPECT_EQ(window->FrameRect().top, 30);
    window->show();
    window->move(123, 45);
    // The window has been moved to 123, 45 before it is minimised, so the old values 40 and 30 can
    // survive the close only if nothing is stored.
    window->setWindowState(Qt::WindowMinimized);
    bool closed = false;
    QObject::connect(window.get(), &MainWindow::closed, [&] { closed = true; });
    window->close();
    EXPECT_TRUE(closed);
    // Besides hiding the window, closing must mark the connection as closing and stop the poll
    // timer; otherwise polling would go on behind a closed window.
    EXPECT_EQ(window->Frame().connection().Closing(), 1);
    EXPECT_FALSE(window->Ui().TimerActive(ids::TimerPoll));
    EXPECT_EQ(app.profile.ReadInt("Settings", "MainX", -1), 40);
    EXPECT_EQ(app.profile.ReadInt("Settings", "MainY", -1), 30);

    // A position from a screen that is gone does not leave the window out of reach.
    window.reset();
    // MainY is still 30 from the round above, yet both edges are expected at the screen's origin:
    // an unreachable position is replaced as a whole, not one coordinate at a time.
    app.profile.WriteInt("Settings", "MainX", -9000);
    CreateWindow();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(window->FrameRect().left, screen.left());
    EXPECT_EQ(window->FrameRect().top, screen.top());

    window.reset();
    CreateWindow();
    window->show();
    window->move(123, 45);
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(app.profile.ReadInt("Settings", "MainX", -1), 123);
    EXPECT_EQ(app.profile.ReadInt("Settings", "MainY", -1), 45);

    // The automatic shut-down asks for the close the way the operator's close box does.
    window.reset();
    CreateWindow();
    window->show();
    window->move(77, 66);
    // The request only enters the event queue, so the caller finishes its own work with the window
    // still open. The pump below lets it be delivered.
    window->Ui().PostCloseRequest();
    EXPECT_TRUE(window->isVisible()); // queued, not at once
    EXPECT_TRUE(Pump([&] { return !window->isVisible(); }, 2000));
    EXPECT_EQ(window->Frame().connection().Closing(), 1);
    EXPECT_EQ(app.profile.ReadInt("Settings", "MainX", -1), 77);
}

TEST_F(MainWindowTest, MenuVariantFollowsTheSwitches)
{
    struct Case {
        int lv, rpk, fullMenu;
        int variant;
        // A vector, because the order in the menu bar counts; the System commands are a set, so
        // their order is not checked.
        std::vector<QString> topLevel;
        std::set<int> system; // commands of the System menu
    };
    const std::vector<Case> cases = {
        {0, 0, 1, 2, {"Telefon&buch", "&System", "&Hilfe"}, {32798, 32776, 32787, 32788, 32797, 32802, 32809, 32786, 32784}},
        {1, 0, 1, 212, {"Telefon&buch", "&System", "&Hilfe"}, {32798, 32776, 32786, 32784}},
        {1, 1, 1, 214, {"Telefon&buch", "&System", "&Hilfe"}, {32798, 32776, 32788, 32810, 32809, 32786, 32784}},
        {0, 0, 0, 2, {"&Hilfe"}, {}},
    };
    // The last case has the same variant number as the first but shows Help alone: fullMenu takes
    // menus away without changing the variant.
    for (const Case& c : cases) {
        app.lvSwitch = c.lv;
        app.rpkSwitch = c.rpk;
        app.fullMenu = c.fullMenu;
        CreateWindow();
        EXPECT_EQ(window->MenuVariant(), c.variant);
        std::vector<QString> top;
        std::set<int> system;
        for (QAction* a : window->MenuBar()->actions()) {
            top.push_back(a->text());
            if (a->text() == "&System")
                for (QAction* item : a->menu()->actions())
                    if (!item->isSeparator())
                        system.insert(item->data().toInt());
        }
        EXPECT_EQ(top, c.topLevel) << c.variant;
        EXPECT_EQ(system, c.system) << c.variant;
        // Checked in every round, so the About entry must exist in each variant, even with the
        // menus reduced to Help.
        ASSERT_NE(window->MenuAction(ids::CmdAbout), nullptr);
        EXPECT_EQ(window->MenuAction(ids::CmdAbout)->text(), QString::fromUtf8("&Über Velin Rozadediz"));
    }
}

TEST_F(MainWindowTest, MenuEntriesAreEnabledByTheFrameAndHelpOpensTheGuide)
{
    // The guide is written into the test's own directory and named in helpPath before the window
    // exists, so the sentence searched for at the end can come only from this file.
    const QString guide = dir.filePath("KestroD.html");
    QFile file(guide);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body><h1>Bedienung</h1><p>Verbinden und Trennen.</p></body></html>");
    file.close();
    app.helpPath = QFile::encodeName(guide).toStdString();
    CreateWindow();

    QAction* help = window->MenuAction(ids::CmdHelp);
    ASSERT_NE(help, nullptr);
    // No menu is opened in this test, so the enabled states are brought up to date by calling
    // UpdateMenu directly.
    for (QAction* top : window->MenuBar()->actions())
        window->UpdateMenu(top->menu());
    EXPECT_TRUE(help->isEnabled());
    EXPECT_TRUE(window->MenuAction(ids::CmdAbout)->isEnabled());
    // Every entry follows the frame's command update: no handler or a rule that says no disables
    // it; a handler without a rule of its own enables it whatever the resource says.
    using K = CMainFrame::RouteKind;
    // A route is a handler plus an optional rule. The first one has a handler but its rule
    // refuses, so the entry is disabled; the second leaves the rule empty, which counts as
    // permission.
    window->Frame().AddRoute(K::Command, ids::CmdPcPhoneBook, {[] {}, [] { return false; }});
    window->Frame().AddRoute(K::Command, ids::CmdMakeln, {[] {}, {}});
    // The states from the first pass date from before the two routes were added, so the menus have
    // to be updated again.
    for (QAction* top : window->MenuBar()->actions())
        window->UpdateMenu(top->menu());
    for (QAction* top : window->MenuBar()->actions()) {
        for (QAction* a : top->menu()->actions()) {
            if (!a->isSeparator()) {
                // Comparing with the frame's own answer covers all entries without a second table
                // of expected states here.
                EXPECT_EQ(a->isEnabled(), window->Frame().OnUpdateCommand(a->data().toInt())) << a->data().toInt();
            }
        }
    }
    EXPECT_FALSE(window->MenuAction(ids::CmdPcPhoneBook)->isEnabled());
    EXPECT_TRUE(window->MenuAction(ids::CmdMakeln)->isEnabled());
    EXPECT_FALSE(window->Frame().OnUpdateCommand(4711)); // no handler: the rule the window relies on

    help->trigger();
    ASSERT_NE(window->Help(), nullptr);
    EXPECT_TRUE(window->Help()->isVisible());
    // The plain text shows that the HTML was parsed and displayed, not merely that a window
    // opened.
    EXPECT_TRUE(window->Help()->toPlainText().contains("Verbinden und Trennen."));
}

// ---- Link state, busy port

TEST_F(MainWindowTest, PcLinkPaneTurnsFromRedToBlackWhenTheCodecAnswers)
{
    UsePort(StartSim());
    CreateWindow();
    // The port opened at the first attempt, so neither a message nor the configuration dialog
    // appeared. Not connected below therefore means an open port without an answer so far.
    EXPECT_TRUE(events.empty());
    PcLinkPane* pane = window->StatusBar()->PcLink();
    EXPECT_EQ(pane->objectName(), "59144");
    EXPECT_EQ(PcLinkText(), QString::fromLatin1(str::PcNotConnected));
    EXPECT_EQ(pane->accessibleName(), PcLinkText());
    EXPECT_EQ(pane->TextColour(), QColor(255, 0, 0));
    // The window is never shown here, so the pane is given its preferred size by hand; otherwise
    // the text might not fit into the grabbed image.
    pane->resize(pane->sizeHint());
    // The colour property alone would not prove anything is painted, so the grab must contain some
    // solid red pixels. The low limit leaves room for different fonts.
    EXPECT_GT(CountPixels(pane->grab().toImage(), IsRed), 10);
    EXPECT_EQ(window->Ui().TimerInterval(ids::TimerPoll), 200);

    // Gives the simulator something to answer. The change is awaited for up to 3 seconds with
    // ASSERT, since the checks below make sense only once the pane has switched.
    window->Frame().SendControl(4, 0, 0, 0);
    ASSERT_TRUE(Pump([&] { return PcLinkText() == QString::fromLatin1(str::PcConnected); }, 3000));
    EXPECT_EQ(pane->accessibleName(), "PC verbunden");
    EXPECT_EQ(pane->TextColour(), QColor(0, 0, 0));
    const QImage connected = pane->grab().toImage();
    EXPECT_EQ(CountPixels(connected, IsRed), 0);
    // Together with the check for no red, this rules out a blank pane, which would also contain no
    // red pixels.
    EXPECT_GT(CountPixels(connected, [](QRgb c) { return qGray(c) < 60; }), 10);
}

TEST_F(MainWindowTest, BusyPortShowsTheMessageThenTheConfigurationDialog)
{
    sim::CodecSimulator& s = StartSim();
    UsePort(s);
    // Holds the port through a link of its own, so the window's first attempt to open it inside
    // Create must fail.
    CCodecLink holder; // a second instance on the same port
    ASSERT_EQ(holder.Open(s.SlavePath()), 1);
    // Runs in the place of the dialog. The port name stays the same; returning true makes the
    // window try again, and this time the port is free. The script refers to the local holder and
    // is needed only during CreateWindow.
    onConfigDialog = [&] {
        holder.Close(); // the operator frees the port
        return true;
    };
    CreateWindow();
    // Exactly two entries: one message, then one dialog. A second failure after the port was freed
    // would add more.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "message: " + str::PortBusy);
    EXPECT_EQ(events[1], "configuration dialog");
    ASSERT_NE(window->Frame().serialLink(), nullptr);
    EXPECT_TRUE(window->Frame().serialLink()->IsOpen());
}

TEST_F(MainWindowTest, ConfigurationDialogChangesThePortAndTheNewLinkOpens)
{
    sim::CodecSimulator& busy = StartSim();
    // Two simulators run at once: the first port is held by another link, the second is the one
    // chosen in the dialog.
    sim::CodecSimulator& free = StartSim();
    UsePort(busy);
    CCodecLink holder;
    ASSERT_EQ(holder.Open(busy.SlavePath()), 1);
    MakeWindow();
    realConfigDialog = true; // driven from the event loop
    bool dialogSeen = false;
    // Create does not return while the modal dialog is open, so the test has to act from a timer
    // that fires inside the dialog's own event loop.
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<ConfigurationWindow*>(QApplication::activeModalWidget());
        // The timer also fires before the dialog is up; those ticks do nothing and the next one
        // tries again.
        if (!dialog)
            return;
        dialogSeen = true;
        auto* port = dialog->findChild<QComboBox*>(QString::number(ids::config::Port));
        auto* rate = dialog->findChild<QComboBox*>(QString::number(ids::config::Rate));
        auto* parity = dialog->findChild<QComboBox*>(QString::number(ids::config::Parity));
        EXPECT_EQ(port->currentText().toStdString(), busy.SlavePath());
        EXPECT_EQ(port->itemText(0), "COM1");
        port->setCurrentText(QString::fromStdString(free.SlavePath()));
        rate->setCurrentText("19200");
        // The box index and the stored value differ: index 2 is chosen here and the profile holds
        // 1 afterwards.
        parity->setCurrentIndex(2); // Odd
        // Ends the modal loop, which lets the waiting Create continue with the new settings.
        dialog->accept();
    });
    // Must be running before Create is called, or nothing would ever close the dialog.
    driver.start(10);
    ASSERT_TRUE(window->Create());
    driver.stop();
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(app.profile.ReadString("Ports", "Codec1Port", ""), free.SlavePath());
    EXPECT_EQ(app.profile.ReadInt("Ports", "Codec1Rate", 0), 19200);
    EXPECT_EQ(app.profile.ReadInt("Ports", "Codec1Parity", -1), 1);
    ASSERT_NE(window->Frame().serialLink(), nullptr);
    EXPECT_TRUE(window->Frame().serialLink()->IsOpen());
    // The holder still occupies the first port at this point, so an open link on the second path
    // shows that the new entry was used.
    EXPECT_EQ(window->Frame().serialLink()->devicePath(), free.SlavePath());
}

TEST_F(MainWindowTest, ConfigurationDialogRefusesAPortNameOutsideLatin1)
{
    app.profile.WriteString("Ports", "Codec1Port", "COM2");
    CreateWindow();
    CConfigDialog logic(ConfigDialogPartsOf(window->Frame()));
    // The dialog is built directly on the frame's settings and never run modally; calling accept
    // is enough to exercise its checks.
    ConfigurationWindow dialog(logic, window.get());
    auto* port = dialog.findChild<QComboBox*>(QString::number(ids::config::Port));
    EXPECT_EQ(port->currentText(), "COM2");
    // The Cyrillic letter is U+0416, beyond U+00FF where Latin-1 ends, so the name cannot be
    // stored in the profile's encoding.
    port->setCurrentText(QString::fromUtf8("/dev/ttyЖ0"));
    // Creating the window with COM2 may already have recorded messages; only what accept causes is
    // to be compared.
    events.clear();
    dialog.accept();
    EXPECT_EQ(events, std::vector<std::string>{"message: " + str::PortNameNotLatin1});
    // A refused name leaves the dialog unaccepted and the profile unchanged, so the operator can
    // correct the entry.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(app.profile.ReadString("Ports", "Codec1Port", ""), "COM2");
}

// ---- Control surface over widgets

TEST_F(MainWindowTest, SurfaceCarriesLatin1TextsChecksAndLists)
{
    MakeWindow();
    QtSurface& s = window->Surface();

    // The logic's texts are single-byte Latin-1: 0xA4 becomes the character U+00A4 in the widget
    // and must come back as the same single byte.
    s.SetText(ids::Charges, "3.00 \xA4"); // Latin-1 currency sign
    EXPECT_EQ(qobject_cast<QLabel*>(Control(ids::Charges))->text(), QString::fromUtf8("3.00 ¤"));
    EXPECT_EQ(s.Text(ids::Charges), "3.00 \xA4");
    s.SetText(ids::SignalFirst, "T\xFCr");
    EXPECT_EQ(Control(ids::SignalFirst)->accessibleName(), QString::fromUtf8("Tür"));

    // The codec may report a source value no button stands for: both buttons go off.
    s.SetChecked(ids::MpegSourceAnalog, true);
    EXPECT_TRUE(s.IsChecked(ids::MpegSourceAnalog));
    s.SetChecked(ids::MpegSourceA, true);
    EXPECT_FALSE(s.IsChecked(ids::MpegSourceAnalog));
    // Qt ignores an attempt to uncheck the checked button of an exclusive group, so a plain
    // setChecked(false) would leave this one on. The surface has to get round that and restore
    // exclusivity, which the lines after check.
    s.SetChecked(ids::MpegSourceA, false);
    EXPECT_FALSE(s.IsChecked(ids::MpegSourceA));
    EXPECT_FALSE(s.IsChecked(ids::MpegSourceAnalog));
    s.SetChecked(ids::MpegSourceAnalog, true); // still exclusive afterwards
    s.SetChecked(ids::MpegSourceA, true);
    EXPECT_FALSE(s.IsChecked(ids::MpegSourceAnalog));

    // The partner list is sorted; the configuration box keeps the order it is given.
    EXPECT_EQ(s.AddItem(ids::PartnerList, "Studio B", 2), 0);
    EXPECT_EQ(s.CurrentIndex(ids::PartnerList), -1); // adding selects nothing
    // The order ignores case: by byte value "aussen" would follow "Studio B", but it is inserted
    // at 0. "Studio B" moves to 1 and "Zentrale" ends at 2.
    EXPECT_EQ(s.AddItem(ids::PartnerList, "aussen", 3), 0);
    EXPECT_EQ(s.AddItem(ids::PartnerList, "Zentrale", 4), 2);
    EXPECT_EQ(s.ItemText(ids::PartnerList, 1), "Studio B");
    // The data value moves with its entry: 2 was given with "Studio B" when it stood at index 0.
    // Callers should therefore identify partners by data, not by a remembered index.
    EXPECT_EQ(s.ItemData(ids::PartnerList, 1), 2);
    // An index past the end gives -1 rather than the data of some other entry.
    EXPECT_EQ(s.ItemData(ids::PartnerList, 9), -1);
    s.SetCurrentIndex(ids::PartnerList, 2);
    EXPECT_EQ(s.CurrentIndex(ids::PartnerList), 2);
    EXPECT_EQ(s.Text(ids::PartnerList), "Zentrale");
    s.SetCurrentIndex(ids::PartnerList, -1);
    EXPECT_EQ(s.CurrentIndex(ids::PartnerList), -1);
    s.ClearItems(ids::PartnerList);
    EXPECT_EQ(s.ItemCount(ids::PartnerList), 0);
    EXPECT_EQ(s.AddItem(ids::ConfigurationCombo, "Zeta", 0), 0);
    EXPECT_EQ(s.AddItem(ids::ConfigurationCombo, "Alpha", 5), 1);

    // A group takes its controls with it; the panel takes everything.
    s.SetEnabled(ids::RemoteGroup, false);
    EXPECT_FALSE(s.IsEnabled(ids::SignalFirst + 3));
    s.SetEnabled(ids::RemoteGroup, true);
    EXPECT_TRUE(s.IsEnabled(ids::SignalFirst + 3));
    s.SetPanelEnabled(false);
    EXPECT_FALSE(s.IsEnabled(ids::OptionCmd));
    s.SetPanelEnabled(true);
    EXPECT_TRUE(s.IsEnabled(ids::OptionCmd));

    // Unknown ids are harmless.
    s.SetText(4711, "x");
    EXPECT_EQ(s.Text(4711), "");
    EXPECT_EQ(s.AddItem(4711, "x", 1), -1);
}

TEST_F(MainWindowTest, PanelControlsReachTheFrameAsCommands)
{
    CreateWindow();
    std::vector<int> commands;
    for (int id : {ids::OptionCmd, ids::MpegSourceA, ids::SignalFirst + 2, ids::ConfigurationCombo, ids::PartnerList,
                   ids::PartnerListDropDown, ids::CmdConnect})
        window->Frame().AddRoute(CMainFrame::RouteKind::Command, id, {[&commands, id] { commands.push_back(id); }, {}});
    // Options and signals start disabled until the codec allows remote control.
    for (int id : {ids::OptionsGroup, ids::OptionCmd, ids::RemoteGroup, ids::SignalFirst + 2, ids::MpegSourceGroup,
                   ids::MpegSourceA})
        window->Surface().SetEnabled(id, true);
    window->RefreshIdle(); // the connect button has a handler now
    qobject_cast<QCheckBox*>(Control(ids::OptionCmd))->click();
    qobject_cast<QRadioButton*>(Control(ids::MpegSourceA))->click();
    qobject_cast<QCheckBox*>(Control(ids::SignalFirst + 2))->click();
    qobject_cast<QAbstractButton*>(Control(ids::CmdConnect))->click();
    auto* config = qobject_cast<QComboBox*>(Control(ids::ConfigurationCombo));
    ASSERT_GT(config->count(), 1);
    // Qt emits activated only for a choice by the user, not for setCurrentIndex, so the test emits
    // it itself.
    emit config->activated(1);
    auto* partner = qobject_cast<DropDownCombo*>(Control(ids::PartnerList));
    // Opening the list is a command of its own and reaches the frame before any partner is chosen.
    partner->showPopup();
    EXPECT_TRUE(window->Surface().IsDroppedDown(ids::PartnerList));
    partner->hidePopup();
    EXPECT_FALSE(window->Surface().IsDroppedDown(ids::PartnerList));
    emit partner->activated(0);
    // The list is in the order of the actions, not of the routes added above, and has each id
    // once, so a click that triggered two commands would show up.
    EXPECT_EQ(commands, (std::vector<int>{ids::OptionCmd, ids::MpegSourceA, ids::SignalFirst + 2, ids::CmdConnect,
                                          ids::ConfigurationCombo, ids::PartnerListDropDown, ids::PartnerList}));
    // Setting a state from the logic is not a click.
    commands.clear();
    window->Surface().SetChecked(ids::OptionSecond, true);
    window->Surface().SetCurrentIndex(ids::ConfigurationCombo, 0);
    EXPECT_TRUE(commands.empty());
}

TEST_F(MainWindowTest, IdleUpdateEnablesTheCallControlsByTheFrameRules)
{
    CreateWindow();
    // The rules read this variable by reference, but a change reaches the widgets only with the
    // next idle update.
    bool allowed = false;
    for (int id : StatusPanel::IdleUpdatedControls())
        window->Frame().AddRoute(CMainFrame::RouteKind::Command, id, {[] {}, [&] { return allowed; }});
    window->RefreshIdle();
    for (int id : StatusPanel::IdleUpdatedControls())
        EXPECT_FALSE(window->Surface().IsEnabled(id)) << id;
    allowed = true;
    window->RefreshIdle();
    for (int id : StatusPanel::IdleUpdatedControls())
        EXPECT_TRUE(window->Surface().IsEnabled(id)) << id;
    // The idle update runs by itself at least once a second.
    allowed = false;
    // No RefreshIdle here: the window has to notice the change by itself. The limit of 3 seconds
    // leaves room for a slow machine.
    EXPECT_TRUE(Pump([&] { return !window->Surface().IsEnabled(ids::CmdConnect); }, 3000));
}

TEST_F(MainWindowTest, LedsShowWhatTheFrameDraws)
{
    CreateWindow();
    CMainFrame& frame = window->Frame();
    // Channel 0 is connected and shows red, channel 1 is being set up and shows yellow. Channel 2
    // has no reported call and, with the flag 0x10 set, shows green.
    ReportChannel(frame.calls(), 0, ChannelState::Connected);
    ReportChannel(frame.calls(), 1, ChannelState::SettingUp);
    frame.codecStatus().deviceFlags = 0x10;
    // The states above are only data until the frame draws them, so the LEDs would keep their old
    // colours without this call.
    RefreshLeds(frame);
    EXPECT_EQ(window->Panel()->Led(0)->Colour(), LedColour::Red);
    EXPECT_EQ(window->Panel()->Led(1)->Colour(), LedColour::Yellow);
    EXPECT_EQ(window->Panel()->Led(2)->Colour(), LedColour::Green);
    EXPECT_EQ(window->Panel()->Led(0)->accessibleName(), LedAccessibleName(0, LedColour::Red));
    // The surface addresses LEDs by control id, so LedFirst + 5 is Led(5) of the panel.
    window->Surface().SetLed(ids::LedFirst + 5, 0, true);
    EXPECT_EQ(window->Panel()->Led(5)->Colour(), LedColour::Grey);
    window->Surface().SetLed(ids::LedFirst + 5, 2, false);
    EXPECT_EQ(window->Panel()->Led(5)->Colour(), LedColour::Red);
}

// ---- UI service

TEST_F(MainWindowTest, WindowTimersArePeriodicAndSurviveKillingFromTheirOwnTick)
{
    MakeWindow();
    QtUiService& ui = window->Ui();
    int ticks = 0;
    ui.SetTimerHandler([&](int id) {
        // The window's other timers arrive at the same handler and must not count.
        if (id != 9)
            return;
        ++ticks;
        // The poll handler's way: stop, then arm again.
        ui.KillTimer(9);
        if (ticks < 3)
            ui.SetTimer(9, 5);
    });
    ui.SetTimer(9, 5);
    EXPECT_TRUE(ui.TimerActive(9));
    EXPECT_TRUE(ui.PumpUntil([&] { return ticks >= 3; }, 2000));
    // Thirty milliseconds are several periods of 5, so a timer that was still alive would raise
    // the count above 3.
    ui.PumpFor(30);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(ui.TimerActive(9));

    int periodic = 0;
    ui.SetTimerHandler([&](int id) { periodic += id == 8; });
    // Armed once and never again by the handler, so three ticks show that the timer repeats by
    // itself.
    ui.SetTimer(8, 5);
    EXPECT_TRUE(ui.PumpUntil([&] { return periodic >= 3; }, 2000));
    ui.SetTimer(8, 50000); // setting again replaces the period
    EXPECT_EQ(ui.TimerInterval(8), 50000);
    ui.KillTimer(8);
    // -1 stands for a timer that is not running.
    EXPECT_EQ(ui.TimerInterval(8), -1);
}

TEST_F(MainWindowTest, PumpingEndsWithItsConditionOrItsLimit)
{
    MakeWindow();
    QtUiService& ui = window->Ui();
    bool flag = false;
    // This timer fires only while events are processed, so the flag can change only through the
    // pump. The limit of 5000 is far away, and true means the condition ended the wait.
    QTimer::singleShot(20, [&] { flag = true; });
    EXPECT_TRUE(ui.PumpUntil([&] { return flag; }, 5000));
    const std::int64_t start = TickCount();
    EXPECT_FALSE(ui.PumpUntil([] { return false; }, 30));
    // One millisecond of tolerance, since the tick count has whole milliseconds and can come out
    // one short.
    EXPECT_GE(TickCount() - start, 29);
    bool ran = false;
    QTimer::singleShot(5, [&] { ran = true; });
    // Waiting for a fixed time must still process events; a plain sleep would leave ran false.
    ui.PumpFor(40);
    EXPECT_TRUE(ran);
}

TEST_F(MainWindowTest, WaitDialogShowsAndCloses)
{
    MakeWindow();
    QtUiService& ui = window->Ui();
    EXPECT_FALSE(ui.WaitShown());
    // ShowWait returns while the dialog stays up. An empty text is replaced by the standard one.
    ui.ShowWait("", 5000);
    EXPECT_TRUE(ui.WaitShown());
    EXPECT_EQ(ui.Wait()->State().Text(), "Bitte Warten");
    EXPECT_EQ(ui.Wait()->LimitMs(), 5000);
    ui.CloseWait();
    EXPECT_FALSE(ui.WaitShown());
}

// ---- Screenshot

TEST_F(MainWindowTest, ScreenshotShowsTheCaptionCountdownAtHalf)
{
    // Shut-down, expansion and title must be in the profile before CreateWindow.
    app.profile.WriteInt("ShutDown", "Enabled", 1);
    app.profile.WriteInt("ShutDown", "Time", 60);
    app.profile.WriteInt("Settings", "Expand", 1);
    app.profile.WriteString("Settings", "TITLE", "VELIN|Rozadediz");
    CreateWindow();
    CMainFrame& frame = window->Frame();
    ASSERT_EQ(frame.shutdown().Setting().enabled, 1);
    // Steps the countdown by hand instead of waiting for real time. It ends at the first value not
    // above half: with a Time() of 60, at 30 remaining.
    while (frame.shutdown().Remaining() > frame.shutdown().Time() / 2)
        frame.shutdown().OnCountdownStep();
    window->RefreshCaption();
    window->show();
    // The condition never holds, so this simply gives layout and painting 50 milliseconds before
    // measuring.
    Pump([] { return false; }, 50);

    // Shown, the window still ends with the panel frame and the status bar hides no control.
    EXPECT_EQ(window->FrameRect().bottom, window->ControlRect(ids::PanelFrame).bottom);
    EXPECT_LE(window->ControlRect(ids::RemoteGroup).bottom, window->StatusBar()->mapToGlobal(QPoint(0, 0)).y());

    const QImage shot = window->grab().toImage();
    // The picture goes to the build directory if the environment names one, otherwise to the
    // temporary directory.
    const char* buildDir = std::getenv("VELIN_BUILD_DIR");
    const QString path = QDir(buildDir ? QString::fromLocal8Bit(buildDir) : QDir::tempPath()).filePath("main_window.png");
    EXPECT_TRUE(shot.save(path)) << path.toStdString();

    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), window->size());
    std::set<QRgb> colours;
    // Every third pixel in both directions, about a ninth of the image, is enough to tell a drawn
    // window from a blank one.
    for (int y = 0; y < shot.height(); y += 3)
        for (int x = 0; x < shot.width(); x += 3)
            colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 20u) << "blank screenshot";

    CaptionBar* caption = window->Caption();
    // Half of the time is left, so half of the bar is red, rounded down: a width of 401 gives 200.
    EXPECT_EQ(caption->RedWidth(), caption->width() / 2);
    const int y = caption->height() - 2; // below the title text
    // Caption coordinates are used directly in the window image, which relies on the caption
    // starting at the window's top left corner. With a width of 400, x = 100 and 197 must be red,
    // 300 and 203 not; the distance of 3 keeps the samples off the edge itself.
    EXPECT_TRUE(IsRed(shot.pixel(caption->width() / 4, y)));
    EXPECT_TRUE(IsRed(shot.pixel(caption->width() / 2 - 3, y)));
    EXPECT_FALSE(IsRed(shot.pixel(caption->width() * 3 / 4, y)));
    EXPECT_FALSE(IsRed(shot.pixel(caption->width() / 2 + 3, y)));
}

TEST_F(MainWindowTest, PollingTheSimulatedCodecFillsThePanel)
{
    sim::CodecSimulator& codec = StartSim();
    // Gives the simulator a device whose state can fill the panel's fields.
    codec.InstallDeviceModel();
    UsePort(codec);
    app.profile.WriteInt("Settings", "Expand", 1);
    CreateWindow();
    window->show();
    CMainFrame& frame = window->Frame();
    auto text = [&](int id) { return window->Surface().Text(id); };
    // Readiness alone is not enough: the data rate may arrive in a later report, so both are
    // awaited before the texts are read.
    ASSERT_TRUE(Pump([&] { return frame.connection().IsCodecReady() == 1 && !text(ids::SendDataRate).empty(); }, 10000));
    EXPECT_EQ(PcLinkText(), QString::fromLatin1(str::PcConnected));
    EXPECT_NE(text(ids::SendDataRate).find("kBit/s"), std::string::npos);
    EXPECT_NE(text(ids::ReceiveDataRate).find("kBit/s"), std::string::npos);

    const QImage shot = window->grab().toImage();
    const char* buildDir = std::getenv("VELIN_BUILD_DIR");
    const QString path =
        QDir(buildDir ? QString::fromLocal8Bit(buildDir) : QDir::tempPath()).filePath("main_window_polled.png");
    EXPECT_TRUE(shot.save(path)) << path.toStdString();
}

TEST_F(MainWindowTest, ChoosingAConfigurationInTheComboBoxSwitchesTheCodec)
{
    sim::CodecSimulator& codec = StartSim();
    // The model belongs to the simulator, so this reference stays valid until TearDown clears the
    // simulators.
    sim::DeviceModel& model = codec.InstallDeviceModel();
    UsePort(codec);
    CreateWindow();
    window->show();
    CMainFrame& frame = window->Frame();
    auto* combo = qobject_cast<QComboBox*>(Control(ids::ConfigurationCombo));
    ASSERT_NE(combo, nullptr);
    // The codec's slots carry the list's names, so it runs aligned and shows its running slot.
    ASSERT_TRUE(Pump([&] { return frame.configurations().SlotsAligned() == 1 && combo->currentIndex() == 0; }, 15000));

    // Sets the shown entry first, which does not count as a choice; the activated signal after it
    // does, and starts the switch.
    combo->setCurrentIndex(2);
    emit combo->activated(2); // as the operator's choice in the list
    // Waits on the simulated device's own state, which proves that the command reached the codec
    // and was not only noted in the window.
    ASSERT_TRUE(Pump([&] { return model.state().runningSlot == 2; }, 10000));
    EXPECT_EQ(frame.configurations().Current(), 2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("MusicTaxi"));
    // After the codec's next complete report the panel is enabled again.
    ASSERT_TRUE(Pump([&] { return Control(ids::ConfigurationCombo)->isEnabled(); }, 15000));
}

} // namespace
