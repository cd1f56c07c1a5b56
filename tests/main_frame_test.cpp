/*
 * Drives the main frame through its public calls and reads the results from doubles for the
 * window, the controls, the timers and the message boxes. Settings and switches are written before
 * the frame is made, because it takes them over at creation. Tests that talk to a codec start the
 * simulator before CreateFrame, which opens the port. What the link's threads post runs only when
 * the test pumps it with posts.RunUntil, so frame code stays on the test's thread.
 */
#include <gtest/gtest.h>

#include <climits>

#include "control/telegram_dispatch.h"
#include "link/codec_link.h"
#include "res/ids.h"
#include "res/strings.h"
#include "support/frame_fixture.h"
#include "support/call_states.h"

using namespace velin;
using namespace velin::testing;
using velin::testing::FrameFixture;

TEST_F(FrameFixture, StartsNotConnectedAndTurnsConnectedWhenTheCodecAnswers)
{
    StartSim();
    CreateFrame();
    EXPECT_EQ(frame->connection().PcLinkText(), str::PcNotConnected);
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_NE(frame->serialLink(), nullptr);
    EXPECT_TRUE(frame->serialLink()->IsOpen());
    EXPECT_EQ(ui.timers[ids::TimerPoll], 200);

    // An open port alone does not count as connected; the codec's answer to this telegram does,
    // once its post has been run.
    frame->SendControl(4, 0, 0, 0);
    ASSERT_TRUE(posts.RunUntil(*frame, [&] { return frame->connection().PcConnected() == 1; }, 3000));
    EXPECT_EQ(frame->connection().PcLinkText(), str::PcConnected);
    EXPECT_EQ(frame->poll().Position(), 100);
    EXPECT_EQ(frame->connection().ConfigurationCheckDue(), 1);
}

// Traced: report 1 reaches both observers. During report 2 the first removes the second, which
// must then miss that same report as well as report 3. Notify therefore has to cope with its list
// changing while it runs.
TEST_F(FrameFixture, ObserversAreToldInTheirOrderOnceEachAndNotAfterLeaving)
{
    MakeFrame();
    velin::testing::HookObserver first, second;
    std::vector<std::string> told;
    first.onLoopMode = [&](int m) {
        told.push_back("first " + std::to_string(m));
        if (m == 2)
            frame->RemoveObserver(second); // leaves while the report is being told
    };
    second.onLoopMode = [&](int m) { told.push_back("second " + std::to_string(m)); };
    frame->AddObserver(first);
    frame->AddObserver(second);
    frame->AddObserver(first); // registered already: told once
    frame->Notify([](FrameObserver& o) { o.OnLoopMode(1); });
    frame->Notify([](FrameObserver& o) { o.OnLoopMode(2); });
    frame->Notify([](FrameObserver& o) { o.OnLoopMode(3); });
    EXPECT_EQ(told, (std::vector<std::string>{"first 1", "second 1", "first 2", "first 3"}));
}

TEST_F(FrameFixture, TheQueueMarkersBeepSoundsOnTheWindowThread)
{
    StartSim();
    CreateFrame();
    frame->link()->SendQueueMarker();
    // The send thread posts the beep; only the window's event loop (here: the test) runs it.
    ASSERT_TRUE(posts.RunUntil(*frame, [&] { return ui.beeps == 1; }, 3000));
    // Comparing the whole list checks two things at once: one beep only, and on this thread.
    EXPECT_EQ(ui.beepThreads, std::vector<std::thread::id>{std::this_thread::get_id()});
}

TEST_F(FrameFixture, BusyPortShowsTheMessageThenTheConfigurationDialogAndRetries)
{
    StartSim();
    CCodecLink holder; // another program holds the port
    // The port must be taken before CreateFrame, so that the frame's first attempt to open it
    // fails.
    ASSERT_EQ(holder.Open(sim->SlavePath()), 1);
    ui.onConfigDialog = [&] {
        holder.Close(); // the operator frees the port in the dialog
        // True stands for a confirmed dialog and leads to the second attempt. It succeeds because
        // the port was released one line earlier, so only one message is recorded.
        return true;
    };
    CreateFrame();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], str::PortBusy);
    EXPECT_EQ(ui.configDialogs, 1);
    ASSERT_NE(frame->serialLink(), nullptr);
    EXPECT_TRUE(frame->serialLink()->IsOpen());
}

TEST_F(FrameFixture, MissingPortNamesTheDeviceAndLeavesNoLink)
{
    app.profile.WriteString("Ports", "Codec1Port", "/dev/velin-no-such-port");
    CreateFrame();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "/dev/velin-no-such-port: " + str::PortMissing);
    EXPECT_EQ(frame->link(), nullptr);
    EXPECT_EQ(frame->connection().PcLinkText(), str::PcNotConnected);
    frame->SendControl(4, 0, 0, 0); // without a link sends are dropped
}

