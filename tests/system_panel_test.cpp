// The System Panel: output line ends and scrolling, Send and the loop commands on the simulator,
// opening, closing and the menu rule, and the dialog offscreen.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>

#include "control/telegram_dispatch.h"
#include "control/system_panel.h"
#include "res/ids.h"
#include "res/strings.h"
#include "support/frame_fixture.h"
#include "ui/system_panel_dialog.h"
#include "support/qt_application.h"

using namespace velin;

namespace {

// The application lives from the first test to the end of the run.

// What the panel told its window.
struct ViewLog {
    // Counters run on across windows, so created == 2 means a second view was made. The output and
    // the scroll positions start afresh with each view.
    int created = 0;
    bool open = false;
    int shows = 0;
    int selectAlls = 0;
    std::string output;
    std::vector<int> shownFrom;
    // Starts at -2 so that an expected -1 proves the panel really called SelectLoopEntry.
    int loopEntry = -2;
    std::string inputText;
};

// Writes into a log owned by the fixture, so a test can still read what the view was told after
// the panel has destroyed it.
class RecordingView : public SystemPanelView {
public:
    explicit RecordingView(ViewLog& log) : log_(log)
    {
        ++log_.created;
        log_.open = true;
        log_.output.clear();
        log_.shownFrom.clear();
    }
    // The view's end is seen here alone: open turning false means the panel has let go of its
    // window.
    ~RecordingView() override { log_.open = false; }
    void AppendOutput(const std::string& text) override { log_.output += text; }
    void ShowFromLine(int line) override { log_.shownFrom.push_back(line); }
    void SelectLoopEntry(int index) override { log_.loopEntry = index; }
    void SetInputText(const std::string& text) override { log_.inputText = text; }
    void SelectAllInput() override { ++log_.selectAlls; }
    void Show() override { ++log_.shows; }

private:
    ViewLog& log_;
};

// Puts "\n" between lines and none after the last, which is the form in which the view receives
// its text.
std::string Join(const std::deque<std::string>& lines)
{
    std::string s;
    for (std::size_t i = 0; i < lines.size(); ++i)
        s += (i ? "\n" : "") + lines[i];
    return s;
}

std::vector<std::string> Lines(std::initializer_list<const char*> l)
{
    return {l.begin(), l.end()};
}

// Brings the panel's deque to the same type as the expected lists, so that EXPECT_EQ can compare
// and print both.
std::vector<std::string> Lines(const std::deque<std::string>& d)
{
    return {d.begin(), d.end()};
}

// "Zeile 1" CR LF ... "Zeile n", without a line end after the last.
std::string NumberedLines(int n)
{
    std::string s;
    for (int i = 1; i <= n; ++i)
        s += (i > 1 ? "\r\n" : "") + std::string("Zeile ") + std::to_string(i);
    return s;
}

TelegrammTyp TextTelegram(std::uint8_t type, const std::string& text)
{
    const std::vector<std::uint8_t> data(text.begin(), text.end()); // no terminator: L bounds it
    return MakeCodecTelegram(type, data);
}

// Device state (status 29) with the given loop byte 12.
TelegrammTyp DeviceState(std::uint8_t loop)
{
    std::vector<std::uint8_t> data(24, 0);
    data[0] = 29;
    // An index into data is the telegram's byte number less 6: byte 12 is index 6 and byte 18 is
    // index 12.
    data[6] = loop;  // byte 12
    data[12] = 0xFF; // byte 18: no prefix
    return MakeCodecTelegram(tt::Control, data);
}

// The text commands the simulator received, in order.
std::vector<std::string> TextCommands(const sim::CodecSimulator& sim)
{
    std::vector<std::string> out;
    // Other telegram types and damaged telegrams are left out, so the expected lists name nothing
    // but commands.
    for (const auto& rx : sim.Received())
        if (rx.checksumOk && rx.telegram.type() == tt::Text)
            out.push_back(TelegramText(rx.telegram));
    return out;
}

std::vector<std::string> WaitForTextCommands(const sim::CodecSimulator& sim, std::size_t count, int timeoutMs = 5000)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The simulator counts telegrams of every type, so each round waits for one more of any kind
    // and then counts the text commands again. The 100 ms slice keeps the deadline in view. On
    // time-out the shorter list is returned, and the caller's comparison shows what is missing.
    while (TextCommands(sim).size() < count && std::chrono::steady_clock::now() < until)
        sim.WaitForReceived(sim.Received().size() + 1, 100);
    return TextCommands(sim);
}

