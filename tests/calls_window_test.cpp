// A call from end to end: the Qt main window on the offscreen platform, its link on the
// simulator's pseudo-terminal and the simulator's dialling model. The operator picks a partner
// from the PC phone book, connects, hangs up, and answers an incoming call.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include "calls/calls.h"
#include "app/app_context.h"
#include "app/clock.h"
#include "res/ids.h"
#include "sim/codec_sim.h"
#include "sim/device_model.h"
#include "ui/channel_leds.h"
#include "ui/main_window.h"
#include "ui/message_box.h"
#include "ui/qt_surface.h"
#include "ui/qt_ui_service.h"
#include "ui/status_bars.h"
#include "ui/status_panel.h"
#include "support/frame_fixture.h"
#include "support/phone_book_file.h"
#include "support/qt_application.h"
#include "support/window_doubles.h"

using namespace velin;

namespace {

// Runs the event loop until the condition holds or the time in milliseconds is up, and returns
// whether it held. The window, its link and its timers need this loop, so a test waits through
// Pump and does not sleep.
bool Pump(const std::function<bool()>& pred, int ms)
{
    Profile none;
    SteadyClock clock;
    QWidget owner;
    return QtUiService(&owner, none, clock).PumpUntil(pred, ms);
}

// The visible free-button box with this title, or nullptr.
CFreeButtonBox* OpenBox(const QString& title)
{
    // The box is opened deep inside the telegram handling and no test holds a pointer to it, so it
    // is looked for among the top-level widgets. A hidden box can still exist there, hence the
    // check for visibility.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<CFreeButtonBox*>(w); box && box->isVisible() && box->windowTitle() == title)
            return box;
    return nullptr;
}

class CallsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        velin::testing::PrepareTestApp(dir, app);
        std::string error;
        // The order matters: the simulator has to run before its terminal's path is known, and the
        // port and the phone book have to be in place before the window is created and opens its
        // link.
        ASSERT_TRUE(codec.Start(&error)) << error;
        model = &codec.InstallDeviceModel();
        app.profile.WriteString("Ports", "Codec1Port", codec.SlavePath());
        velin::testing::WritePhoneBook(app.programDirectory + "/velin.nrs",
                                       {{"Wien", "0043", {"1"}, ""}, {"Berlin", "03", {"45", "46"}, ""}});
        window = std::make_unique<MainWindow>(app, nullptr, &boxes, DialogRunners{.settings = &cancelledSettings});
        // Window and message recorder need each other: the window takes the recorder when it is
        // constructed, so the recorder learns of the window afterwards.
        boxes.window = window.get();
        ASSERT_TRUE(window->Create());
        window->show();
        // The tests start from a ready codec. Getting there takes an exchange over the link, which
        // is why it is waited for and not assumed after Create.
        ASSERT_TRUE(Pump([&] { return window->Frame().connection().IsCodecReady() == 1; }, 10000));
    }
    void TearDown() override
    {
        // The window goes first, so its link is closed while the simulator still holds the other
        // end. ResetTimes keeps changed times from reaching the next test.
        window.reset();
        codec.Stop();
        ResetTimes();
    }

    QWidget* Control(int id) const { return window->Surface().Find(id); }
    QAbstractButton* Button(int id) const { return qobject_cast<QAbstractButton*>(Control(id)); }
    QString LineState() const { return window->StatusBar()->LineStatePane()->text(); }
    // State 0 is idle, 1 is a call on its way and 2 is connected; both channels have to match at
    // the same moment.
    bool ChannelsAre(int a, int b) const
    {
        const CallControl& calls = window->Frame().calls();
        return calls.ChannelState(0) == a && calls.ChannelState(1) == b;
    }
    // Byte 6 is the first data byte, which holds the answer: 0xC2 for Annehmen, 0xC3 for the
    // second button. The whole record is searched, so an answer sent earlier in the test counts as
    // well.
    bool CodecGotUnit9(std::uint8_t answer) const
    {
        for (const auto& r : codec.Received())
            if (r.telegram.type() == tt::Unit9 && r.telegram.bytes[6] == answer)
                return true;
        return false;
    }

    // Members are destroyed in reverse order, so the directory outlives everything that uses files
    // in it. The messages reference needs boxes to be declared before it.
    QTemporaryDir dir;
    AppContext app;
    sim::CodecSimulator codec;
    sim::DeviceModel* model = nullptr;
    velin::testing::RecordedMessages boxes;
    SettingsDialogs cancelledSettings;
    std::vector<std::string>& messages = boxes.messages;
    std::unique_ptr<MainWindow> window;
};