// The height is the panel frame's edge minus the window's top: 250 - 50 = 200 collapsed and 260 -
// 50 = 210 expanded. The client role shows the network bar and adds 20, giving 220.
TEST_F(FrameFixture, ExpandSizesTheWindowToThePanelFrame)
{
    MakeFrame();
    struct Case {
        bool checked;
        int network;
        int height;
        const char* stored;
    };
    // Frame top 50; panel frame 1161 spans 250 ... 260.
    const Case cases[] = {{false, 0, 200, "0"}, {true, 0, 210, "1"}, {false, 1, 220, "0"}};
    for (const auto& c : cases) {
        surface.SetChecked(ids::ExpandCheck, c.checked);
        frame->connection().SetRole(c.network ? NetworkRole::Client : NetworkRole::Local);
        frame->Expand();
        EXPECT_EQ(window.frame.height(), c.height);
        EXPECT_EQ(window.frame.width(), 480 - 100 + 2 * window.border);
        EXPECT_EQ(window.networkBar, c.network != 0);
        EXPECT_EQ(app.profile.ReadString("Settings", "Expand", ""), c.stored);
    }
}

TEST_F(FrameFixture, ClosingStoresThePositionOnlyWhenNotMinimised)
{
    MakeFrame();
    window.minimised = true;
    frame->OnClose();
    // The default comes back, which proves that the key was not written at all; a minimised
    // window's position would be useless at the next start.
    EXPECT_EQ(app.profile.ReadString("Settings", "MainX", "none"), "none");
    EXPECT_TRUE(ui.windowClosed);
    EXPECT_EQ(frame->connection().Closing(), 1);

    window.minimised = false;
    frame->OnClose();
    EXPECT_EQ(app.profile.ReadInt("Settings", "MainX", -1), 100);
    EXPECT_EQ(app.profile.ReadInt("Settings", "MainY", -1), 50);
}

TEST_F(FrameFixture, ClosingHangsUpAnActiveCallWhenAsked)
{
    StartSim();
    app.profile.WriteInt("Extended", "CloseConnOnExit", 1);
    CreateFrame();
    // The state is set directly instead of by dialling, so the hang-up is the only telegram the
    // simulator receives.
    ReportChannel(frame->calls(), 0, ChannelState::Connected);
    // The recording pump returns at once; this one gives the link the time the wait would.
    ui.onPump = [&](int) { sim->WaitForReceived(1, 3000); };
    frame->OnClose();
    EXPECT_GE(ui.pumped, Times().closeHangUpWait);
    ASSERT_EQ(sim->Received().size(), 1u);
    // A codec telegram's data starts at byte 6, so this is the command itself.
    EXPECT_EQ(sim->Received()[0].telegram.bytes[6], 8);
}

// The rpk switch outranks the lv switch: both set give 214, as rpk alone does. The reduced menu
// appears only when neither switch is set and the full menu is off; with lv set, fullMenu 0
// changes nothing.
TEST_F(FrameFixture, MenuVariantFollowsTheSwitches)
{
    struct Case {
        int lv, rpk, fullMenu, variant;
        bool reduced;
    };
    const Case cases[] = {
        {0, 0, 1, 2, false}, {1, 0, 1, 212, false}, {0, 1, 1, 214, false},
        {1, 1, 1, 214, false}, {0, 0, 0, 2, true}, {1, 0, 0, 212, false},
    };
    for (const auto& c : cases) {
        app.lvSwitch = c.lv;
        app.rpkSwitch = c.rpk;
        app.fullMenu = c.fullMenu;
        // Each case needs a new frame, since the variant is chosen at creation.
        CreateFrame();
        EXPECT_EQ(window.variant, c.variant) << c.lv << c.rpk << c.fullMenu;
        EXPECT_EQ(window.reduced, c.reduced) << c.lv << c.rpk << c.fullMenu;
    }
}

TEST_F(FrameFixture, CreationFillsCaptionsAndTheConfigurationList)
{
    app.profile.WriteString("TTL01", "TTLName2", "Rotlicht");
    // An empty name leaves the configuration out of the list. From there on, list position and
    // configuration number differ: position 2 carries number 3, so code must use the item's data
    // and not its index.
    app.profile.WriteString("CONFIG", "CfgName3", "");
    CreateFrame();
    EXPECT_EQ(surface.Text(1020), "Signal 1");
    // Stored signal names count from 1 and the controls from 1020, so TTLName2 lands on 1021.
    EXPECT_EQ(surface.Text(1021), "Rotlicht");
    EXPECT_EQ(surface.Text(1068), "VELIN");
    EXPECT_EQ(surface.ItemCount(ids::ConfigurationCombo), 9);
    EXPECT_EQ(surface.ItemText(ids::ConfigurationCombo, 2), "CDQ1000-7kHz");
    EXPECT_EQ(surface.ItemData(ids::ConfigurationCombo, 2), 3);
    EXPECT_FALSE(surface.IsEnabled(ids::RemoteGroup));
    EXPECT_EQ(window.title, "VELIN Rozadediz");
}

