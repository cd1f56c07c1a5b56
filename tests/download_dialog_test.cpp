#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "app/clock.h"
#include "app/timing.h"
#include "frame/main_frame.h"
#include "download/download_command.h"
#include "link/codec_link.h"
#include "res/ids.h"
#include "sim/board_download.h"
#include "support/download_files.h"
#include "support/frame_fixture.h"
#include "support/qt_application.h"
#include "support/recording_surface.h"
#include "support/sim_fixture.h"
#include "ui/download_dialog.h"

using namespace velin;

namespace {

// Finds a control by its object name, which is the decimal form of its resource id. The result is
// null when no child has that name or when it is not a W, and most callers use it without a check.
template <typename W = QWidget>
W* Control(QWidget& dialog, int id)
{
    return dialog.findChild<W*>(QString::number(id));
}

// Pumps the event loop until the condition holds or the time is up. The condition is asked once
// more at the end, so a state reached in the last round still counts as success.
bool ProcessUntil(const std::function<bool()>& done, int ms = 5000)
{
    const std::int64_t until = TickCount() + ms;
    while (!done() && TickCount() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// The click handler runs before this returns, but a disabled button ignores the click, so a run
// must have ended before Start is clicked again.
void Click(QWidget& dialog, int id) { Control<QAbstractButton>(dialog, id)->click(); }

class DownloadDialogTest : public ::testing::Test {
protected:
    DownloadDevice device;
    velin::testing::ScriptedUi ui;
    CCodecLink link; // not opened: a stand-in worker does not need the line
};

TEST_F(DownloadDialogTest, ButtonsDuringAndAfterARunAndEscapeIgnoredMeanwhile)
{
    std::atomic<bool> started{false};
    // The lambda holds references to locals of the test, so each run must end before the test
    // returns. It is the last thing to touch them from outside the test thread.
    DownloadWorker worker = [&](Board board, CodecLink&, CodecLine&, const std::string& base, const DownloadDevice&,
                                DownloadReporter& r) {
        EXPECT_EQ(board, Board::Ife);
        EXPECT_EQ(base, "ife_m");
        r.Message("eins");
        r.Progress(2, 108); // clipped to the bar's maximum
        r.CrcErrors(2);
        // Set after the reports, so a test that sees it knows the worker has already made them.
        started = true;
        while (r.Running())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        r.Message("zwei");
        return false;
    };
    DownloadDialog dialog(ui, link, device, nullptr, worker);
    dialog.show();
    EXPECT_FALSE(Control(dialog, ids::DownloadAbort)->isEnabled());
    EXPECT_EQ(Control<QLineEdit>(dialog, ids::DownloadCrc)->text(), "0");

    Click(dialog, ids::DownloadStart);
    ASSERT_TRUE(ProcessUntil([&] { return started.load(); }));
    // The flag comes from the worker but the text from the dialog, so the text is awaited on its
    // own.
    ASSERT_TRUE(ProcessUntil([&] { return Control<QLineEdit>(dialog, ids::DownloadCrc)->text() == "2"; }));
    EXPECT_FALSE(Control(dialog, ids::DownloadStart)->isEnabled());
    EXPECT_FALSE(Control(dialog, ids::DialogOk)->isEnabled());
    EXPECT_TRUE(Control(dialog, ids::DownloadAbort)->isEnabled());
    EXPECT_EQ(Control<QProgressBar>(dialog, ids::DownloadBars[2])->value(), 100);

    // Escape and the close box leave the dialog open while the worker runs.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &escape);
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());

    Click(dialog, ids::DownloadAbort);
    // Start becoming enabled again is the sign used throughout these tests that the worker has
    // ended and the dialog has noticed.
    ASSERT_TRUE(ProcessUntil([&] { return Control(dialog, ids::DownloadStart)->isEnabled(); }));
    EXPECT_TRUE(Control(dialog, ids::DialogOk)->isEnabled());
    EXPECT_FALSE(Control(dialog, ids::DownloadAbort)->isEnabled());
    auto* list = Control<QListWidget>(dialog, ids::DownloadMessages);
    // "eins" and "zwei": a message sent after Running() has turned false still reaches the list.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), "zwei");

    // A new start begins with an empty list and zeroed counts.
    started = false;
    Click(dialog, ids::DownloadStart);
    // Read before any events are processed, so the 100 left from the first run must have been
    // cleared by the click itself, not by a report of the new worker.
    EXPECT_EQ(Control<QProgressBar>(dialog, ids::DownloadBars[2])->value(), 0);
    ASSERT_TRUE(ProcessUntil([&] { return started.load(); }));
    Click(dialog, ids::DownloadAbort);
    ASSERT_TRUE(ProcessUntil([&] { return Control(dialog, ids::DownloadStart)->isEnabled(); }));
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(DownloadDialogTest, MessageListKeepsTheLastLinesInView)
{
    // This worker ends by itself without looking at Running(), so no abort is needed.
    DownloadWorker worker = [](Board, CodecLink&, CodecLine&, const std::string&, const DownloadDevice&, DownloadReporter& r) {
        for (int i = 0; i < 30; ++i)
            r.Message("Zeile " + std::to_string(i));
        return true;
    };
    DownloadDialog dialog(ui, link, device, nullptr, worker);
    dialog.show();
    Click(dialog, ids::DownloadStart);
    ASSERT_TRUE(ProcessUntil([&] { return Control(dialog, ids::DownloadStart)->isEnabled(); }));
    auto* list = Control<QListWidget>(dialog, ids::DownloadMessages);
    ASSERT_EQ(list->count(), 30);
    // Item rectangles are in viewport coordinates. With 30 lines, rows 26 and 29 must lie wholly
    // inside the view and row 0 wholly outside, which holds only if the list has scrolled along.
    const QRect view = list->viewport()->rect();
    for (int row : {26, 29})
        EXPECT_TRUE(view.contains(list->visualItemRect(list->item(row)))) << row;
    EXPECT_FALSE(view.intersects(list->visualItemRect(list->item(0))));
}

// The dialog is destroyed straight after Start, with no events processed by the test in between.
// The destructor itself has to make Running() false and wait for the worker.
TEST_F(DownloadDialogTest, ClosingWhileAWorkerAsksEndsTheWorker)
{
    std::atomic<bool> asked{false};
    DownloadWorker worker = [&](Board, CodecLink&, CodecLine&, const std::string&, const DownloadDevice&, DownloadReporter& r) {
        while (r.Running())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        asked = true;
        r.Ask("?"); // the dialog is going away: answered No without a box
        return false;
    };
    auto dialog = std::make_unique<DownloadDialog>(ui, link, device, nullptr, worker);
    Click(*dialog, ids::DownloadStart);
    dialog.reset();
    // Checked without waiting: the destructor may return only after the worker has ended.
    EXPECT_TRUE(asked);
    EXPECT_TRUE(ui.messages.empty());
}

// The program closes: the worker is stopped without questions and the dialog ends with it.
TEST_F(DownloadDialogTest, CloseWhenStoppedEndsTheWorkerThenTheDialog)
{
    std::atomic<bool> started{false};
    DownloadWorker worker = [&](Board, CodecLink&, CodecLine&, const std::string&, const DownloadDevice&, DownloadReporter& r) {
        started = true;
        while (r.Running())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        r.Ask("?");
        return false;
    };
    DownloadDialog dialog(ui, link, device, nullptr, worker);
    dialog.show();
    Click(dialog, ids::DownloadStart);
    ASSERT_TRUE(ProcessUntil([&] { return started.load(); }));
    // Only asks the worker to stop and returns. The dialog hides later, when the worker's end is
    // handled in the event loop, so it is still visible on the next line.
    dialog.CloseWhenStopped();
    EXPECT_TRUE(dialog.isVisible()); // until the worker's end
    ASSERT_TRUE(ProcessUntil([&] { return !dialog.isVisible(); }));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(dialog.logic().CanClose());

    // Destroyed while the stopped worker still ends: the destructor serves its last calls.
    started = false;
    // A fresh dialog whose stop request is followed at once by destruction, leaving the event loop
    // no turn to finish the close.
    auto going = std::make_unique<DownloadDialog>(ui, link, device, nullptr, worker);
    Click(*going, ids::DownloadStart);
    ASSERT_TRUE(ProcessUntil([&] { return started.load(); }));
    going->CloseWhenStopped();
    going.reset();

    // Without a worker it closes at once.
    DownloadDialog idle(ui, link, device, nullptr, worker);
    idle.show();
    idle.CloseWhenStopped();
    EXPECT_FALSE(idle.isVisible());
}

TEST_F(DownloadDialogTest, S0WithoutHardwareFallsBackToIfe)
{
    // This flag changes the proposed IFE name: the first test, with a default device, gets
    // "ife_m", here it is "ife_dc".
    device.flag02 = true;
    DownloadDialog dialog(ui, link, device);
    Click(dialog, ids::DownloadBoards[1]);
    EXPECT_EQ(Control<QLineEdit>(dialog, ids::DownloadFileName)->text(), "la_v");
    EXPECT_EQ(Control<QLabel>(dialog, ids::DownloadBarLabels[1])->text(), "Encoder.");

    // Without flag28 the choice is refused with a message, and the dialog goes back to board 0
    // including its file name and bar labels, not to board 1 that was selected before.
    Click(dialog, ids::DownloadBoards[4]);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"In dieser Hardware Version nicht vorhanden!"}));
    EXPECT_TRUE(Control<QRadioButton>(dialog, ids::DownloadBoards[0])->isChecked());
    EXPECT_FALSE(Control<QRadioButton>(dialog, ids::DownloadBoards[4])->isChecked());
    EXPECT_EQ(Control<QLineEdit>(dialog, ids::DownloadFileName)->text(), "ife_dc");
    EXPECT_EQ(Control<QLabel>(dialog, ids::DownloadBarLabels[0])->text(), "Program");

