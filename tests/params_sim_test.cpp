// Boot modes and the backup test end to end: the frame's logic on the test doubles, its real
// link on the simulator, the dialogs played by the test through their rules.

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>

#include "params/backup_test.h"
#include "params/backup_test_dialog.h"
#include "params/boot_modes.h"
#include "res/ids.h"
#include "res/strings.h"
#include "sim/device_model.h"
#include "support/frame_fixture.h"

using namespace velin;

namespace {

// Tests set the state of the device model first, then connect, so that the first poll already
// reports it. The model pointer refers to an object installed in the simulator and is not owned
// here.
class FrameSimParams : public velin::testing::FrameFixture {
protected:
    // The order matters: the base class prepares the fixture, StartSim provides the simulator, and
    // the model can be installed in that alone. No frame exists yet; tests create it in Connect.
    void SetUp() override
    {
        FrameFixture::SetUp();
        StartSim();
        model = &sim->InstallDeviceModel();
        previousDir = QDir::currentPath();
        QDir::setCurrent(dir.path()); // the help file is opened by its bare name
        // Waits inside the frame are run through the posts queue, so answers get delivered while a
        // dialog waits. The frame is looked up when the wait happens, which is why this can be set
        // before it is created.
        ui.onPumpUntil = [this](const std::function<bool()>& pred, int ms) { return posts.RunUntil(*frame, pred, ms); };
    }
    // The current directory belongs to the whole process. It is put back before the base class
    // cleans up, so later tests do not start in this test's directory.
    void TearDown() override
    {
        QDir::setCurrent(previousDir);
        FrameFixture::TearDown();
    }

    // Polls one whole cycle after the link came up, so every report is in.
    void Connect()
    {
        // The slow poll period is the sign that the first round is done. A failed assertion here
        // leaves this function alone; the calling test goes on.
        CreateFrame();
        ASSERT_TRUE(TickUntil([&] { return frame->connection().PcConnected() == 1 && frame->poll().Period() == Times().pollSlow; }));
        // The predicate is never true, so this simply runs the queue for 100 ms.
        posts.RunUntil(*frame, [] { return false; }, 100);
    }
    // The control telegrams the codec received since the last call, as data bytes.
    std::vector<std::vector<int>> Sent(std::uint8_t code)
    {
        // Flush takes the telegrams of every code. Those filtered out here are gone, so a
        // following call for another code does not find them.
        std::vector<std::vector<int>> out;
        for (const auto& t : Flush())
            if (t.type() == tt::Control && t.bytes[6] == code)
                out.push_back(Data(t));
        return out;
    }