TEST_F(FrameFixture, CreationGeometryFromBaseUnits)
{
    auto g = CMainFrame::CreationGeometry(app.profile, 8, 16, 1, 1920, 1080);
    // Dialog units: a quarter of the base width and an eighth of the base height. Here that is 8 *
    // 220 / 4 + 2 = 442 wide and 16 * 65 / 8 = 130 high.
    EXPECT_EQ(g.width, 8 * 220 / 4 + 2);
    EXPECT_EQ(g.height, 16 * 65 / 8);
    app.profile.WriteInt("Settings", "Expand", 1);
    app.profile.WriteInt("Settings", "MainX", 33);
    g = CMainFrame::CreationGeometry(app.profile, 8, 16, 1, 400, 300);
    // The calculated 442 is wider than the 400 given as the screen's width, so the result is cut
    // to the screen; the height is cut to 300 likewise.
    EXPECT_EQ(g.width, 400);
    EXPECT_EQ(g.height, 300);
    EXPECT_EQ(g.left, 33);
}

TEST_F(FrameFixture, ShutdownTimerRunsOnlyWhenEnabled)
{
    MakeFrame();
    // With the setting off, Start is still called but must leave both timers alone.
    frame->shutdown().Start(60000);
    EXPECT_FALSE(ui.TimerRunning(ids::TimerShutdown));
    EXPECT_FALSE(ui.TimerRunning(ids::TimerCountdown));

    ResetTimes(); // nothing here waits: the timers are only looked at
    app.profile.WriteInt("ShutDown", "Enabled", 1);
    app.profile.WriteInt("ShutDown", "Time", 90);
    MakeFrame();
    EXPECT_EQ(frame->shutdown().Time(), 90000);
    frame->shutdown().Start(frame->shutdown().Time());
    // The closing timer gets one countdown step more than the time itself: 90000 + 1000.
    EXPECT_EQ(ui.timers[ids::TimerShutdown], 91000);
    EXPECT_EQ(ui.timers[ids::TimerCountdown], 1000);
    frame->OnTimer(ids::TimerCountdown);
    EXPECT_EQ(frame->shutdown().Remaining(), 89000);
    frame->shutdown().Stop();
    // Stop also winds the countdown back, from 89000 to the full 90000.
    EXPECT_EQ(frame->shutdown().Remaining(), 90000);
    EXPECT_FALSE(ui.TimerRunning(ids::TimerShutdown));
}

TEST_F(FrameFixture, ShutdownTimesAtTheEndsOfTheirRangeNeitherOverflowNorCloseAtOnce)
{
    app.profile.WriteInt("ShutDown", "Enabled", 1);
    // Taken from Times() because the fixture may run with shortened times; the expected values
    // must move with it.
    const std::int64_t step = Times().countdownStep;
    struct Case {
        long long seconds;   // the Time setting
        std::int64_t time;   // shutdownTime the frame takes
        std::int64_t period; // timer 3
    };
    // The setting is clamped where it is read (1 s ... 24 h, below 1 s the default).
    const Case cases[] = {
        {60, 60000, 60000 + step},
        {-5, 60000, 60000 + step},
        {2147484, 86400000, 86400000 + step},
        {9999999999LL, 86400000, 86400000 + step},
    };
    for (const Case& c : cases) {
        // Written as text because the largest case does not fit an int. 2147484 s is the first
        // whole second whose milliseconds, 2147484000, exceed INT_MAX (2147483647); it ends at the
        // 24 h limit of 86400000.
        app.profile.WriteString("ShutDown", "Time", std::to_string(c.seconds));
        MakeFrame();
        frame->shutdown().Start(frame->shutdown().Time()); // as creation and every operator action do
        EXPECT_EQ(frame->shutdown().Time(), c.time) << c.seconds;
        EXPECT_EQ(ui.timers[ids::TimerShutdown], c.period) << c.seconds;
        EXPECT_EQ(ui.timers[ids::TimerCountdown], step) << c.seconds;
        // Three ticks must take off exactly three steps; a wrapped value would show here as a
        // wrong remainder or a request to close.
        for (int i = 0; i < 3; ++i)
            frame->OnTimer(ids::TimerCountdown);
        EXPECT_EQ(frame->shutdown().Remaining(), c.time - 3 * step) << c.seconds;
        EXPECT_EQ(ui.closeRequests, 0) << c.seconds;
    }
    // Whatever a caller passes, the sums stay in 64 bits and the timers within an int.
    frame->shutdown().Start(INT64_MAX);
    // The time is cut to INT_MAX, and so is the timer: adding the step afterwards must not push it
    // past what an int holds.
    EXPECT_EQ(frame->shutdown().Time(), INT_MAX);
    EXPECT_EQ(ui.timers[ids::TimerShutdown], INT_MAX);
    frame->shutdown().Start(-5);
    EXPECT_EQ(frame->shutdown().Time(), 0);
    EXPECT_EQ(ui.timers[ids::TimerShutdown], step); // one step still passes: no close at once
}

