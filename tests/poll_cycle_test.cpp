/*
 * Checks what one tick of the poll timer sends to the codec, which period it sets for the next
 * tick and what stops it. The PollTest cases run a frame against the simulator with a clock moved
 * by hand: they put the cycle at a position with MoveTo, fire the timer and compare the telegrams
 * received. The time of the last status request is first set to now where an overdue request would
 * otherwise take the tick. Ticks handled while polling is held back, while a server has a client
 * or while the frame is closing are covered too. The last test does without the simulator and
 * looks at the shutdown timers.
 */
#include <gtest/gtest.h>

#include "control/options_signals.h"
#include "control/poll_cycle.h"
#include "res/ids.h"
#include "support/frame_fixture.h"

using namespace velin;
using velin::testing::FrameFixture;

namespace {

class PollTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        StartSim();
        CreateFrame();
        // Telegrams sent while the frame was created would otherwise be counted as the first
        // tick's.
        sim->ClearReceived();
    }
    // Runs one tick of timer 1 and returns what reached the codec.
    std::vector<std::string> Tick()
    {
        const std::size_t before = sim->Received().size();
        frame->OnTimer(ids::TimerPoll);
        frame->SendControl(0xEE, 0, 0, 0); // a marker telegram: everything before it has arrived
        std::vector<std::string> sent;
        for (;;) {
            const auto rx = sim->Received();
            // The marker counts only if something arrived since the tick began, or the one left by
            // the previous tick would end the wait at once. Byte 6 is the first one after the
            // telegram's header.
            if (!rx.empty() && rx.back().telegram.bytes[6] == 0xEE && rx.size() > before) {
                // Stops one before the end, so the marker itself is not reported.
                for (std::size_t i = before; i + 1 < rx.size(); ++i)
                    sent.push_back(Describe(rx[i].telegram));
                return sent;
            }
            // Waits for one more telegram than already seen. If none comes within the limit, the
            // returned text fails the comparison instead of letting the test hang.
            if (sim->WaitForReceived(rx.size() + 1, 2000) <= rx.size())
                return {"timeout"};
        }
    }
    // Short names for comparing: an extension telegram is "x" and its byte 7, a telegram 'i' is
    // "i" and the first character of its text, any other is the number in byte 6. Thus 'i'
    // followed by "1 key1" becomes "i1".
    static std::string Describe(const TelegrammTyp& t)
    {
        if (t.type() == tt::Extension)
            return "x" + std::to_string(t.bytes[7]);
        if (t.bytes[6] == 'i')
            return std::string("i") + static_cast<char>(t.bytes[7]);
        return std::to_string(t.bytes[6]);
    }
};

} // namespace

TEST_F(PollTest, AfterLinkUpTheResetStepThenOneFastCycleThenTheSlowPeriod)
{
    frame->poll().SetLastStatusRequest(clock.now); // no 20 s request in the way
    frame->connection().SetPcConnected(true);
    EXPECT_EQ(frame->poll().Position(), 100);
    // Preset so that the clearing done by the reset step can be seen.
    frame->options().signalMask = 0x55;
    EXPECT_EQ(Tick(), std::vector<std::string>{"26"});
    EXPECT_EQ(frame->options().signalMask, 0);
    EXPECT_EQ(ui.timers[ids::TimerPoll], Times().pollFast);
    EXPECT_TRUE(Tick().empty()); // counter 101: nothing, back to 0

    // One row for each position from 0 to 14. Position 11 sends three telegrams in one tick, and
    // the last one changes to the slow period, hence the comparison with 14 below.
    const std::vector<std::vector<std::string>> expected = {
        {"4"}, {"56"}, {"82"}, {"28"}, {"21"}, {"53"}, {"x27"}, {"x56"}, {"80"}, {"x47"}, {"107"},
        {"i1", "i2", "i3"}, {"x80"}, {"x80"}, {"29"}};
    for (std::size_t t = 0; t < expected.size(); ++t) {
        EXPECT_EQ(Tick(), expected[t]) << "tick " << t;
        EXPECT_EQ(ui.timers[ids::TimerPoll], t < 14 ? Times().pollFast : Times().pollSlow) << "tick " << t;
    }
    EXPECT_TRUE(Tick().empty()); // the idle tick
    EXPECT_EQ(frame->poll().Position(), 0);
}