    // With an S0 interface the board is taken.
    device.flag28 = true;
    DownloadDialog withS0(ui, link, device);
    Click(withS0, ids::DownloadBoards[4]);
    EXPECT_EQ(Control<QLineEdit>(withS0, ids::DownloadFileName)->text(), "s0");
    EXPECT_EQ(Control<QLabel>(withS0, ids::DownloadBarLabels[2])->text(), "");
}

TEST_F(DownloadDialogTest, BrowseSetsTheBaseNameWithoutItsExtension)
{
    DownloadDialog dialog(ui, link, device);
    QString filter, suffix;
    // Stands in for the file chooser. An empty optional means the operator cancelled.
    dialog.chooseFileHook = [&](const QString& f, const QString& s) -> std::optional<QString> {
        filter = f;
        suffix = s;
        return QStringLiteral("/srv/firmware/v2/la_v.0");
    };
    Click(dialog, ids::DownloadBoards[1]);
    Click(dialog, ids::DownloadBrowse);
    // Only the last extension goes: "/srv/firmware/v2/la_v.0" becomes "/srv/firmware/v2/la_v",
    // with the directory kept.
    EXPECT_EQ(Control<QLineEdit>(dialog, ids::DownloadFileName)->text(), "/srv/firmware/v2/la_v");
    EXPECT_EQ(filter, "Codec Files (*.0);;All Files (*.*)");
    EXPECT_EQ(suffix, "0");

    // Cancelled: the field stays.
    dialog.chooseFileHook = [](const QString&, const QString&) { return std::optional<QString>(); };
    Click(dialog, ids::DownloadBrowse);
    EXPECT_EQ(Control<QLineEdit>(dialog, ids::DownloadFileName)->text(), "/srv/firmware/v2/la_v");
    // The input alternates names and patterns separated by bars. Semicolons between patterns
    // become spaces, ";;" joins the entries, and the closing "||" adds no empty entry.
    EXPECT_EQ(DownloadDialog::QtFilter("IFE Files|*.pb;*.?pb|All Files|*.*||"), "IFE Files (*.pb *.?pb);;All Files (*.*)");
}