TEST_F(FrameFixture, InformationMessagesAndTheServerRelay)
{
    MakeFrame();
    std::vector<TelegrammTyp> toPeer, toClient;
    hooks.onMessageForPeer = [&](const TelegrammTyp& t) { toPeer.push_back(t); };
    hooks.onTelegramForClient = [&](const TelegrammTyp& t) { toClient.push_back(t); };
    surface.AddItem(ids::ConfigurationCombo, "VELIN", 0);
    {
        // Tables() is changed as a copy and handed back, so the combo box entry and the table
        // agree on configuration 0.
        settings::ConfigTables tables = frame->configurations().Tables();
        tables.names[0] = "VELIN";
        frame->configurations().SetTables(tables);
    }

    // Builds a message of kind 2. Its first byte selects the meaning: 2 brings a configuration
    // number in the second byte, 1 brings the connection text.
    auto info = [](std::uint8_t b0, std::uint8_t b1, const std::string& text) {
        auto t = std::make_unique<TelegrammTyp>();
        t->kind = 2;
        t->bytes[0] = b0;
        t->bytes[1] = b1;
        t->text = text;
        return t;
    };
    DispatchTelegram(*frame, info(2, 0, ""));
    EXPECT_EQ(frame->configurations().Current(), 0);
    EXPECT_EQ(surface.CurrentIndex(ids::ConfigurationCombo), 0);
    // 11 names no configuration, so both the current number and the selection fall back to -1.
    DispatchTelegram(*frame, info(2, 11, ""));
    EXPECT_EQ(frame->configurations().Current(), -1);
    EXPECT_EQ(surface.CurrentIndex(ids::ConfigurationCombo), -1);
    // Set beforehand because the connection text is answered with the running configuration: the
    // peer gets kind 2 with the bytes 2 and 3. Nothing goes to a client while the frame is not a
    // server.
    frame->configurations().TakeRunningConfiguration(3);
    DispatchTelegram(*frame, info(1, 0, "Verbunden mit Studio 2"));
    EXPECT_EQ(frame->connection().NetworkText(), "Verbunden mit Studio 2");
    ASSERT_EQ(toPeer.size(), 1u);
    EXPECT_EQ(toPeer[0].kind, 2);
    EXPECT_EQ(toPeer[0].bytes[0], 2);
    EXPECT_EQ(toPeer[0].bytes[1], 3);
    EXPECT_TRUE(toClient.empty());

    // A server passes the codec's telegrams and the link state on to its client.
    frame->connection().SetRole(NetworkRole::Server);
    DispatchTelegram(*frame, std::make_unique<TelegrammTyp>(MakeLinkStateTelegram(1)));
    EXPECT_EQ(frame->connection().PcConnected(), 1);
    const std::uint8_t status[] = {56, 0x81};
    DispatchTelegram(*frame, std::make_unique<TelegrammTyp>(MakeCodecTelegram(tt::Control, status)));
    // The link state was relayed first, so the codec's telegram is entry 1, with its first data
    // byte, 56, at byte 6.
    ASSERT_EQ(toClient.size(), 2u);
    EXPECT_EQ(toClient[1].bytes[6], 56);
}

TEST_F(FrameFixture, DialNumberTelegramCarriesTheSlotsDigits)
{
    StartSim();
    CreateFrame();
    // The first number is left empty so that a mix-up of the slots would send no digits.
    TakePartner(frame->calls(), "", {"", "0345"});
    frame->SendControl(6, 1, 0, 0);
    ASSERT_EQ(sim->WaitForReceived(1, 3000), 1u);
    // The data are the command 6, the slot 1, the digits as characters, and then the two remaining
    // arguments of SendControl.
    EXPECT_EQ(Data(sim->Received()[0].telegram), (std::vector<int>{6, 1, '0', '3', '4', '5', 0, 0}));
}