    sim::DeviceModel* model = nullptr;
    QString previousDir;
};

TEST_F(FrameSimParams, BootModesOkSendsTheThreeBytesAndTheCodecReportsThem)
{
    // The copy must be in place before the command runs, as the dialog's descriptions come from
    // this file in the current directory.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELIN_SOURCE_DIR_DEFAULT "/res/share/BootModes.ftr"), dir.filePath("BootModes.ftr")));
    model->Change([](sim::DeviceState& d) {
        d.backup[7] = 0x44;        // 2 Mbit/s backup: no option shows it
        d.backup[4] = 0x01 | 0x04; // ISDN backup and TTL pins, which exclude each other
        d.backup[23] = 0xFF;       // read as 0
    });
    Connect();
    // The three bytes stand in the order of addresses 7, 4 and 23. 0x01 and 0x04 together are
    // 0x05, and the 0xFF at address 23 has become 0x00.
    ASSERT_EQ(BootModeBytesOf(frame->status().backupReport), (BootModeBytes{0x44, 0x05, 0x00}));
    // Drops the telegrams of the connection, so that the later checks see just what the dialog
    // causes.
    Flush();

    int shown = 0;
    // The same script serves both commands. It makes the same change each time and answers false
    // on the first run and true on the second.
    ui.onBootModeDialog = [&](BootModeSelection& s) {
        ++shown;
        for (const auto& o : s.options())
            EXPECT_FALSE(o.description.empty()) << o.label;
        EXPECT_FALSE(s.options()[2].checked); // opening kept option 2 and cleared option 3
        s.SetChecked(6, true);                // X.21
        return shown == 2;                    // cancel first, then OK
    };
    frame->OnCommand(ids::CmdBootModes);
    // After the cancel nothing is sent and the report still holds 0x05, although opening had
    // cleared an option. The selection therefore works apart from the frame's report.
    EXPECT_TRUE(Sent(0x6A).empty());
    EXPECT_EQ(BootModeBytesOf(frame->status().backupReport), (BootModeBytes{0x44, 0x05, 0x00}));

    frame->OnCommand(ids::CmdBootModes);
    // All three bytes go out, even the unchanged one, each as code, address, value and 0. 0x44
    // passes through as it is, 0x05 has become 0x01 by the cleared option, and X.21 turns 0x00
    // into 0x02.
    EXPECT_EQ(Sent(0x6A), (std::vector<std::vector<int>>{{0x6A, 7, 0x44, 0}, {0x6A, 4, 0x01, 0}, {0x6A, 23, 0x02, 0}}));
    EXPECT_EQ(BootModeBytesOf(frame->status().backupReport), (BootModeBytes{0x44, 0x01, 0x02}));
    EXPECT_EQ(frame->status().backupReport.ttlDialling, 0);

    // The device side is checked as well, since the frame's report alone would not prove that the
    // bytes arrived.
    const auto d = model->state();
    EXPECT_EQ((std::array<int, 3>{d.backup[7], d.backup[4], d.backup[23]}), (std::array<int, 3>{0x44, 0x01, 0x02}));
}

// No help file is copied here, so the current directory has none. The dialog must still open and
// give empty texts.
TEST_F(FrameSimParams, BootModesWithoutHelpFileShowNoTexts)
{
    Connect();
    bool shown = false;
    ui.onBootModeDialog = [&](BootModeSelection& s) {
        shown = true;
        // Index -1 lies outside the options and must be harmless too. The cast is needed: compared
        // with an unsigned size, -1 would become a huge number and the loop would not run at all.
        for (int k = -1; k < static_cast<int>(s.options().size()); ++k)
            EXPECT_EQ(s.Select(k), "");
        return false;
    };
    frame->OnCommand(ids::CmdBootModes);
    EXPECT_TRUE(shown);
}

class FrameSimBackupTest : public FrameSimParams {
protected:
    void SetUp() override
    {
        FrameSimParams::SetUp();
        app.rpkSwitch = 1; // the poll asks for the test parameters
    }
    // The schedule must be in the model before Connect, as the poll fetches it then. The Flush
    // afterwards lets the tests count the telegrams of the dialog alone.
    void OpenWith(const sim::BackupTestModel& m)
    {
        model->Change([&](sim::DeviceState& d) { d.backupTest = m; });
        Connect();
        Flush();
    }
    // Runs the dialog: body plays the operator between opening and closing.
    void RunDialog(const std::function<void(CBackupTestDialog&)>& body)
    {
        // Without this flag a command that opens no dialog would skip all checks in the body and
        // still pass.
        bool ran = false;
        ui.onBackupTestDialog = [&](CBackupTestDialog& dlg) {
            ran = true;
            dlg.OnInitDialog(controls);
            body(dlg);
            // This runs even if the body has closed the dialog itself, so OnClose must bear a
            // second call.
            dlg.OnClose();
        };
        frame->OnCommand(ids::CmdBackupTest);
        EXPECT_TRUE(ran);
    }
    std::string Text(int id) const { return controls.Text(id); }