// The whole Codec board download from the dialog against the simulator.
class DownloadDialogSim : public test::SimFixture {
protected:
    void SetUp() override
    {
        // Comes first, because the simulator and the line name in slave are needed below.
        SimFixture::SetUp();
        // Shortened waits, put in force before the link is opened and the download runs.
        Timing t;
        t.boardSwitchPump = t.boardStartPump = t.boardEndPump = 20;
        t.boardResetPump = t.boardRebootPump = t.boardFailurePump = 10;
        t.boardStartWait = t.boardAnswerWait = t.boardEntryWait = 600;
        UseTimes(t);
        sim::InstallBoardDownload(sim);
        link.SetOwner([](int) {});
        ASSERT_EQ(link.Open(slave), 1);
        ASSERT_EQ(link.Configure(9600, 'N'), 1);
    }
    void TearDown() override
    {
        // The link is closed while the simulator's side of the line still exists.
        link.Close();
        SimFixture::TearDown();
    }
    CCodecLink link;
    velin::testing::ScriptedUi ui;
    QTemporaryDir dir;
};

TEST_F(DownloadDialogSim, DownloadCodecBoardsRunsToTheEndAndAsksForTheReset)
{
    const std::string base = dir.path().toStdString() + "/la_v";
    test::WriteCodecSet(base);
    DownloadDevice device;
    DownloadDialog dialog(ui, link, device);
    dialog.show();
    Click(dialog, ids::DownloadBoards[1]);
    // Set after the board is chosen, because choosing a board writes its own proposed name into
    // this field.
    Control<QLineEdit>(dialog, ids::DownloadFileName)->setText(QString::fromStdString(base));
    // The answer has to be in place before Start, as the question comes up while the events are
    // being processed below.
    ui.freeButtonResult = 7; // "Nein"
    Click(dialog, ids::DownloadStart);
    ASSERT_TRUE(ProcessUntil([&] { return Control(dialog, ids::DownloadStart)->isEnabled(); }, 20000));
    auto* list = Control<QListWidget>(dialog, ids::DownloadMessages);
    ASSERT_GT(list->count(), 12);
    EXPECT_EQ(list->item(0)->text(), QString::fromUtf8("Lösche EPROMS --- Bitte warten Sie"));
    EXPECT_EQ(list->item(list->count() - 1)->text(), QString::fromStdString("File " + base + ".11"));
    // Message box texts are compared as Latin-1 bytes, unlike the UTF-8 list texts above. The
    // escape \xFC ends by itself because the following h is no hex digit.
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Software wird erst nach einem Reset aktiviert! Reset durchf\xFChren?"}));
    EXPECT_GT(Control<QProgressBar>(dialog, ids::DownloadBars[0])->value(), 0);
    EXPECT_GT(Control<QProgressBar>(dialog, ids::DownloadBars[1])->value(), 0);
    EXPECT_EQ(Control<QProgressBar>(dialog, ids::DownloadBars[2])->value(), 100);
    EXPECT_EQ(Control<QLineEdit>(dialog, ids::DownloadCrc)->text(), "0");
    // The resynchronisation run: 256 calls, each byte twice on the line.
    EXPECT_TRUE(ProcessUntil([&] { return sim.counters().bytesIn >= 512; }));
}