TEST_F(CallsWindowTest, ChosenPartnerConnectsOnBothChannelsAndHangsUp)
{
    auto* partner = qobject_cast<DropDownCombo*>(Control(ids::PartnerList));
    ASSERT_NE(partner, nullptr);
    ASSERT_TRUE(Pump([&] { return partner->isEnabled(); }, 5000));
    partner->showPopup(); // the drop-down fills the list from the phone book
    ASSERT_EQ(partner->count(), 2);
    EXPECT_EQ(partner->itemText(0), QStringLiteral("Berlin"));
    partner->hidePopup();
    partner->setCurrentIndex(0);
    // Qt emits activated for a choice made by the user and not for setCurrentIndex, so the test
    // has to emit it to set off the selection.
    emit partner->activated(0);
    // The numbers go out in slot order. Once the second one has arrived, the first is there too
    // and can be checked without another wait.
    ASSERT_TRUE(Pump([&] { return model->state().dialNumbers[1] == "0346"; }, 5000));
    EXPECT_EQ(model->state().dialNumbers[0], "0345");

    ASSERT_TRUE(Pump([&] { return Button(ids::CmdConnect)->isEnabled(); }, 5000));
    EXPECT_EQ(Button(ids::CmdConnect)->text(), QStringLiteral("&Verbinden"));
    EXPECT_FALSE(Button(ids::CmdHangUp)->isEnabled());
    Button(ids::CmdConnect)->click();
    // Berlin has two numbers, so two channels connect. The third has none to dial, and its LED
    // stays green below.
    ASSERT_TRUE(Pump([&] { return ChannelsAre(2, 2); }, 10000)) << codec.Command("state");
    EXPECT_EQ(LineState(), QStringLiteral("Verbunden"));
    EXPECT_EQ(partner->currentText(), QStringLiteral("Berlin"));
    EXPECT_EQ(window->Frame().calls().State().partnerName, "Berlin");
    for (int c : {0, 1})
        EXPECT_EQ(window->Panel()->Led(c)->Colour(), LedColour::Red) << "channel " << c + 1 << " connected";
    EXPECT_EQ(window->Panel()->Led(2)->Colour(), LedColour::Green);

    ASSERT_TRUE(Pump([&] { return Button(ids::CmdHangUp)->isEnabled(); }, 5000));
    EXPECT_FALSE(partner->isEnabled()) << "no partner is chosen during a call";
    EXPECT_EQ(Button(ids::CmdHangUp)->text(), QStringLiteral("&Trennen"));
    Button(ids::CmdHangUp)->click();
    ASSERT_TRUE(Pump([&] { return ChannelsAre(0, 0); }, 10000));
    EXPECT_EQ(LineState(), QStringLiteral("Nicht verbunden"));
    EXPECT_TRUE(Pump([&] { return partner->isEnabled() && !Button(ids::CmdHangUp)->isEnabled(); }, 5000));
}

TEST_F(CallsWindowTest, IncomingCallAnsweredWithAnnehmenConnects)
{
    // The dialog runs its own loop inside the telegram's handling: the operator's click comes
    // from a timer of that loop.
    QString text;
    QTimer operatorHand;
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
        if (CFreeButtonBox* box = OpenBox(QStringLiteral("Ankommender Ruf"))) {
            if (auto* edit = box->findChild<QTextEdit*>())
                text = edit->toPlainText();
            // A failed ASSERT inside the lambda leaves just the lambda, not the test; the wait for
            // 0xC2 would then run out and end it. The text is read before the click because the
            // click closes the box.
            ASSERT_NE(box->Button(1), nullptr);
            EXPECT_EQ(box->Button(1)->text(), QStringLiteral("Annehmen"));
            box->Button(1)->click();
        }
    });
    operatorHand.start(10);
    EXPECT_EQ(codec.Command("incoming 0345"), "incoming call from 0345");
    ASSERT_TRUE(Pump([&] { return CodecGotUnit9(0xC2); }, 10000));
    ASSERT_TRUE(Pump([&] { return window->Frame().calls().ChannelState(0) == 2; }, 10000));
    operatorHand.stop();
    EXPECT_EQ(LineState(), QStringLiteral("Verbunden"));
    auto* partner = qobject_cast<QComboBox*>(Control(ids::PartnerList));
    // The leading words mark an incoming call even when the phone book knows the caller; the
    // dialled call in the test before shows the bare name.
    EXPECT_EQ(partner->currentText(), QStringLiteral("Anruf von: Berlin"));
    EXPECT_EQ(text, QStringLiteral("Ankommender Ruf von Berlin."));
    EXPECT_EQ(window->Frame().calls().State().incomingDialogOpen, 0);
    EXPECT_EQ(OpenBox(QStringLiteral("Ankommender Ruf")), nullptr);
}

TEST_F(CallsWindowTest, IncomingDialogClosesWhenTheCallerHangsUpAndTelegramsFlowMeanwhile)
{
    // Everything while the dialog is up happens in timers of the dialog's own loop.
    std::size_t receivedAtOpen = 0;
    int mostBoxes = 0;
    bool seen = false, hungUp = false;
    QTimer script;
    QObject::connect(&script, &QTimer::timeout, [&] {
        int boxes = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            boxes += qobject_cast<CFreeButtonBox*>(w) && w->isVisible();
        // Counts all visible boxes of this kind whatever their title and keeps the highest number,
        // so a second box stacked for a moment is noticed too.
        mostBoxes = std::max(mostBoxes, boxes);
        if (!OpenBox(QStringLiteral("Ankommender Ruf")))
            return;
        if (!seen) {
            seen = true;
            // The count at opening is the baseline: with 40 telegrams received by then, the caller
            // hangs up once 43 are there.
            receivedAtOpen = codec.Received().size();
        } else if (!hungUp && codec.Received().size() > receivedAtOpen + 2) {
            // The codec was polled meanwhile: the dialog does not hold up the telegrams.
            hungUp = true;
            codec.Command("hangup");
        }
    });
    script.start(10);
    ASSERT_EQ(codec.Command("incoming 0777"), "incoming call from 0777");
    // hungUp is part of the condition because no box is open before the call arrives either;
    // without it the wait would end at once.
    ASSERT_TRUE(Pump([&] { return hungUp && !OpenBox(QStringLiteral("Ankommender Ruf")); }, 15000));
    script.stop();
    EXPECT_EQ(mostBoxes, 1);
    EXPECT_EQ(window->Frame().calls().State().incomingDialogOpen, 0);
    EXPECT_EQ(LineState(), QStringLiteral("Nicht verbunden"));
    EXPECT_FALSE(CodecGotUnit9(0xC2));
    EXPECT_FALSE(CodecGotUnit9(0xC3));
}

} // namespace