class SystemPanelTest : public velin::testing::FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        panel.SetViewFactory([this](CSystemPanel&) { return std::make_unique<RecordingView>(view); });
    }
    // The test's panel takes the place of the frame's own, with the same route and enabling.
    void Wire()
    {
        // With the frame's own panel removed as observer, telegrams dispatched to the frame reach
        // the test's panel and its recording view instead. The frame must exist before this is
        // called.
        frame->RemoveObserver(frame->systemPanel());
        frame->AddObserver(panel);
        CMainFrame* f = frame.get();
        // The panel gets a function that asks the frame for its link, not the link itself, so a
        // link rebuilt later is still found.
        frame->AddRoute(CMainFrame::RouteKind::Command, ids::CmdSystemPanel,
                        {[this, f] { panel.OpenPanel([f] { return f->link(); }); },
                         [this, f] { return panel.MenuEnabled(f->app().fullMenu); }});
    }
    void OpenByMenu()
    {
        // Opening goes through the command route, so the menu rule applies here as it does for the
        // operator.
        frame->OnCommand(ids::CmdSystemPanel);
        ASSERT_TRUE(panel.IsOpen());
    }
    // A frame on the simulator with the panel wired and open.
    void OpenOnSimulator()
    {
        StartSim();
        CreateFrame();
        // A failed ASSERT leaves this helper but not the test that called it; the test then goes
        // on with the panel unopened.
        ASSERT_NE(frame->link(), nullptr);
        Wire();
        OpenByMenu();
    }

    ViewLog view; // before the panel: the panel's view writes to it until the panel is gone
    CSystemPanel panel{ui};
};

} // namespace

// ---- output ----

TEST_F(SystemPanelTest, EveryKindOfLineEndEndsOneLine)
{
    // A CR and an LF side by side, in either order, form one line end, paired from the left; two
    // equal characters are two ends. So "\r\n\r\n" gives one empty line between A and B, just as
    // "\n\n" does. The explicit length 8 in the last case is 3 + 1 + 4 characters; without it the
    // string would already stop at the zero before reaching the panel.
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"A\r\nB\n\rC\rD", Lines({"A", "B", "C", "D"})},
        {"A\n\nB", Lines({"A", "", "B"})},
        {"A\r\rB", Lines({"A", "", "B"})},
        {"A\r\n\r\nB", Lines({"A", "", "B"})},
        {"A\n\r\nB", Lines({"A", "", "B"})}, // LF CR, then a LF of its own
        {"Ende\r\n", Lines({"Ende", ""})},
        {"x\ty\x01 \xE4", Lines({"x\ty\x01 \xE4"})},       // inserted unchanged
        {std::string("vor\0nach", 8), Lines({"vor"})},     // the text ends at a zero
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // No link is needed for output, so the link source is empty. Opening and closing in each
        // round gives every case an empty output and a new view.
        panel.OpenPanel({});
        panel.AppendOutput(c.text);
        EXPECT_EQ(Lines(panel.OutputLines()), c.lines);
        // The view is sent "\n" for each kind of line end, so its text must equal the panel's
        // lines joined.
        EXPECT_EQ(view.output, Join(panel.OutputLines()));
        panel.ClosePanel();
    }
}

TEST_F(SystemPanelTest, TextTelegramsReachTheOutputAndZeroTelegramsStartALine)
{
    MakeFrame();
    Wire();
    OpenByMenu();
    DispatchByType(*frame, TextTelegram(tt::Text, "ab"));
    DispatchByType(*frame, TextTelegram(tt::Answer, "cd"));
    EXPECT_EQ(Lines(panel.OutputLines()), Lines({"abcd"})); // no line end of their own
    // A Line telegram begins a new line before its text, while Text and Answer continue the
    // current one. That is why "ab" and "cd" join up and "OK" stands alone.
    DispatchByType(*frame, TextTelegram(tt::Line, "OK"));
    EXPECT_EQ(Lines(panel.OutputLines()), Lines({"abcd", "OK"}));
    DispatchByType(*frame, TextTelegram(tt::Answer, "\r\nweiter"));
    DispatchByType(*frame, TextTelegram(tt::Line, "OK"));
    EXPECT_EQ(Lines(panel.OutputLines()), Lines({"abcd", "OK", "weiter", "OK"}));
    EXPECT_EQ(view.output, "abcd\nOK\nweiter\nOK");
}