// The frame's command around the dialog.
class DownloadCommand : public velin::testing::FrameFixture {};

TEST_F(DownloadCommand, DownloadDialogOwnsTheLinkAndTheFrameRebuildsIt)
{
    StartSim();
    CreateFrame();
    ASSERT_NE(frame->link(), nullptr);
    EXPECT_TRUE(frame->OnUpdateCommand(ids::CmdSoftwareDownload));
    // 0x12 is 0x10 plus 0x02, so flag10 and flag02 are expected set and flag28 and flag01 clear in
    // the device the dialog gets.
    frame->codecStatus().deviceFlags = 0x12;
    frame->codecStatus().codecUnitVersion = 0x50;
    CCodecLink* before = frame->serialLink();
    bool ran = false;
    // Called from within OnCommand in place of the real dialog, so its checks see the frame in the
    // middle of a download.
    ui.onDownloadDialog = [&](CCodecLink& link, const DownloadDevice& d) {
        ran = true;
        EXPECT_EQ(&link, before);
        EXPECT_TRUE(frame->connection().DownloadActive());
        EXPECT_TRUE(d.flag10 && d.flag02 && !d.flag28 && !d.flag01);
        EXPECT_EQ(d.versionByte, 0x50);
    };
    frame->OnCommand(ids::CmdSoftwareDownload);
    EXPECT_TRUE(ran);
    // Once the dialog has returned, the download state is over, polling is at its fast period and
    // the frame has a link again.
    EXPECT_FALSE(frame->connection().DownloadActive());
    EXPECT_EQ(frame->poll().Period(), Times().pollFast);
    EXPECT_NE(frame->link(), nullptr);
    EXPECT_TRUE(ui.messages.empty());
}