TEST_F(PollTest, CallButtonFetchCarriesTheReservedNames)
{
    frame->poll().SetLastStatusRequest(clock.now);
    frame->poll().MoveTo(11);
    Tick();
    const auto rx = sim->Received();
    ASSERT_GE(rx.size(), 3u);
    const TelegrammTyp& t = rx[0].telegram;
    // Six bytes of header, then the letter 'i', the six characters "1 key1" and two zero bytes: 1
    // + 6 + 2 = 9.
    EXPECT_EQ(t.length(), 6 + 9);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&t.bytes[7]), 6), "1 key1");
    EXPECT_EQ(t.bytes[13], 0);
    EXPECT_EQ(t.bytes[14], 0);
}

TEST_F(PollTest, BackupTestStateIsPolledWithTheRpkSwitch)
{
    frame->poll().SetLastStatusRequest(clock.now);
    // With the switch set, position 12 sends 115 in place of the extension telegram 80 seen in the
    // full cycle.
    app.rpkSwitch = 1;
    frame->poll().MoveTo(12);
    EXPECT_EQ(Tick(), std::vector<std::string>{"115"});
}

TEST_F(PollTest, StatusRequestEveryTwentySeconds)
{
    // Position 0 sends "4" as well, so only an idle position shows that the telegram comes from
    // the elapsed time.
    frame->poll().MoveTo(20); // an idle position of the cycle
    frame->poll().SetLastStatusRequest(clock.now);
    // Exactly the interval is not yet enough; the request goes out one step later. The idle tick
    // has moved the cycle on, so the position is set again before the second try.
    clock.now += Times().statusRequestInterval;
    EXPECT_TRUE(Tick().empty());
    clock.now += 1;
    frame->poll().MoveTo(20);
    EXPECT_EQ(Tick(), std::vector<std::string>{"4"});
    EXPECT_EQ(frame->poll().StatusRequestPending(), 1);
}

TEST_F(PollTest, NoPollingWhileDownloadingOrTransferringOnlyReArm)
{
    frame->ShowWait("x", 1000);
    // The wait's limit of 1000 is long past, and the dialog would close if the tick went on to
    // check it.
    clock.now += 5000;
    // Two separate reasons to pause: the line is lent out, or polling is held back. The void cast
    // gives both branches of the conditional the same type.
    const std::function<void(bool)> holds[] = {
        [&](bool on) { on ? frame->connection().LendLine() : void(frame->connection().TakeBackLine()); },
        [&](bool on) { frame->HoldBack(on); }};
    for (const auto& hold : holds) {
        hold(true);
        frame->poll().MoveTo(0);
        EXPECT_TRUE(Tick().empty());
        EXPECT_EQ(frame->poll().Position(), 0);
        // The timer has to keep running although nothing was sent, since no other step here would
        // start polling again after the pause.
        EXPECT_TRUE(ui.TimerRunning(ids::TimerPoll));
        EXPECT_TRUE(ui.waitShown); // the limit waits until polling resumes
        hold(false);
    }
}

TEST_F(PollTest, WaitDialogIsClosedAtItsLimitAndPendingFetchesAbandoned)
{
    int abandoned = 0;
    hooks.onWaitLimitPassed = [&] { ++abandoned; };
    frame->poll().SetLastStatusRequest(clock.now);
    frame->poll().MoveTo(20);
    // Disabled beforehand, so that the enabling done together with closing the dialog is visible.
    surface.SetPanelEnabled(false);
    frame->ShowWait("Bitte Warten", 1000);
    // At the limit itself the dialog stays; it closes one step after it.
    clock.now += 1000;
    Tick();
    EXPECT_TRUE(ui.waitShown);
    clock.now += 1;
    frame->poll().MoveTo(20);
    Tick();
    EXPECT_FALSE(ui.waitShown);
    EXPECT_TRUE(surface.panelEnabled);
    EXPECT_EQ(abandoned, 1);
}

