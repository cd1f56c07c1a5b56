// Window dressing: caption rules and painting, channel LEDs, the wait dialog, the message box
// with free buttons and the help window.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include <memory>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>

#include "app/clock.h"
#include "ui/caption_bar.h"
#include "ui/caption_rules.h"
#include "ui/channel_leds.h"
#include "ui/free_button_layout.h"
#include "ui/help_window.h"
#include "ui/message_box.h"
#include "ui/wait_dialog.h"
#include "ui/wait_state.h"
#include "ui/qt_surface.h"
#include "res/strings.h"
#include "support/recording_surface.h"
#include "support/qt_application.h"

namespace {


// ASSERT_NE returns from the function it stands in, so this helper has to be void. Called from
// SetUp, a failure here also keeps GoogleTest from running the test body, which would otherwise
// build widgets without an application object.
void App()
{
    ASSERT_NE(QApplication::instance(), nullptr);
}

// Time stands still until a test assigns now, so elapsed times are exact and no test has to sleep.
class FakeClock : public velin::Clock {
public:
    std::int64_t Now() const override { return now; }
    std::int64_t now = 0;
};

// Base for the tests that build widgets or pixmaps. The rule tests use plain TEST, since they call
// functions and value types that need no application object.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override { App(); }
};

} // namespace

// ---- caption rules ----

