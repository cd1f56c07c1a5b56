// Every text the program puts into a status-bar pane is readable at the main window's default
// size: shown whole, or visibly elided with the whole text as the pane's tool tip.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTemporaryDir>

#include "app/app_context.h"
#include "app/timing.h"
#include "calls/calls.h"
#include "frame/main_frame.h"
#include "res/ids.h"
#include "res/strings.h"
#include "support/frame_fixture.h"
#include "support/qt_application.h"
#include "support/window_doubles.h"
#include "ui/main_window.h"
#include "ui/qt_surface.h"
#include "ui/qt_ui_service.h"
#include "ui/status_bars.h"

using namespace velin;

namespace {

QString Q(const std::string& latin1) { return QString::fromLatin1(latin1); }

// The format has to contain "%s": without it find yields npos and replace throws
// std::out_of_range. The first "%s" is replaced and a later one stays in the text.
std::string Named(const std::string& format, const std::string& name)
{
    std::string s = format;
    s.replace(s.find("%s"), 2, name);
    return s;
}

// The room a label pane has for its text: its contents less the indent on the text's side.
int TextRoom(const QLabel& pane)
{
    int indent = pane.indent();
    // Qt works out a negative indent itself: half the width of an 'x' when the label has a frame,
    // zero when it has none. Repeating that rule here keeps the measured room equal to what the
    // label really has for its text.
    if (indent < 0)
        indent = pane.frameWidth() > 0 ? QFontMetrics(pane.font()).horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    // The margin lies on both sides of the contents and counts twice; the indent lies on the
    // text's side and counts once.
    return pane.contentsRect().width() - 2 * pane.margin() - indent;
}

// Whole, or elided with the ellipsis and the full text as tool tip; both within the pane.
void ExpectReadable(const QLabel& pane, const QString& full)
{
    // Pending layout and resize events have to run before measuring, or the pane would still have
    // its old width and text.
    QCoreApplication::processEvents();
    const QFontMetrics fm(pane.font());
    const QString shown = pane.text();
    const int room = TextRoom(pane);
    EXPECT_LE(fm.horizontalAdvance(shown), room) << full.toStdString() << " in pane " << pane.objectName().toStdString();
    // A text shown whole ends the check here, so the tool tip is not looked at; the tests that
    // need it empty check that themselves.
    if (shown == full)
        return;
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    // Without its last character, the ellipsis, the shown text must be the beginning of the full
    // one, so it is cut at the right end.
    EXPECT_TRUE(full.startsWith(shown.chopped(1))) << shown.toStdString();
    EXPECT_EQ(pane.toolTip(), full);
    EXPECT_EQ(pane.accessibleName(), full);
}

// Builds a real main window for each test, with recorded message boxes and scripted settings
// dialogs in place of those that would wait for a user.
class StatusBarTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        velin::testing::PrepareTestApp(dir, app);
        // Has to be written before the window is built from app; the path names a port that is not
        // meant to exist.
        app.profile.WriteString("Ports", "Codec1Port", app.programDirectory + "/no-such-port");
        window = std::make_unique<MainWindow>(app, nullptr, &boxes, DialogRunners{.settings = &cancelledSettings});
        // The window takes the address of boxes in its constructor, so boxes can learn the
        // window's address no earlier than here.
        boxes.window = window.get();
        // A fatal failure here skips show() and the test body, while TearDown still runs.
        ASSERT_TRUE(window->Create());
        window->show();
    }
    void TearDown() override
    {
        // The window goes first, while app and boxes, which it was built on, still exist.
        window.reset();
        ResetTimes();
    }

    QTemporaryDir dir;
    AppContext app;
    velin::testing::RecordedMessages boxes;
    SettingsDialogs cancelledSettings;
    // Declared last, so it is destroyed before the members it was built from even when TearDown
    // has not reset it.
    std::unique_ptr<MainWindow> window;
};

TEST_F(StatusBarTexts, LineStateTextsAreShownWholeOrElidedWithTheirToolTip)
{
    std::vector<std::string> texts = {str::CallConnectHint,  str::CallSettingUp, str::CallIsdnNotReady,
                                      str::CallNotConnected, str::CallIncoming,  str::CallConnected};
    std::set<std::string> causes;
    // Tries each value a cause byte can have. An empty result marks a cause without a text, and
    // the set drops texts shared by several causes.
    for (int cause = 0; cause < 256; ++cause)
        if (const std::string t = CallControl::CauseText(cause); !t.empty())
            causes.insert(t);
    texts.insert(texts.end(), causes.begin(), causes.end());

    QLabel* pane = window->StatusBar()->LineStatePane();
    ASSERT_NE(pane, nullptr);
    for (const std::string& t : texts) {
        // The same pane takes the texts one after another, so a tool tip or an elision left from
        // the previous text would show up here.
        window->Frame().SetLineStateText(t);
        ExpectReadable(*pane, Q(t));
    }
    // A short text after a long one leaves no stale tool tip behind.
    window->Frame().SetLineStateText(str::CallConnected);
    EXPECT_EQ(pane->text(), Q(str::CallConnected));
    EXPECT_TRUE(pane->toolTip().isEmpty());
}

TEST_F(StatusBarTexts, ElidedTextFollowsTheWindowWidth)
{
    QLabel* pane = window->StatusBar()->LineStatePane();
    window->Frame().SetLineStateText(str::CallConnectHint);
    const Rect r = window->FrameRect();
    const int width = r.right - r.left;
    // Narrower: still readable; wide enough again: whole, without tool tip.
    window->MoveFrame(r.left, r.top, width / 2, r.bottom - r.top);
    // Half the width need not force an elision: ExpectReadable accepts the whole text as well, as
    // long as it fits.
    ExpectReadable(*pane, Q(str::CallConnectHint));
    window->MoveFrame(r.left, r.top, width * 3, r.bottom - r.top);
    // No events are processed before this check, so the pane has to hold the whole text by the
    // time MoveFrame returns.
    EXPECT_EQ(pane->text(), Q(str::CallConnectHint));
    EXPECT_TRUE(pane->toolTip().isEmpty());
}

TEST_F(StatusBarTexts, NetworkTextsAndPcLinkTextsAreReadable)
{
    window->ShowNetworkBar(true);
    // A long name together with a full-length address makes the two formatted texts long enough to
    // strain the pane.
    const std::string client = "Regie-PC Studio 3 (192.168.178.200)";
    QLabel* pane = window->NetworkBar()->NetworkPane();
    ASSERT_NE(pane, nullptr);
    for (const std::string& t : std::initializer_list<std::string>{Named(str::ConnectedWith, client), Named(str::ServerBusy, client), str::ServerFree,
                                 str::ClientNotConnected, str::NoDialInPermission}) {
        window->Frame().connection().SetNetworkText(t);
        // Setting the text on the connection comes first; the pane is judged after this refresh
        // has run.
        window->RefreshStatusBars();
        ExpectReadable(*pane, Q(t));
    }

    PcLinkPane* pcLink = window->StatusBar()->PcLink();
    for (const std::string& t : {str::PcConnected, str::PcNotConnected}) {
        window->Frame().connection().SetPcConnected(t == str::PcConnected);
        // Makes sure the flag produced the text that is measured below; otherwise the width check
        // would be about the wrong text.
        ASSERT_EQ(window->Frame().connection().PcLinkText(), t);
        window->RefreshStatusBars();
        QCoreApplication::processEvents();
        // This pane gets no allowance for eliding: it has to be at least as wide as its text.
        EXPECT_GE(pcLink->width(), QFontMetrics(pcLink->font()).horizontalAdvance(Q(t))) << t;
    }
}

} // namespace