TEST_F(PollTest, ServerWithAClientSendsNoPollsOnlyTheLinkState)
{
    frame->connection().SetRole(NetworkRole::Server);
    hooks.holdsClient = true;
    std::vector<TelegrammTyp> toClient;
    hooks.onTelegramForClient = [&](const TelegrammTyp& t) { toClient.push_back(t); };
    frame->poll().SetLastStatusRequest(clock.now);
    frame->poll().MoveTo(0);
    // 49 ticks pass without a message and the fiftieth sends the link state: a header of 6 bytes
    // and one byte of state. The cycle does not move meanwhile.
    for (int i = 0; i < 49; ++i)
        frame->OnTimer(ids::TimerPoll);
    EXPECT_TRUE(toClient.empty());
    EXPECT_TRUE(Tick().empty());
    ASSERT_EQ(toClient.size(), 1u);
    EXPECT_EQ(toClient[0].length(), 7);
    EXPECT_EQ(toClient[0].bytes[6], frame->connection().PcConnected());
    EXPECT_EQ(frame->poll().Position(), 0);
}

TEST_F(PollTest, CodecThatStopsAnsweringDisablesThePanelAfterOneCycle)
{
    frame->poll().SetLastStatusRequest(clock.now);
    // The first pass through position 0 leaves the codec ready. The second finds no answer since
    // then and, with no retries left, gives it up and disables the panel.
    frame->poll().SetRetryCount(0);
    frame->connection().CodecReady(1);
    frame->poll().MoveTo(0);
    Tick();
    EXPECT_EQ(frame->connection().IsCodecReady(), 1);
    frame->poll().MoveTo(0);
    Tick();
    EXPECT_EQ(frame->connection().IsCodecReady(), 0);
    EXPECT_FALSE(surface.panelEnabled);
    // Without an answer the period falls back to 5 s at the end of the cycle.
    frame->connection().SetPcConnected(false);
    frame->poll().MoveTo(14);
    Tick();
    EXPECT_EQ(ui.timers[ids::TimerPoll], Times().pollNoAnswer);
}

TEST_F(PollTest, ClosingStopsTheTimer)
{
    // A tick that is still delivered after closing has begun must stop the timer, not arm it
    // again.
    frame->connection().MarkClosing();
    frame->OnTimer(ids::TimerPoll);
    EXPECT_FALSE(ui.TimerRunning(ids::TimerPoll));
}

TEST_F(FrameFixture, ShutdownAlertAndCountdownTimers)
{
    ResetTimes(); // nothing here waits: the timers are only looked at
    // Set before the frame is made, which may read the profile while it is built.
    app.profile.WriteInt("ShutDown", "Enabled", 1);
    MakeFrame();
    frame->shutdown().Start(60000);
    // Each countdown tick takes 1000 off, so 60000 becomes 59000.
    frame->OnTimer(ids::TimerCountdown);
    EXPECT_EQ(frame->shutdown().CaptionRemaining(), 59000);
    frame->shutdown().StartAlert();
    EXPECT_EQ(ui.timers[ids::TimerCaptionAlert], 500);
    frame->OnTimer(ids::TimerCaptionAlert); // normal
    EXPECT_EQ(frame->shutdown().CaptionRemaining(), 59000);
    // While the alert blinks, the caption alternates between the remaining time and 0. Only the
    // displayed value changes; the real remaining time stays at 59000, and stopping the alert in
    // the blank phase brings it back.
    frame->OnTimer(ids::TimerCaptionAlert); // blank
    EXPECT_EQ(frame->shutdown().CaptionRemaining(), 0);
    EXPECT_EQ(frame->shutdown().Remaining(), 59000);
    frame->shutdown().StopAlert();
    EXPECT_EQ(frame->shutdown().CaptionRemaining(), 59000);
    EXPECT_FALSE(ui.TimerRunning(ids::TimerCaptionAlert));

    // The timer stops itself on firing, so the close is requested once only.
    frame->OnTimer(ids::TimerShutdown);
    EXPECT_EQ(ui.closeRequests, 1);
    EXPECT_FALSE(ui.TimerRunning(ids::TimerShutdown));
}