    // It belongs to the fixture and not to the dialog, so texts can still be read after the dialog
    // has closed.
    velin::testing::RecordingSurface controls;
};

// The schedule comes from the poll and is shown at once; result and state are requested only when
// the timer fires. The bytes 0x00, 0x0E, 0x10 are read high byte first: 14 * 256 + 16 = 3600 s,
// shown as 01:00:00.
TEST_F(FrameSimBackupTest, OpensWithTheReportedScheduleAndAsksForResultAndState)
{
    sim::BackupTestModel m;
    m.time = {0x00, 0x0E, 0x10}; // 3600 s
    m.everyNthDay = 2;
    m.tries = 3;
    m.minutesBetween = 5;
    m.extraFlag = 7; // any non-zero byte counts as 1
    m.result = 9;    // no result of the table
    OpenWith(m);
    RunDialog([&](CBackupTestDialog&) {
        EXPECT_EQ(Text(ids::BackupTestTime), "01:00:00");
        EXPECT_TRUE(controls.IsChecked(ids::BackupTestTime));
        EXPECT_EQ(Text(ids::BackupTestEveryNthDay), "2");
        EXPECT_EQ(Text(ids::BackupTestTries), "3");
        EXPECT_EQ(Text(ids::BackupTestMinutes), "5");
        EXPECT_FALSE(controls.IsEnabled(ids::BackupTestSend));
        EXPECT_EQ(frame->backupTest().openDialog() != nullptr, true);
        // Opening just starts the timer. The test fires it by hand below, so it does not have to
        // wait.
        ASSERT_EQ(ui.timers[ids::CmdRequestAllRpkData], Times().backupTestFirstRequest);

        frame->OnTimer(ids::CmdRequestAllRpkData);
        EXPECT_FALSE(ui.TimerRunning(ids::CmdRequestAllRpkData)); // one shot
        EXPECT_EQ(Text(ids::BackupTestResult), "???");
        EXPECT_EQ(Text(ids::BackupTestState), "\nKein Alarm");
        EXPECT_TRUE(controls.IsEnabled(ids::BackupTestRun));
        EXPECT_TRUE(controls.IsEnabled(ids::DialogOk));

        // Unchanged fields send the extra flag back as 1.
        controls.SetText(ids::BackupTestTries, "4");
        // Send is enabled by comparing the fields with the reported values and not by a flag for
        // any edit: 4 enables it, going back to 3 disables it again.
        frame->backupTest().openDialog()->OnEditLeft();
        EXPECT_TRUE(controls.IsEnabled(ids::BackupTestSend));
        controls.SetText(ids::BackupTestTries, "3");
        frame->backupTest().openDialog()->OnEditLeft();
        EXPECT_FALSE(controls.IsEnabled(ids::BackupTestSend));
    });
    EXPECT_EQ(frame->backupTest().openDialog(), nullptr);
    EXPECT_FALSE(ui.TimerRunning(ids::CmdRequestAllRpkData));
    const auto sent = Flush();
    // Just the two requests went out, 0x71 and 0x75. Editing alone sends nothing.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(Data(sent[0]), (std::vector<int>{0x71, 0, 0, 0}));
    EXPECT_EQ(Data(sent[1]), (std::vector<int>{0x75, 0, 0, 0}));
}

// Each refused row has one bad field, so the message can be traced to it. The day has its own
// range: 0 is allowed for tries and minutes but not for the day.
TEST_F(FrameSimBackupTest, SendWithoutTimeAndRangeChecks)
{
    OpenWith({}); // no time set, every 1. day
    RunDialog([&](CBackupTestDialog& dlg) {
        EXPECT_EQ(Text(ids::BackupTestTime), "00:00:00");
        EXPECT_FALSE(controls.IsChecked(ids::BackupTestTime));

        const std::string byteRange = "Geben Sie bitte eine ganze Zahl zwischen 0 und 255 ein.";
        const struct {
            const char* day;
            const char* tries;
            const char* minutes;
            std::string message;
        } refused[] = {
            {"256", "3", "5", byteRange},
            {"1", "3", "300", byteRange},
            {"1", "abc", "5", byteRange},
            {"1", "-1", "5", byteRange},
            {"0", "3", "5", "Geben Sie bitte eine ganze Zahl zwischen 1 und 255 ein."},
        };
        for (const auto& c : refused) {
            controls.SetText(ids::BackupTestEveryNthDay, c.day);
            controls.SetText(ids::BackupTestTries, c.tries);
            controls.SetText(ids::BackupTestMinutes, c.minutes);
            dlg.OnEditLeft();
            // Bad values still enable Send, because leaving a field just looks for a difference;
            // the range is checked in OnSend.
            EXPECT_TRUE(controls.IsEnabled(ids::BackupTestSend));
            ui.messages.clear();
            dlg.OnSend();
            EXPECT_EQ(ui.messages, std::vector<std::string>{c.message}) << c.day << " " << c.tries << " " << c.minutes;
            EXPECT_TRUE(Sent(0x72).empty());
        }

        controls.SetText(ids::BackupTestEveryNthDay, " 7 ");
        controls.SetText(ids::BackupTestTries, "255");
        controls.SetText(ids::BackupTestMinutes, "0");
        controls.SetText(ids::BackupTestTime, "12:34:56"); // unchecked: the time is not sent
        dlg.OnTimeChanged();
        dlg.OnSend();
        // Three 0xFF bytes stand for no time. They cannot be mistaken for one, as the last second
        // of a day is 86399, or 0x01517F. Then follow day 7 without its blanks, 255 tries, 0
        // minutes and the extra flag.
        EXPECT_EQ(Sent(0x72), (std::vector<std::vector<int>>{{0x72, 0xFF, 0xFF, 0xFF, 7, 255, 0, 0}}));
        EXPECT_FALSE(controls.IsEnabled(ids::BackupTestSend));

        // The text 12:34:56 is still in the field, so checking the box is the only change, and it
        // is enough to enable Send. 12 * 3600 + 34 * 60 + 56 = 45296, which is 0x00B0F0.
        controls.SetChecked(ids::BackupTestTime, true);
        dlg.OnTimeChanged();
        EXPECT_TRUE(controls.IsEnabled(ids::BackupTestSend));
        dlg.OnSend();
        EXPECT_EQ(Sent(0x72), (std::vector<std::vector<int>>{{0x72, 0x00, 0xB0, 0xF0, 7, 255, 0, 0}})); // 45296 s
    });
    const auto m = model->state().backupTest;
    EXPECT_EQ((std::array<int, 4>{m.time[0], m.time[1], m.time[2], m.everyNthDay}), (std::array<int, 4>{0x00, 0xB0, 0xF0, 7}));
}

// Covers a whole run: the wait window, the result text, and the device state that decides whether
// another test may start.
TEST_F(FrameSimBackupTest, RunTestShowsTheResultAndTheStateGuardsTheButton)
{
    sim::BackupTestModel m;
    m.nextResult = 3;
    // 3661 s is one hour, one minute and one second, so a mix-up of the units would show in the
    // text.
    m.clockSeconds = 3661;
    OpenWith(m);
    RunDialog([&](CBackupTestDialog& dlg) {
        std::vector<std::string> statesSeen;
        // Replaces the fixture's pump to look at the dialog during a wait: OK must be disabled
        // until the answer is in.
        ui.onPumpUntil = [&](const std::function<bool()>& pred, int ms) {
            EXPECT_FALSE(controls.IsEnabled(ids::DialogOk));
            const bool ok = posts.RunUntil(*frame, pred, ms);
            statesSeen.push_back(Text(ids::BackupTestState));
            return ok;
        };
        dlg.OnRunTest();
        EXPECT_EQ(ui.waitText, "Backup Test wird durchgef\xFChrt.\n\nBitte warten.");
        EXPECT_FALSE(ui.waitShown);
        EXPECT_EQ(Text(ids::BackupTestResult), "\nKeine Decoder Synchronisation");
        EXPECT_TRUE(controls.IsEnabled(ids::BackupTestRun));
        EXPECT_TRUE(controls.IsEnabled(ids::DialogOk));

        dlg.OnDeviceTime();
        EXPECT_EQ(ui.messages.back(), "Die aktuelle Systemzeit betr\xE4gt 01:01:01");

        // An alarm reported unasked disables the test; its end enables it again.
        sim->Command("backuptest state 1");
        ASSERT_TRUE(posts.RunUntil(*frame, [&] { return frame->backupTest().record.deviceState == 1; }, 2000));
        // The umlauts are single Latin-1 bytes. The literal is split after \xFC because the
        // following f is a hex digit and would be read as part of the escape.
        EXPECT_EQ(Text(ids::BackupTestState), "Alarm aufgetreten,\nFestverbindung pr\xFC" "fen...");
        EXPECT_FALSE(controls.IsEnabled(ids::BackupTestRun));
        sim->Command("backuptest state 0");
        ASSERT_TRUE(posts.RunUntil(*frame, [&] { return frame->backupTest().record.deviceState == 0; }, 2000));
        EXPECT_TRUE(controls.IsEnabled(ids::BackupTestRun));
        sim->Command("backuptest state 12");
        ASSERT_TRUE(posts.RunUntil(*frame, [&] { return frame->backupTest().record.deviceState == 12; }, 2000));
        EXPECT_EQ(Text(ids::BackupTestState), "???");
        EXPECT_FALSE(controls.IsEnabled(ids::BackupTestRun));
    });
}

TEST_F(FrameSimBackupTest, ClosingDuringARunShowsNothingFurther)
{
    OpenWith({});
    // Silenced after OpenWith, because the connection itself needs the answers.
    sim->Command("silent on"); // the result never comes
    RunDialog([&](CBackupTestDialog& dlg) {
        // This pump closes the dialog in the middle of the wait and evaluates the predicate once,
        // without using the time limit. OnRunTest then continues on a closed dialog and must write
        // no result.
        ui.onPumpUntil = [&](const std::function<bool()>& pred, int) {
            EXPECT_TRUE(ui.waitShown);
            dlg.OnClose(); // Escape while the codec tests
            return pred();
        };
        dlg.OnRunTest();
        EXPECT_FALSE(ui.waitShown);
        EXPECT_EQ(Text(ids::BackupTestResult), "");
        EXPECT_EQ(frame->backupTest().openDialog(), nullptr);
    });
}

// Both requests run into their time limit. The text "vorher" is a marker: it would be lost if a
// missing answer were shown as a result, and OK must not stay disabled after the wait.
TEST_F(FrameSimBackupTest, NoAnswerLeavesTheTextsAndEnablesOkAgain)
{
    OpenWith({});
    sim->Command("silent on");
    RunDialog([&](CBackupTestDialog& dlg) {
        controls.SetText(ids::BackupTestResult, "vorher");
        dlg.OnRequestResult();
        dlg.OnRequestState();
        EXPECT_EQ(Text(ids::BackupTestResult), "vorher");
        EXPECT_EQ(Text(ids::BackupTestState), "");
        EXPECT_TRUE(controls.IsEnabled(ids::DialogOk));
    });
}

} // namespace