TEST(CaptionRules, TitleSplitsAtTheFirstBar)
{
    // The first bar turns into a space at the end of the first part, and later bars stay as they
    // are: "a|b|c" gives "a " and "b|c". A title without a bar has an empty second part and gains
    // no space.
    const struct {
        const char* title;
        const char* first;
        const char* second;
    } cases[] = {
        {"VELIN Rozadediz", "VELIN Rozadediz", ""},
        {"Studio|Nord", "Studio ", "Nord"},
        {"a|b|c", "a ", "b|c"},
        {"|Nord", " ", "Nord"},
        {"Studio|", "Studio ", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const velin::CaptionTitle t = velin::SplitCaptionTitle(QString::fromLatin1(c.title));
        EXPECT_EQ(t.first, QString::fromLatin1(c.first)) << c.title;
        EXPECT_EQ(t.second, QString::fromLatin1(c.second)) << c.title;
    }
    EXPECT_EQ(velin::PlainCaptionTitle("Studio|Nord"), "Studio Nord");
}

TEST(CaptionRules, RedPartGrowsAsTheCountdownRunsOut)
{
    // The red width is width - width * remaining / time, truncated and held between 0 and width.
    // With 70000 of 60000 left the formula alone gives 300 - 350 = -50, hence 0; with -1000 left
    // it gives 305, hence 300. A time of 0 yields 0 before the alert flag counts, which also
    // avoids the division.
    const struct {
        int width, remaining, time;
        bool alert;
        int red;
    } cases[] = {
        {300, 60000, 60000, false, 0},    // countdown full: no red
        {300, 30000, 60000, false, 150},  // half way: left half red
        {301, 20000, 60000, false, 200},  // 301 - 100.33, truncated
        {300, 0, 60000, false, 300},
        {300, -1000, 60000, false, 300},  // the last tick may pass 0
        {300, 70000, 60000, false, 0},
        {300, 60000, 0, false, 0},        // no countdown configured
        {300, 0, 0, false, 0},
        {300, 60000, 60000, true, 300},   // alert phase: as if nothing remained
        {300, 60000, 0, true, 0},
        {0, 30000, 60000, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velin::CaptionRedWidth(c.width, c.remaining, c.time, c.alert), c.red)
            << c.width << " " << c.remaining << "/" << c.time << " alert " << c.alert;
}

TEST(CaptionRules, ButtonsFromTheRightEdgeLimitTheText)
{
    // Positions count back from the right edge: close starts at 300 - 20 = 280, maximise at 260,
    // and minimise only its own width of 18 further left, at 242. The text ends where the minimise
    // button begins.
    const velin::CaptionButtonRects r = velin::LayoutCaptionButtons(300, 20, 20);
    EXPECT_EQ(r.close, QRect(280, 2, 18, 16));
    EXPECT_EQ(r.maximise, QRect(260, 2, 18, 16));
    EXPECT_EQ(r.minimise, QRect(242, 2, 18, 16));  // adjoins the maximise button
    EXPECT_EQ(r.icon, QRect(2, 1, 18, 18));
    EXPECT_EQ(r.textLeft, 22);
    EXPECT_EQ(r.textRight, 242);
    // Too narrow for any text: the text area is empty, never negative.
    const velin::CaptionButtonRects tiny = velin::LayoutCaptionButtons(40, 20, 20);
    // At a width of 40 the minimise button would start at -18, left of where the text begins, so
    // textRight is raised to textLeft.
    EXPECT_EQ(tiny.textRight, tiny.textLeft);
}

TEST(CaptionRules, SecondPartColourFollowsLightness)
{
    // Lightness runs from 0 to 240 and is (largest + smallest component) * 240 / 510, rounded. For
    // 192 grey that is 384 * 240 / 510 = 180.7, so 181; for (0, 0, 128) it is 60.2, so 60.
    EXPECT_EQ(velin::CaptionLightness(QColor(255, 255, 255)), 240);
    EXPECT_EQ(velin::CaptionLightness(QColor(0, 0, 0)), 0);
    EXPECT_EQ(velin::CaptionLightness(QColor(192, 192, 192)), 181);
    EXPECT_EQ(velin::CaptionLightness(QColor(0, 0, 128)), 60);
    const QColor inactive(128, 128, 128);
    EXPECT_EQ(velin::SecondPartColour(true, QColor(192, 192, 192), inactive), QColor(192, 192, 192));
    EXPECT_EQ(velin::SecondPartColour(true, QColor(0, 0, 128), inactive), QColor(Qt::white));
    // Lightness 89 is replaced, 90 is kept: (r + 0) * 240 / 510 around the limit.
    EXPECT_EQ(velin::SecondPartColour(true, QColor(189, 0, 0), inactive), QColor(Qt::white));
    // 191 * 240 / 510 = 89.9 rounds to 90 and the colour stays; 189 gives 88.9, rounds to 89 and
    // becomes white. The limit applies to the rounded value. With the first argument false, the
    // inactive colour is returned however dark it is.
    EXPECT_EQ(velin::SecondPartColour(true, QColor(191, 0, 0), inactive), QColor(191, 0, 0));
    EXPECT_EQ(velin::SecondPartColour(false, QColor(0, 0, 128), inactive), inactive);
}

TEST(CaptionRules, AccessibleNameCarriesTitleAndCountdown)
{
    // A full countdown adds nothing to the name; the remaining seconds appear once time has
    // started to run out. A negative rest reads as 0 s, and a configured time of 0 suppresses the
    // suffix even though nothing remains.
    EXPECT_EQ(velin::CaptionAccessibleName("Studio|Nord", 60000, 60000), "Studio Nord");
    EXPECT_EQ(velin::CaptionAccessibleName("Studio|Nord", 30000, 60000), "Studio Nord, Beenden in 30 s");
    EXPECT_EQ(velin::CaptionAccessibleName("VELIN Rozadediz", -1000, 60000), "VELIN Rozadediz, Beenden in 0 s");
    EXPECT_EQ(velin::CaptionAccessibleName("VELIN Rozadediz", 0, 0), "VELIN Rozadediz");
}

// ---- caption bar ----

namespace {

// The comparison is exact and includes full opacity, so a blended pixel at the edge of a glyph
// does not count as red.
bool IsRed(QRgb p)
{
    return p == qRgb(255, 0, 0);
}

int RedPixelsInRow(const QImage& img, int y)
{
    int n = 0;
    for (int x = 0; x < img.width(); ++x)
        n += IsRed(img.pixel(x, y));
    return n;
}

} // namespace

TEST_F(WidgetTest, CaptionBarPaintsTheLeftHalfRedAtHalfTheCountdown)
{
    velin::CaptionBar bar;
    bar.resize(300, 24);
    bar.SetTitle("VELIN|Studio");
    bar.SetCountdown(30000, 60000);
    // 300 - 300 * 30000 / 60000 = 150, so columns 0 to 149 are red and 150 is the first that is
    // not. The width is asserted first because the pixel checks below rely on it.
    ASSERT_EQ(bar.RedWidth(), 150);
    const QImage img = bar.grab().toImage();
    ASSERT_EQ(img.width(), 300);
    // Row 0 lies above icon, text and buttons.
    EXPECT_TRUE(IsRed(img.pixel(0, 0)));
    EXPECT_TRUE(IsRed(img.pixel(149, 0)));
    EXPECT_FALSE(IsRed(img.pixel(150, 0)));
    EXPECT_EQ(RedPixelsInRow(img, 0), 150);
    // The bold first part is white.
    int white = 0;
    // Columns 24 to 139 lie inside the red half. Only pure white counts, so antialiased edges drop
    // out, and the bound of 10 is loose because the glyph shapes depend on the font installed.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 24; x < 140; ++x)
            white += img.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_GT(white, 10);
    EXPECT_EQ(bar.accessibleName(), "VELIN Studio, Beenden in 30 s");
}

TEST_F(WidgetTest, CaptionBarWithoutCountdownOrInAlertPhase)
{
    velin::CaptionBar bar;
    bar.resize(300, 24);
    bar.SetTitle("VELIN Rozadediz");
    bar.SetCountdown(60000, 0);
    EXPECT_EQ(RedPixelsInRow(bar.grab().toImage(), 0), 0);

    bar.SetCountdown(60000, 60000);
    EXPECT_EQ(RedPixelsInRow(bar.grab().toImage(), 0), 0);
    // The alert phase paints the whole width although the countdown still stands at its full
    // 60000. Clearing it brings back a width of 0, so the phase must leave the stored countdown
    // untouched.
    bar.SetAlertPhase(true);
    EXPECT_EQ(RedPixelsInRow(bar.grab().toImage(), 0), 300);
    bar.SetAlertPhase(false);
    EXPECT_EQ(RedPixelsInRow(bar.grab().toImage(), 0), 0);
}

TEST_F(WidgetTest, CaptionBarTakesNewSystemColours)
{
    velin::CaptionBar bar;
    bar.resize(300, 24);
    // Half the countdown ends the red at column 150, so column 200 in row 0 shows the plain
    // background colour that the palette change is meant to reach.
    bar.SetCountdown(30000, 60000);
    QPalette pal = bar.palette();
    pal.setColor(QPalette::Inactive, QPalette::Dark, QColor(10, 120, 30));
    bar.setPalette(pal);  // the bar's window is not active offscreen
    EXPECT_EQ(bar.grab().toImage().pixel(200, 0), qRgb(10, 120, 30));
}

TEST_F(WidgetTest, CaptionBarButtonsSignal)
{
    velin::CaptionBar bar;
    bar.resize(300, 24);
    int minimised = 0, closed = 0;
    QObject::connect(&bar, &velin::CaptionBar::minimiseRequested, [&] { ++minimised; });
    QObject::connect(&bar, &velin::CaptionBar::closeRequested, [&] { ++closed; });
    // The buttons are looked up by object name, so renaming one makes findChild return null here.
    // click() emits synchronously, which is why the counters can be read without running an event
    // loop.
    bar.findChild<QAbstractButton*>("minimise")->click();
    bar.findChild<QAbstractButton*>("close")->click();
    EXPECT_EQ(minimised, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(bar.findChild<QAbstractButton*>("maximise")->isEnabled());
}

// ---- channel LEDs ----

TEST_F(WidgetTest, TypedTextOutsideLatin1IsRefusedWithAMessageNotTurnedIntoQuestionMarks)
{
    // The panel owns both edit fields through Qt's parent link and deletes them. Their object
    // names are the decimal form of the ids passed to TypedText below.
    QWidget panel;
    auto* edit = new QLineEdit(&panel);
    edit->setObjectName(QStringLiteral("1175"));
    auto* combo = new QComboBox(&panel);
    combo->setObjectName(QStringLiteral("1264"));
    combo->setEditable(true);
    velin::QtSurface surface(&panel);
    velin::testing::ScriptedUi ui;

    // An empty taken means the text is refused, while an empty string is a valid entry. The two
    // must stay distinct, or clearing a field would be reported as an error.
    struct Case {
        QString typed;
        std::optional<std::string> taken;
    };
    // The expected bytes for "Grüße" are written as two literals because a hex escape takes in
    // every hex digit that follows: \xDF directly before e would be read as one larger number.
    const Case cases[] = {
        {QStringLiteral("SET_LEVEL_IN 3"), std::string("SET_LEVEL_IN 3")},
        {QString::fromUtf8("Grüße"), std::string("Gr\xFC\xDF" "e")}, // Latin-1 goes through as its bytes
        {QString::fromUtf8("5 €"), std::nullopt},
        {QString::fromUtf8("Łódź"), std::nullopt},
        {QString(), std::string()},
    };
    for (const Case& c : cases) {
        edit->setText(c.typed);
        combo->setEditText(c.typed);
        // Messages are cleared for each case because the count below covers exactly two refusals,
        // one for the line edit and one for the combo box. TypedText reports a refusal through its
        // empty result and adds no message.
        ui.messages.clear();
        for (int id : {1175, 1264}) {
            EXPECT_EQ(TypedTextOrRefuse(surface, ui, id), c.taken) << c.typed.toStdString() << " in " << id;
            EXPECT_EQ(surface.TypedText(id), c.taken);
        }
        EXPECT_EQ(ui.messages.size(), c.taken ? 0u : 2u);
        for (const std::string& m : ui.messages)
            EXPECT_EQ(m, velin::str::TextNotLatin1);
    }
}

TEST(ChannelLedRules, ColourByStateWithGreyForMissingChannels)
{
    using velin::LedColour;
    // States 1 and 2 give yellow and red; other values, including -1 and 255, fall back to green.
    // Channels count from 0, and bit 0x10 greys out channels 4 and 5 whatever their state, while
    // channels 0 and 3 keep their colour. The bits 0x02 and 0x08 alone change nothing, and 0x12 is
    // grey because it contains 0x10.
    const struct {
        int channel, state, flags;
        LedColour colour;
    } cases[] = {
        {0, 0, 0, LedColour::Green},  {0, 1, 0, LedColour::Yellow}, {0, 2, 0, LedColour::Red},
        {0, 3, 0, LedColour::Green},  {0, -1, 0, LedColour::Green}, {0, 255, 0, LedColour::Green},
        {3, 2, 0x10, LedColour::Red}, {4, 2, 0x10, LedColour::Grey}, {5, 0, 0x10, LedColour::Grey},
        {4, 1, 0x12, LedColour::Grey}, {4, 1, 0x02, LedColour::Yellow}, {5, 2, 0x08, LedColour::Red},
        {0, 0, 0x10, LedColour::Green},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velin::LedColourFor(c.channel, c.state, c.flags), c.colour)
            << "channel " << c.channel << " state " << c.state << " flags " << c.flags;
    // Grey is 139 and does not follow the other three, so the id cannot be had by adding the
    // colour's position to 126.
    EXPECT_EQ(velin::LedBitmapId(LedColour::Green), 126);
    EXPECT_EQ(velin::LedBitmapId(LedColour::Yellow), 127);
    EXPECT_EQ(velin::LedBitmapId(LedColour::Red), 128);
    EXPECT_EQ(velin::LedBitmapId(LedColour::Grey), 139);
}

TEST_F(WidgetTest, LedPixmapsAre19By20AndCarryTheirColour)
{
    using velin::LedColour;
    const struct {
        LedColour colour;
        int r, g, b;  // which channel must dominate; -1: grey, all about equal
    } cases[] = {
        {LedColour::Green, 0, 1, 0}, {LedColour::Red, 1, 0, 0}, {LedColour::Yellow, 1, 1, 0}, {LedColour::Grey, -1, -1, -1},
    };
    for (const auto& c : cases) {
        const QPixmap& pixmap = velin::LedPixmap(c.colour);
        ASSERT_EQ(pixmap.size(), QSize(19, 20)) << velin::LedBitmapId(c.colour);
        const QImage img = pixmap.toImage();
        const QRgb centre = img.pixel(9, 10);
        EXPECT_GT(qAlpha(centre), 200);
        if (c.r < 0) {
            EXPECT_LT(std::abs(qRed(centre) - qBlue(centre)), 10);
            EXPECT_LT(std::abs(qGreen(centre) - qBlue(centre)), 10);
        } else {
            // A component dominates when it exceeds blue by more than 60. EXPECT_EQ checks both
            // directions: yellow needs red and green high, while green fails if its red is high as
            // well.
            EXPECT_EQ(qRed(centre) > qBlue(centre) + 60, c.r == 1) << velin::LedBitmapId(c.colour);
            EXPECT_EQ(qGreen(centre) > qBlue(centre) + 60, c.g == 1) << velin::LedBitmapId(c.colour);
        }
    }
}

TEST_F(WidgetTest, ChannelLedWidgetShowsStateAndDigit)
{
    // The constructor takes the channel counted from 0, whereas the name read to the user counts
    // from 1: 4 becomes "Kanal 5". Object names are used to find the LEDs, so they follow the
    // channel too.
    velin::ChannelLed led(4);
    EXPECT_EQ(led.objectName(), "1134");
    EXPECT_EQ(led.accessibleName(), "Kanal 5: frei");
    led.SetState(2, 0);
    EXPECT_EQ(led.Colour(), velin::LedColour::Red);
    EXPECT_EQ(led.accessibleName(), "Kanal 5: verbunden");
    // Bit 0x10 wins over the state: the same state 2 that read as connected above now reads as not
    // present.
    led.SetState(2, 0x10);
    EXPECT_EQ(led.accessibleName(), "Kanal 5: nicht vorhanden");

    // Stretched into a larger placeholder, with the digit written over the picture.
    led.resize(38, 40);
    // Back to a present, free channel, because the reference picture below is the green one; a
    // grey LED would differ from it in more than the digit.
    led.SetState(0, 0);
    const QImage img = led.grab().toImage();
    // The reference is the same pixmap scaled to the widget's size but without a digit. Counting
    // pixels that are dark in the widget and not dark here leaves out the dark parts of the LED
    // picture itself.
    const QImage plain = velin::LedPixmap(velin::LedColour::Green).scaled(38, 40).toImage();
    int dark = 0;
    for (int y = 2; y < 40; ++y)
        for (int x = 5; x < 38; ++x)
            dark += qGray(img.pixel(x, y)) < 60 && qGray(plain.pixel(x, y)) >= 60;
    EXPECT_GT(dark, 3) << "no digit drawn";
}

// ---- wait dialog ----

TEST(WaitStateRules, TextTimeAndLimit)
{
    velin::WaitState w;
    EXPECT_FALSE(w.IsShown());
    EXPECT_EQ(w.ShownAt(), 0);
    EXPECT_FALSE(w.LimitPassed(1'000'000));

    // The arguments are text, limit and current time; the state reads no clock of its own. An
    // empty text falls back to the default wording. Shown at 1000 with a limit of 15000, the wait
    // has lasted exactly the limit at 16000 and exceeds it at 16001.
    w.Show("", 15000, 1000);
    EXPECT_EQ(w.Text(), "Bitte Warten");
    EXPECT_TRUE(w.IsShown());
    EXPECT_EQ(w.ShownAt(), 1000);
    EXPECT_EQ(w.LimitMs(), 15000);
    EXPECT_FALSE(w.LimitPassed(16000));  // exactly the limit has not passed yet
    EXPECT_TRUE(w.LimitPassed(16001));

    // Shown again while shown: new text, time restarted.
    w.Show("Versuche\nVerbindung mit dem Server\naufzubauen", 5000, 12000);
    EXPECT_EQ(w.Text(), "Versuche\nVerbindung mit dem Server\naufzubauen");
    EXPECT_EQ(w.ShownAt(), 12000);
    // 16001 was past the first limit but is only 4001 after the second Show. The new limit of 5000
    // runs out at 17000, so 17001 is the first time that passes it.
    EXPECT_FALSE(w.LimitPassed(16001));
    EXPECT_TRUE(w.LimitPassed(17001));

    w.Close();
    EXPECT_FALSE(w.IsShown());
    EXPECT_EQ(w.ShownAt(), 0);
    EXPECT_FALSE(w.LimitPassed(1'000'000));

    // A tick count of 0 is a valid time to show at.
    w.Show("x", 100, 0);
    // ShownAt is 0 here and also after Close, so whether the wait is shown must not be derived
    // from that time.
    EXPECT_TRUE(w.IsShown());
    EXPECT_TRUE(w.LimitPassed(101));

    // Without a limit only the answer or Close ends the wait.
    w.Show("x", 0, 0);
    EXPECT_FALSE(w.LimitPassed(10'000'000));
}

TEST_F(WidgetTest, WaitDialogShowsItsTextAndClosesOnRequest)
{
    FakeClock clock;
    clock.now = 5000;
    QWidget main;
    main.resize(400, 200);
    main.show();
    // Declared after the main window and the clock so that it is destroyed first. The dialog keeps
    // using this clock, which is how the later changes of now take effect.
    velin::WaitDialog wait(&main, clock);
    wait.Show("", 15000);
    EXPECT_TRUE(wait.isVisible());
    EXPECT_EQ(wait.findChild<QLabel*>("1028")->text(), "Bitte Warten");
    EXPECT_EQ(wait.ShownAt(), 5000);
    // 20001 - 5000 = 15001, one more than the limit. The next Show restarts the time at 20001, so
    // the same clock value then lies within the limit of 3000.
    clock.now = 20001;
    EXPECT_TRUE(wait.LimitPassed());

    wait.Show("Daten werden gelesen", 3000);
    EXPECT_EQ(wait.findChild<QLabel*>("1028")->text(), "Daten werden gelesen");
    EXPECT_EQ(wait.ShownAt(), 20001);
    EXPECT_FALSE(wait.LimitPassed());
    EXPECT_EQ(wait.geometry().center(), main.frameGeometry().center());

    wait.Close();
    EXPECT_FALSE(wait.isVisible());
    EXPECT_FALSE(wait.IsShown());
}

// ---- message box with free buttons: layout ----

TEST(FreeButtonLayoutRules, BisectionFindsTheNarrowestWidthAsShortAsAtHalfTheScreen)
{
    // Text of n characters, 7 pixels each, 16 pixels a line: the height steps down as it widens.
    for (int n : {0, 1, 5, 40, 123, 200, 1000}) {
        // At width w a line holds w / 7 characters, at least 1, and the number of lines is rounded
        // up. 40 characters at width 70 make 10 a line, 4 lines and a height of 64. The height
        // never grows with the width, which a bisection depends on.
        auto height = [n](int w) {
            const int perLine = std::max(1, w / 7);
            return 16 * std::max(1, (n + perLine - 1) / perLine);
        };
        // Screens 1 and 2 have halves of 0 and 1, the smallest ranges to bisect.
        for (int screen : {1, 2, 640, 1000, 1920}) {
            const int reference = height(screen / 2);
            int narrowest = 0;
            // A linear search supplies the expected width. It ends at screen / 2 at the latest,
            // since that width has the reference height. For 40 characters on a 640 screen the
            // reference is one line, first reached at 40 * 7 = 280.
            while (height(narrowest) > reference)
                ++narrowest;
            EXPECT_EQ(velin::BisectTextWidth(screen, height), narrowest) << n << " chars, screen " << screen;
        }
    }
    // A plain threshold at every position below the middle.
    for (int t = 0; t <= 500; ++t)
        EXPECT_EQ(velin::BisectTextWidth(1000, [t](int w) { return w >= t ? 10 : 20; }), t);
    EXPECT_EQ(velin::BisectTextWidth(0, [](int) { return 16; }), 0);
}

TEST(FreeButtonLayoutRules, MeasuresInDialogUnits)
{
    // A horizontal unit is a quarter of the first value and a vertical one an eighth of the
    // second: 10 * 8 / 4 = 20 and 7 * 16 / 8 = 14. Halves round up, as 10 * 7 / 4 = 17.5 shows
    // below.
    const velin::DialogUnits du{8, 16};  // 1 unit = 2 pixels each way
    EXPECT_EQ(du.X(10), 20);
    EXPECT_EQ(du.Y(7), 14);
    const velin::DialogUnits odd{7, 13};
    EXPECT_EQ(odd.X(10), 18);  // 17.5 rounds up
    EXPECT_EQ(odd.Y(4), 7);    // 6.5 rounds up

    // Buttons: all as wide as the widest label or 40 units, plus 7 units either side.
    const velin::FreeButtonLayout l =
        velin::LayOutFreeButtonBox(du, QSize(200, 40), {QSize(50, 14), QSize(60, 15), QSize(40, 14)});
    // The widest label is 60, less than 40 units = 80 pixels, so 80 counts, plus 2 * 14 at the
    // sides. The height is the tallest label, 15, plus 4 units = 8 pixels above and below.
    EXPECT_EQ(l.button, QSize(80 + 28, 15 + 16));
    ASSERT_EQ(l.buttons.size(), 3u);
    const int row = 3 * 108 + 2 * 14;
    // The row of 352 is wider than the text of 200 and sets the client width: 20 + 352 + 20 = 392.
    // Downwards come margin 20, text 40, gap 14, buttons 31 and margin 14, together 119.
    EXPECT_EQ(l.client, QSize(20 + row + 20, 20 + 40 + 14 + 31 + 14));
    EXPECT_EQ(l.buttons[0].topLeft(), QPoint(20, 20 + 40 + 14));
    EXPECT_EQ(l.buttons[1].left(), 20 + 108 + 14);
    EXPECT_EQ(l.buttons[2].right(), 20 + row - 1);
    EXPECT_EQ(l.text, QRect(20 + (row - 200) / 2, 20, 200, 40));  // centred over the row

    // A wide text: the button row is centred below it.
    const velin::FreeButtonLayout wide = velin::LayOutFreeButtonBox(du, QSize(600, 16), {QSize(120, 14)});
    // Here the label of 120 exceeds the minimum of 80, so the button is 120 + 28 = 148 wide.
    EXPECT_EQ(wide.button.width(), 148);
    EXPECT_EQ(wide.client.width(), 640);
    EXPECT_EQ(wide.buttons[0].left(), 20 + (600 - 148) / 2);
    EXPECT_EQ(wide.text.left(), 20);

    // An icon stands left of the text with a gap of 10 units.
    const velin::FreeButtonLayout icon = velin::LayOutFreeButtonBox(du, QSize(600, 16), {}, QSize(32, 32));
    EXPECT_EQ(icon.icon, QRect(20, 20, 32, 32));
    EXPECT_EQ(icon.text.left(), 20 + 32 + 20);
    // Icon, gap and text make 32 + 20 + 600 = 652. The taller of icon and text sets the height,
    // here 32, and without buttons the gap and margin of 14 each remain.
    EXPECT_EQ(icon.client, QSize(20 + 652 + 20, 20 + 32 + 14 + 14));
}

// ---- message box with free buttons: the dialog ----

namespace {

// Gives a fresh box each time, since a box that has ended carries its result. The button ids 1, 5
// and 2 are deliberately not in numeric order, 1 is the default, and no escape id is passed.
std::unique_ptr<velin::CFreeButtonBox> IncomingCallBox(QWidget* owner = nullptr)
{
    return std::make_unique<velin::CFreeButtonBox>(
        owner, QStringLiteral("Ankommender Ruf"), QStringLiteral("Ankommender Ruf von <b>Studio</b> 0345."),
        std::vector<velin::FreeButton>{{1, "Annehmen"}, {5, "Ignorieren"}, {2, "Ablehnen"}}, 1);
}

// sendEvent delivers at once and does not take ownership, so the event may live on the stack. It
// goes to the given target even if another widget has the focus.
void Press(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}

// Runs the box modally and acts on it from inside its loop.
int RunWith(velin::CFreeButtonBox& box, std::function<void()> action)
{
    // A delay of 0 lets the action run as soon as exec() processes events. Because the box is the
    // context object, its destruction cancels both timers, so the 5 s one cannot reach a deleted
    // box. Its result of -99 matches no button id.
    QTimer::singleShot(0, &box, std::move(action));
    // A safety net so a broken dialog cannot hang the test.
    QTimer::singleShot(5000, &box, [&box] { box.done(-99); });
    return box.exec();
}

} // namespace

TEST_F(WidgetTest, FreeButtonBoxEnterGivesTheDefaultOrTheFocusedButton)
{
    auto box = IncomingCallBox();
    EXPECT_EQ(RunWith(*box, [&] { Press(box.get(), Qt::Key_Return); }), 1);

    box = IncomingCallBox();
    // The key goes to the box while button 2 has the focus, so the result of 2 shows that the
    // focused button comes before the default, 1.
    EXPECT_EQ(RunWith(*box, [&] {
                  box->Button(2)->setFocus();
                  Press(box.get(), Qt::Key_Enter);
              }),
              2);

    // Enter on the focused button itself.
    box = IncomingCallBox();
    EXPECT_EQ(RunWith(*box, [&] {
                  box->Button(5)->setFocus();
                  Press(box->Button(5), Qt::Key_Return);
              }),
              5);
}

TEST_F(WidgetTest, FreeButtonBoxButtonsEndWithTheirIds)
{
    for (int id : {1, 5, 2}) {
        auto box = IncomingCallBox();
        EXPECT_EQ(RunWith(*box, [&] { box->Button(id)->click(); }), id);
    }
}

TEST_F(WidgetTest, FreeButtonBoxWithoutEscapeIdHasNoCloseBoxAndIgnoresEscape)
{
    auto box = IncomingCallBox();
    // Qt adds a close box by itself unless CustomizeWindowHint is set, so both flags are checked.
    EXPECT_FALSE(box->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(box->windowFlags() & Qt::CustomizeWindowHint);
    // Visibility is recorded inside the loop, because exec() has hidden the box by the time it
    // returns. The box is then found by its title and ended with 5, the value exec() returns.
    bool stillOpen = false;
    const int result = RunWith(*box, [&] {
        Press(box.get(), Qt::Key_Escape);
        box->close();  // the window manager's close request
        stillOpen = box->isVisible();
        // What "close the incoming-call dialog" does from outside.
        EXPECT_TRUE(velin::EndFreeButtonBox("Ankommender Ruf", 5));
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, 5);
    EXPECT_FALSE(velin::EndFreeButtonBox("Ankommender Ruf", 5));  // none open any more
}

TEST_F(WidgetTest, FreeButtonBoxWithEscapeIdReturnsItOnEscape)
{
    // The last two arguments are the default id 6 and the escape id 7. Passing an escape id is
    // also what gives the box its close button.
    velin::CFreeButtonBox box(nullptr, "Frage", "Weiter?", {{6, "Ja"}, {7, "Nein"}}, 6, 7);
    EXPECT_TRUE(box.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(RunWith(box, [&] { Press(&box, Qt::Key_Escape); }), 7);
}

TEST_F(WidgetTest, FreeButtonBoxLaysOutPlainTextAndEqualButtons)
{
    auto box = IncomingCallBox();
    const auto* text = box->findChild<QTextEdit*>("text");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    // A caller's name is shown as typed, never interpreted as markup.
    EXPECT_EQ(text->toPlainText(), "Ankommender Ruf von <b>Studio</b> 0345.");
    EXPECT_EQ(text->palette().color(QPalette::Base), text->palette().color(QPalette::Button));
    EXPECT_LE(text->width(), box->screen()->geometry().width() / 2 + 1);

    const QSize size = box->Button(1)->size();
    EXPECT_EQ(box->Button(5)->size(), size);
    EXPECT_EQ(box->Button(2)->size(), size);
    EXPECT_LT(box->Button(1)->x(), box->Button(5)->x());
    EXPECT_LT(box->Button(5)->x(), box->Button(2)->x());
    EXPECT_GT(box->Button(1)->y(), text->geometry().bottom());
    // The row is centred.
    const int leftGap = box->Button(1)->x();
    // QRect::right() is left + width - 1, so the last column of the box is width() - 1. Up to 2
    // pixels of difference are allowed for rounding when the row is centred.
    const int rightGap = box->width() - 1 - box->Button(2)->geometry().right();
    EXPECT_LE(std::abs(leftGap - rightGap), 2);
    EXPECT_TRUE(box->Button(1)->isDefault());
}

// ---- help ----

TEST_F(WidgetTest, HelpWindowShowsTheGuideOrSaysItIsMissing)
{
    // The source tree: from the environment, else two levels above this file.
    const char* env = std::getenv("VELIN_SOURCE_DIR");
    // dir() is the folder of this source file, so ".." leads from there to the root of the tree. A
    // relative __FILE__ depends on the working directory, and the environment variable avoids
    // that.
    const QString source = env ? QString::fromLocal8Bit(env) : QFileInfo(QStringLiteral(__FILE__)).dir().absoluteFilePath("..");
    velin::HelpWindow help;
    EXPECT_TRUE(help.Open(source + "/res/help/KestroD.html"));
    const QString text = help.toPlainText();
    for (const char* word : {"Verbinden", "Telefonbuch", "Server", "Software Download"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(word))) << word;
    EXPECT_TRUE(text.contains(QStringLiteral("Über Velin Rozadediz")));

    // Opening a missing file returns false and replaces the guide shown before with the notice, so
    // no old page stays on view.
    EXPECT_FALSE(help.Open("/nonexistent/KestroD.html"));
    EXPECT_TRUE(help.toPlainText().contains("nicht gefunden"));
}