TEST_F(SystemPanelTest, LongOutputShowsItsLast24Lines)
{
    // The first visible line is the line count less 24: 25 lines give 1 and 30 give 6. With 24
    // everything fits, and the view must not be told to scroll at all.
    const struct {
        int lines;
        int firstVisible; // 0-based; -1: no scrolling
    } cases[] = {{24, -1}, {25, 1}, {30, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        panel.OpenPanel({});
        panel.AppendOutput(NumberedLines(c.lines));
        ASSERT_EQ(panel.OutputLines().size(), static_cast<std::size_t>(c.lines));
        if (c.firstVisible < 0) {
            EXPECT_TRUE(view.shownFrom.empty());
        } else {
            ASSERT_FALSE(view.shownFrom.empty());
            // The panel may scroll more than once for one text, so just the last position counts.
            EXPECT_EQ(view.shownFrom.back(), c.firstVisible);
            EXPECT_EQ(panel.FirstVisibleLine(), c.firstVisible);
        }
        panel.ClosePanel();
    }
    // With 30 lines, lines 7 ... 30 are the ones visible.
    panel.OpenPanel({});
    panel.AppendOutput(NumberedLines(30));
    EXPECT_EQ(panel.OutputLines()[static_cast<std::size_t>(panel.FirstVisibleLine())], "Zeile 7");
}

TEST_F(SystemPanelTest, OutputDropsItsOldestLinesBeyondTheLimit)
{
    const int max = CSystemPanel::kMaxOutputLines;
    panel.OpenPanel({});
    std::string text;
    // Each number ends with a line end, which leaves an empty line after the last. Of the max + 11
    // lines the oldest 11 go, so the first one kept is "12".
    for (int i = 1; i <= max + 10; ++i)
        text += std::to_string(i) + "\n";
    panel.AppendOutput(text); // max + 11 lines, the last one empty
    ASSERT_EQ(panel.OutputLines().size(), static_cast<std::size_t>(max));
    EXPECT_EQ(panel.OutputLines().front(), "12");
    EXPECT_EQ(panel.OutputLines().back(), "");
    // The index counts from the lines still kept, not from those ever received.
    EXPECT_EQ(panel.FirstVisibleLine(), max - CSystemPanel::kVisibleLines);
}

// ---- sending ----

TEST_F(SystemPanelTest, SendGoesToTheCodecAndRepeatsAndTheAnswerIsShown)
{
    OpenOnSimulator();
    panel.Send("SET_LEVEL_IN 3");
    panel.Send("SET_LEVEL_IN 3");
    EXPECT_EQ(WaitForTextCommands(*sim, 2), std::vector<std::string>(2, "SET_LEVEL_IN 3"));
    EXPECT_EQ(view.selectAlls, 2); // selected, so Send repeats and typing replaces it
    EXPECT_EQ(panel.inputText(), "SET_LEVEL_IN 3");
    // The answers arrive after Send has returned, so the frame's posts are run until they show.
    // They carry no line end, so both stand on one line.
    ASSERT_TRUE(posts.RunUntil(
        *frame, [&] { return panel.OutputLines().back() == "OK SET_LEVEL_IN 3OK SET_LEVEL_IN 3"; }, 5000))
        << Join(panel.OutputLines());
}

TEST_F(SystemPanelTest, LoopEntriesSendTheirBypassCommands)
{
    OpenOnSimulator();
    const std::vector<std::string> entries(CSystemPanel::kLoopEntries.begin(), CSystemPanel::kLoopEntries.end());
    ASSERT_EQ(entries, Lines({"no loop", "local loop ", "remote loop"}));
    // Looks entries up by their text, so the test ties each wording to its command whatever its
    // position. A text that is not found gives 3, which is no valid entry.
    auto indexOf = [&](const char* entry) { return static_cast<int>(std::find(entries.begin(), entries.end(), entry) - entries.begin()); };

    panel.LoopSelected(indexOf("local loop "));
    panel.LoopSelected(indexOf("no loop"));
    panel.LoopSelected(indexOf("remote loop"));
    panel.LoopSelected(3);         // no such entry: nothing
    panel.LoopSelected(-1);
    panel.SetLoopSelection(1);     // the codec's report selects, it does not send
    // This last command is a marker. Commands arrive in order, so anything sent by the three calls
    // before it would stand ahead of it in the list and break the comparison.
    panel.Send("ende");
    EXPECT_EQ(WaitForTextCommands(*sim, 4), Lines({"bypass local", "bypass off", "bypass remote", "ende"}));
}

TEST_F(SystemPanelTest, WithoutALinkNothingIsSent)
{
    // The port has to be in the profile before CreateFrame, which sets up the link; a port that
    // does not exist leaves the link null.
    app.profile.WriteString("Ports", "Codec1Port", "/dev/velin-no-such-port");
    CreateFrame();
    ASSERT_EQ(frame->link(), nullptr);
    Wire();
    OpenByMenu();
    panel.Send("SET_LEVEL_IN 3");
    panel.LoopSelected(1);
    // Without a link the panel still remembers the text and the selection, and the input is still
    // selected for the next try.
    EXPECT_EQ(panel.inputText(), "SET_LEVEL_IN 3");
    EXPECT_EQ(panel.loopIndex(), 1);
    EXPECT_EQ(view.selectAlls, 1);
}

TEST_F(SystemPanelTest, ALinkRebuiltWhileThePanelIsOpenIsTheOneUsed)
{
    OpenOnSimulator();
    // A panel that had kept the link from its opening would now send into the old one. The command
    // arriving at the simulator shows that the link is asked for again.
    frame->ConnectionSetUp(); // the configuration dialog's OK rebuilds the link
    ASSERT_NE(frame->link(), nullptr);
    panel.Send("nach");
    EXPECT_EQ(WaitForTextCommands(*sim, 1), Lines({"nach"}));
}

// ---- opening and closing ----

TEST_F(SystemPanelTest, ClosedPanelDropsTextAndReopensWithAFreshWindow)
{
    MakeFrame();
    Wire();
    // Sent while the panel is closed, so it must not turn up in the window opened next.
    DispatchByType(*frame, TextTelegram(tt::Answer, "vorher"));
    OpenByMenu();
    EXPECT_EQ(view.created, 1);
    EXPECT_EQ(view.shows, 1);
    EXPECT_EQ(view.output, "");
    EXPECT_EQ(view.loopEntry, -1); // nothing selected at first
    DispatchByType(*frame, TextTelegram(tt::Answer, "eins"));
    panel.Send("abc");
    panel.SetLoopSelection(2);

    panel.ClosePanel();
    EXPECT_FALSE(view.open);
    DispatchByType(*frame, TextTelegram(tt::Answer, "verloren"));
    // The log is cleared when a view is created, not when one is destroyed. It therefore still
    // holds "eins", and "verloren" would have been added to it had it reached the old view.
    EXPECT_EQ(view.output, "eins");

    OpenByMenu();
    EXPECT_EQ(view.created, 2);
    EXPECT_EQ(view.output, "");
    // An open panel without text has one empty line, not zero lines.
    EXPECT_EQ(Lines(panel.OutputLines()), Lines({""}));
    // The input text and the loop selection outlive the window; the output does not.
    EXPECT_EQ(view.inputText, "abc");
    EXPECT_EQ(view.loopEntry, 2);
}

TEST_F(SystemPanelTest, MenuEntryOnlyWithTheFullMenuAndWhileClosed)
{
    MakeFrame();
    Wire();
    EXPECT_TRUE(frame->OnUpdateCommand(ids::CmdSystemPanel));
    OpenByMenu();
    EXPECT_FALSE(frame->OnUpdateCommand(ids::CmdSystemPanel));
    // The route's enabling function answers false while the panel is open, so the command is
    // dropped and no second view is created.
    frame->OnCommand(ids::CmdSystemPanel); // a second opening is not possible
    EXPECT_EQ(view.created, 1);
    panel.ClosePanel();
    EXPECT_TRUE(frame->OnUpdateCommand(ids::CmdSystemPanel));

    app.fullMenu = 0;
    EXPECT_FALSE(frame->OnUpdateCommand(ids::CmdSystemPanel));
    // The command is refused even when it is issued directly, not just greyed in the menu.
    frame->OnCommand(ids::CmdSystemPanel);
    EXPECT_FALSE(panel.IsOpen());
}

TEST_F(SystemPanelTest, DeviceStateSelectsTheLoopEntry)
{
    MakeFrame();
    Wire();
    DispatchByType(*frame, DeviceState(2)); // closed: kept for the next opening
    EXPECT_EQ(panel.loopIndex(), 2);
    OpenByMenu();
    EXPECT_EQ(view.loopEntry, 2);
    DispatchByType(*frame, DeviceState(0));
    EXPECT_EQ(view.loopEntry, 0);
    // The panel passes 7 on unchanged and leaves it to the view to show no selection. The
    // recording view therefore sees 7, where the real drop-down goes to -1.
    DispatchByType(*frame, DeviceState(7)); // no such entry: the window selects none
    EXPECT_EQ(view.loopEntry, 7);
    // 0x101 is 257; its low byte is 1, which selects "local loop ".
    panel.SetLoopSelection(0x101);          // its low byte
    EXPECT_EQ(panel.loopIndex(), 1);
    EXPECT_EQ(view.loopEntry, 1);
}

// ---- the dialog, offscreen ----

namespace {

void Type(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        // The key code is 0 because the line edit inserts the event's text. Events go straight to
        // the widget, so it needs no keyboard focus.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
    }
}

void Key(QWidget* w, int key)
{
    // Carries no text: Return, Escape and the arrow keys act by their code.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

} // namespace

// Runs the same panel with the real dialog in place of the recording view, so the log stays
// untouched and the tests look at the widgets.
class SystemPanelDialogTest : public SystemPanelTest {
protected:
    void SetUp() override
    {
        SystemPanelTest::SetUp();
        // Set after the base SetUp, so this factory replaces the recording one before a panel is
        // opened.
        panel.SetViewFactory([this](CSystemPanel& p) -> std::unique_ptr<SystemPanelView> {
            auto d = std::make_unique<SystemPanelDialog>(p, nullptr);
            // The panel owns the dialog. The QPointer turns null when the dialog is destroyed,
            // which is how the tests see that the window has gone.
            dialog = d.get();
            return d;
        });
    }
    QPointer<SystemPanelDialog> dialog;
};

TEST_F(SystemPanelDialogTest, TypingAndEnterSendTheCommandAndTheAnswerIsShown)
{
    OpenOnSimulator();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->objectName(), "132");
    EXPECT_EQ(dialog->windowTitle(), "System Panel");
    EXPECT_TRUE(dialog->isVisible());
    auto* output = dialog->findChild<QPlainTextEdit*>("1176");
    auto* input = dialog->findChild<QLineEdit*>("1175");
    auto* send = dialog->findChild<QPushButton*>("1");
    auto* loop = dialog->findChild<QComboBox*>("1303");
    // findChild gives null for a missing widget, so this check must come before the pointers are
    // used.
    ASSERT_TRUE(output && input && send && loop);
    EXPECT_TRUE(output->isReadOnly());
    EXPECT_EQ(output->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(send->isDefault());
    EXPECT_EQ(send->text(), "Send");
    ASSERT_EQ(loop->count(), 3);
    EXPECT_EQ(loop->itemText(1), "local loop ");
    EXPECT_EQ(loop->currentIndex(), -1);
    const QFont font = dialog->font();
    EXPECT_EQ(font.pointSize(), 10);
    // Courier New may not be installed where the test runs; the system's fixed font is accepted
    // instead.
    EXPECT_TRUE(font.family() == "Courier New" ||
                font.family() == QFontDatabase::systemFont(QFontDatabase::FixedFont).family())
        << font.family().toStdString();

    Type(input, "SET_LEVEL_IN 3");
    Key(input, Qt::Key_Return);
    EXPECT_EQ(WaitForTextCommands(*sim, 1), Lines({"SET_LEVEL_IN 3"}));
    // The text stays selected after sending, so the next Return sends the same command again.
    EXPECT_EQ(input->selectedText(), "SET_LEVEL_IN 3");
    Key(input, Qt::Key_Return); // repeats
    EXPECT_EQ(WaitForTextCommands(*sim, 2), std::vector<std::string>(2, "SET_LEVEL_IN 3"));
    EXPECT_TRUE(dialog->isVisible()); // Enter never closes the panel
    ASSERT_TRUE(posts.RunUntil(
        *frame, [&] { return output->toPlainText() == "OK SET_LEVEL_IN 3OK SET_LEVEL_IN 3"; }, 5000))
        << output->toPlainText().toStdString();

    // Latin-1 goes out as it is; anything beyond it is refused with a message.
    input->setText(QString::fromUtf8("Preis 5 €"));
    Key(input, Qt::Key_Return);
    // The euro sign is U+20AC, above Latin-1's last code 0xFF. The refusal reaches the recorded
    // messages, so no box opens and stops the test.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], kSystemPanelUnsupportedText);
    input->setText(QString::fromUtf8("Grüße"));
    send->click();
    // The third command being this one also proves that the refused text was never sent, since it
    // would have been third. In Latin-1 the ü and the ß take one byte each.
    EXPECT_EQ(WaitForTextCommands(*sim, 3).back(), str::L1("Grüße"));
}

TEST_F(SystemPanelDialogTest, OutputShowsTheLinesAndScrollsToTheLast24)
{
    panel.OpenPanel({});
    ASSERT_TRUE(dialog);
    QPlainTextEdit* output = dialog->Output();
    panel.AppendOutput("A\r\nB\n\rC\rD");
    EXPECT_EQ(output->toPlainText(), "A\nB\nC\nD");
    output->selectAll(); // the operator's selection is not replaced by arriving text
    std::string more;
    for (int i = 5; i <= 30; ++i)
        more += "\r\nZeile " + std::to_string(i);
    panel.AppendOutput(more);
    EXPECT_EQ(output->blockCount(), 30);
    // Had the new text replaced the selection, "A" would be gone.
    EXPECT_EQ(output->document()->firstBlock().text(), "A");
    // Gives the widget a turn to lay out and scroll before positions on screen are looked up.
    QCoreApplication::processEvents();
    const QTextBlock top = output->cursorForPosition(QPoint(2, 2)).block(); // first line on screen
    // Block numbers start at 0, so block 6 is the seventh line; 30 - 6 leaves the 24 visible ones.
    EXPECT_EQ(top.blockNumber(), 6);
    EXPECT_EQ(top.text(), "Zeile 7");
    // ... down to the newest: the output has room for its 24 lines.
    const int bottom = output->viewport()->height() - 2;
    // Two pixels above the lower edge lies the last line on screen. An output area too low for 24
    // lines would show an earlier one here.
    EXPECT_EQ(output->cursorForPosition(QPoint(2, bottom)).block().text(), "Zeile 30");
}

TEST_F(SystemPanelDialogTest, LoopDropDownSendsOnlyWhenTheOperatorChooses)
{
    OpenOnSimulator();
    ASSERT_TRUE(dialog);
    QComboBox* loop = dialog->Loop();
    // The report moves the selection from none to 0 in code; it must not send "bypass off".
    DispatchByType(*frame, DeviceState(0)); // the codec reports "no loop"
    EXPECT_EQ(loop->currentIndex(), 0);
    Key(loop, Qt::Key_Down);                // the operator moves to "local loop "
    EXPECT_EQ(loop->currentText(), "local loop ");
    // The drop-down has no entry 9, so it shows no selection, and this change must not send
    // anything either.
    DispatchByType(*frame, DeviceState(9));
    EXPECT_EQ(loop->currentIndex(), -1);
    panel.Send("ende");
    // "ende" closes the list again: exactly one bypass command before it means that neither report
    // was echoed to the codec.
    EXPECT_EQ(WaitForTextCommands(*sim, 2), Lines({"bypass local", "ende"}));
}

TEST_F(SystemPanelDialogTest, EscapeClosesAndDestroysTheWindowAndItOpensAnew)
{
    MakeFrame();
    Wire();
    OpenByMenu();
    ASSERT_TRUE(dialog);
    // A plain copy, because the QPointer itself turns null on closing. It must not be used once
    // Escape has been handled.
    SystemPanelDialog* first = dialog;
    first->Input()->setText("status");
    first->SendButton()->click();
    Key(first, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog); // destroyed
    EXPECT_FALSE(panel.IsOpen());
    // The entry being enabled again shows that the panel learned of a close that began in the
    // dialog and not in ClosePanel.
    EXPECT_TRUE(frame->OnUpdateCommand(ids::CmdSystemPanel));

    OpenByMenu();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Input()->text(), "status");
    EXPECT_TRUE(dialog->Output()->toPlainText().isEmpty());
    // The close box must end in the same state as Escape, with the panel closed.
    dialog->close(); // the close box
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel.IsOpen());
}