// A close during the download stops the dialog's worker; the link stays until the dialog has
// ended, then the frame closes instead of building a new link.
TEST_F(DownloadCommand, CloseDuringTheDownloadFollowsTheDialogsEnd)
{
    StartSim();
    CreateFrame();
    CCodecLink* during = frame->serialLink();
    ASSERT_NE(during, nullptr);
    ui.onDownloadDialog = [&](CCodecLink& link, const DownloadDevice&) {
        // The close arrives while OnCommand is still on the stack. It may only ask the dialog to
        // stop: the link the dialog refers to must stay the same and open, and the window must not
        // close yet.
        frame->OnClose();
        EXPECT_EQ(ui.downloadStops, 1);
        EXPECT_EQ(frame->serialLink(), &link);
        EXPECT_TRUE(link.IsOpen());
        EXPECT_FALSE(ui.windowClosed);
    };
    frame->OnCommand(ids::CmdSoftwareDownload);
    // The postponed close is carried out as OnCommand finishes, and no link is left.
    EXPECT_TRUE(ui.windowClosed);
    EXPECT_EQ(frame->link(), nullptr);
    EXPECT_TRUE(frame->connection().Closing());
    EXPECT_FALSE(frame->connection().DownloadActive());
}

TEST_F(DownloadCommand, WithoutALinkOnlyTheMessageBoxShows)
{
    // Written before CreateFrame, which opens the port named in the profile. The path lies in the
    // test's own directory, where no such file exists.
    app.profile.WriteString("Ports", "Codec1Port", dir.path().toStdString() + "/no-such-port");
    CreateFrame(); // the port does not open: the frame has no link
    ASSERT_EQ(frame->link(), nullptr);
    // Drops whatever was shown while the frame was created, so that only the command's own message
    // is compared.
    ui.messages.clear();
    bool ran = false;
    ui.onDownloadDialog = [&](CCodecLink&, const DownloadDevice&) { ran = true; };
    frame->OnCommand(ids::CmdSoftwareDownload);
    EXPECT_FALSE(ran);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Keine g\xFCltige COM Schnittstelle ausgew\xE4hlt!"}));
}

TEST_F(DownloadCommand, MenuEntryOnlyWithoutNetworkMode)
{
    // Both settings must be in the profile before the frame is created.
    app.profile.WriteInt("Ports", "Network", 1);
    app.profile.WriteInt("Ports", "Server", 1);
    CreateFrame();
    EXPECT_FALSE(frame->OnUpdateCommand(ids::CmdSoftwareDownload));
}

} // namespace
