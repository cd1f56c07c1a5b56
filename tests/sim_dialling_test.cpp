// The simulator's dialling model through a real link on its pseudo-terminal: the numbers it
// holds, dialling, hanging up, failing and incoming calls, and both report formats.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "app/timing.h"
#include "control/status_decoder.h"
#include "link/codec_link.h"
#include "res/ids.h"
#include "sim/device_model.h"
#include "sim/board_download.h"
#include "sim/scenario.h"
#include "support/sim_fixture.h"

namespace velin {
namespace {

// One channel report reduced to what the tests compare. Code 0 marks that no report came; channel,
// state and cause then stay at -1, a value that no byte read from a telegram can have, so a
// missing report cannot pass for channel 0 or cause 0.
struct ChannelReport {
    int code = 0; // 68 or 13
    // Only status 68 fills the charges; for status 13 they stay 0.
    int channel = -1, state = -1, cause = -1, charges = 0;
    std::string number;
};

// Each test drives the simulator from two sides: telegrams go out through a real CCodecLink on the
// slave, and sim.Command plays the operator at the simulator. Next takes the resulting channel
// reports in the order they arrive, so the tests check the sequence as well as the contents.
class SimDiallingTest : public test::SimFixture {
protected:
    // Next's timeouts are plain milliseconds of the steady clock and do not pass through this
    // factor.
    double TimeScale() const override { return 0.2; }
    void SetUp() override
    {
        SimFixture::SetUp();
        sim.InstallDeviceModel();
        link = std::make_unique<CCodecLink>();
        link->SetNotifyId(ids::NotifyTelegrams);
        // Set before Open, so a notification raised early already finds its receiver. The callback
        // carries no data; it wakes Next, which fetches from the link itself.
        link->SetOwner([this](int) {
            std::lock_guard lock(m_);
            cv_.notify_all();
        });
        ASSERT_EQ(link->Open(slave), 1) << link->lastOpenErrorText();
        link->Configure(9600, 'N');
        // Polls for at most 200 times 5 ms, about one second; the assertion after the loop reports
        // a slave that is still not open.
        for (int i = 0; i < 200 && !sim.SlaveOpen(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(sim.SlaveOpen());
    }
    void TearDown() override
    {
        // The link's callback uses m_ and cv_, so the link has to go while both still exist, and
        // before the base class takes the simulator down.
        link.reset();
        SimFixture::TearDown();
    }

    void Control(std::vector<std::uint8_t> data) { link->SendControlTelegram(data); }
    void Number(int slot, const std::string& digits)
    {
        // Layout: 6, the slot counted from 0, the digits as characters, two zero bytes. Slot 0
        // with "0345" gives 6, 0, '0', '3', '4', '5', 0, 0; an empty string leaves just 6, slot,
        // 0, 0.
        std::vector<std::uint8_t> d = {6, static_cast<std::uint8_t>(slot)};
        d.insert(d.end(), digits.begin(), digits.end());
        d.push_back(0);
        d.push_back(0);
        Control(d);
    }

    // The next channel report, or one with code 0 when none comes in time.
    ChannelReport Next(int timeoutMs = 3000)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            std::unique_ptr<TelegrammTyp> t;
            // The queue is drained before the clock is looked at, so a report that has already
            // arrived is returned even when the time is up.
            while (link->FetchReceived(t)) {
                const StatusBytes b = TelegramBytes(*t);
                // The size test stands before the code tests, so bytes 6 to 9 exist when they are
                // read. Other telegrams are taken from the queue and dropped.
                if (t->type() != tt::Control || b.size() < 10 || (b[6] != 68 && b[6] != 13))
                    continue;
                ChannelReport r;
                r.code = b[6];
                r.channel = b[7];
                r.state = b[8];
                r.cause = b[9];
                if (b[6] == 68) {
                    // Low byte first: 44 and 1 make 44 + 256 * 1 = 300 units.
                    r.charges = b[13] + 256 * b[14];
                    r.number = FieldText(b, 24, 25);
                } else {
                    // The older report carries the number at byte 11 instead of 24.
                    r.number = FieldText(b, 11, 25);
                }
                return r;
            }
            if (std::chrono::steady_clock::now() >= until)
                return {};
            std::unique_lock lock(m_);
            // A post that falls between the last fetch and this wait wakes nobody; the 20 ms limit
            // makes the loop look again anyway.
            cv_.wait_for(lock, std::chrono::milliseconds(20));
        }
    }

    // Declared before m_ and cv_, it would be destroyed after them by member order; the reset in
    // TearDown ends it earlier.
    std::unique_ptr<CCodecLink> link;
    std::mutex m_;
    std::condition_variable cv_;
};

// The argument is evaluated once, into rr, because it is often a call of Next() that consumes a
// report. As a macro it makes failures name the line of the test, and do/while keeps it a single
// statement.
#define EXPECT_REPORT(r, ch, st, ca)                                                                       \
    do {                                                                                                   \
        const ChannelReport rr = (r);                                                                      \
        EXPECT_EQ(rr.channel, ch);                                                                         \
        EXPECT_EQ(rr.state, st);                                                                           \
        EXPECT_EQ(rr.cause, ca);                                                                           \
    } while (0)

TEST_F(SimDiallingTest, DialledChannelsSetUpConnectGainChargesAndClearOnHangUp)
{
    // Slots count from 0 here and in the reports, so slot 0 is the channel that the texts call 1.
    // The third slot gets no digits and must be passed over when dialling.
    Number(0, "0345");
    Number(1, "0346");
    Number(2, "");
    Control({7, 0, 0, 0});
    ChannelReport r = Next();
    EXPECT_EQ(r.code, 68);
    EXPECT_REPORT(r, 0, 2, 0);
    EXPECT_EQ(r.number, "0345");
    EXPECT_REPORT(Next(), 1, 2, 0);
    // After the set-up delay, channel 2 first and channel 1 last.
    EXPECT_REPORT(Next(), 1, 4, 0);
    r = Next();
    EXPECT_REPORT(r, 0, 4, 0);
    EXPECT_EQ(r.number, "0345");
    // One charge report for each of the two connected channels. Their order is left open, so only
    // state and units are compared.
    r = Next();
    EXPECT_EQ(r.state, 4);
    EXPECT_EQ(r.charges, 1) << "a unit per channel and interval";
    r = Next();
    EXPECT_EQ(r.charges, 1);
    EXPECT_EQ(sim.deviceModel()->state().channelCharges[2], 0) << "channel 3 had no number";

    Control({8, 0, 0, 0});
    // A timeout ends this loop too, since an empty report has state -1; the next expectation then
    // fails instead of the test hanging.
    for (r = Next(); r.state == 4; r = Next()) {
    } // charges that were on their way
    EXPECT_REPORT(r, 1, 1, 16);
    EXPECT_REPORT(Next(), 0, 1, 16);
    // Three whole charge intervals without a report show that the charging has stopped.
    EXPECT_EQ(Next(3 * Times().simChargeInterval).code, 0) << "no charges after the call";
}

TEST_F(SimDiallingTest, TheNextCallFailsWithTheGivenCauseAndTheOneAfterConnects)
{
    // The cause holds for one call: the first dialling goes through state 2 back to idle with 44,
    // the second reaches state 4. The number is sent once and is still held for the later calls.
    EXPECT_EQ(sim.Command("cause 44"), "the next call fails with cause 44");
    Number(0, "0345");
    Control({7, 0, 0, 0});
    EXPECT_REPORT(Next(), 0, 2, 0);
    EXPECT_REPORT(Next(), 0, 1, 44);
    Control({7, 0, 0, 0});
    EXPECT_REPORT(Next(), 0, 2, 0);
    EXPECT_REPORT(Next(), 0, 4, 0);

    sim.Command("hangup");
    EXPECT_REPORT(Next(), 0, 1, 16);
    // Busy works like a given cause and ends the next call with 21.
    sim.Command("busy");
    Control({7, 0, 0, 0});
    EXPECT_REPORT(Next(), 0, 2, 0);
    EXPECT_REPORT(Next(), 0, 1, 21);
}

TEST_F(SimDiallingTest, DiallingWithoutANumberReportsChannelOneIdle)
{
    Control({7, 0, 0, 0});
    // With no number in any slot there is no set-up report, just channel 0 idle with cause 28.
    EXPECT_REPORT(Next(), 0, 1, 28);
}

TEST_F(SimDiallingTest, IncomingCallsAreAcceptedOrRejectedWithTheUnitNineAnswer)
{
    EXPECT_EQ(sim.Command("incoming 0345"), "incoming call from 0345");
    ChannelReport r = Next();
    EXPECT_REPORT(r, 0, 3, 0);
    EXPECT_EQ(r.number, "0345");
    EXPECT_EQ(sim.deviceModel()->state().outgoingSetUp, 0);
    // rfind with position 0 looks at the start of the reply alone, so the result 0 means that it
    // begins with "error".
    EXPECT_EQ(sim.Command("incoming 0999").rfind("error", 0), 0u) << "channel 1 is in use";
    const std::uint8_t accept[] = {0xC2};
    link->SendUnit9Telegram(accept, 50);
    r = Next();
    EXPECT_REPORT(r, 0, 4, 0);
    EXPECT_EQ(r.number, "0345");
    EXPECT_EQ(sim.Command("hangup"), "cleared with cause 16");
    EXPECT_REPORT(Next(), 0, 1, 16);

    sim.Command("incoming 0346");
    EXPECT_REPORT(Next(), 0, 3, 0);
    // The rejected call goes straight from ringing to idle with cause 21, which leaves nothing for
    // the hangup below to clear.
    const std::uint8_t reject[] = {0xC3};
    link->SendUnit9Telegram(reject, 50);
    EXPECT_REPORT(Next(), 0, 1, 21);
    EXPECT_EQ(sim.Command("hangup"), "no channel was in use");
}

TEST_F(SimDiallingTest, TheOldFormatReportsWithStatusThirteen)
{
    // Idle and set-up keep the values 1 and 2 in this format, but a connected channel is 13
    // instead of 4 and a ringing one 16 instead of 3.
    EXPECT_EQ(sim.Command("old-format on"), "old-format on");
    Number(0, "0345");
    Control({7, 0, 0, 0});
    ChannelReport r = Next();
    EXPECT_EQ(r.code, 13);
    EXPECT_REPORT(r, 0, 2, 0);
    r = Next();
    EXPECT_REPORT(r, 0, 13, 0);
    EXPECT_EQ(r.number, "0345");
    Control({8, 0, 0, 0});
    for (r = Next(); r.state == 13; r = Next()) {
    }
    EXPECT_EQ(r.code, 13);
    EXPECT_REPORT(r, 0, 1, 16);
    sim.Command("incoming 0777");
    EXPECT_REPORT(Next(), 0, 16, 0);
}

TEST_F(SimDiallingTest, BadDiallingCommandsAreRefused)
{
    // Covers missing and surplus arguments, values out of range, words that are no value, and a
    // number of 25 digits.
    for (const char* line : {"incoming", "incoming 1 2", "cause", "cause 128", "cause x", "hangup 300",
                             "old-format maybe", "incoming 1234567890123456789012345"})
        EXPECT_EQ(sim.Command(line).rfind("error", 0), 0u) << line;
    EXPECT_NE(sim.Help().find("incoming NUMBER"), std::string::npos);
    EXPECT_NE(sim.Command("state").find("channels (status 68): 1=idle"), std::string::npos);
}

// The boards of a firmware download share unit 9 with the answers to incoming calls: with them
// installed (as velin-sim has them), "Annehmen" still connects the call.
TEST_F(SimDiallingTest, AnIncomingCallIsAnsweredBesideTheDownloadBoards)
{
    sim::InstallBoardDownload(sim);
    sim.Command("incoming 0345");
    EXPECT_REPORT(Next(), 0, 3, 0);
    const std::uint8_t accept[] = {0xC2};
    link->SendUnit9Telegram(accept, 50);
    EXPECT_REPORT(Next(), 0, 4, 0);
}

// A scenario replays its timed commands against the program's link: the incoming call rings,
// the far end clears it, and each reply is told with the line it came from.
TEST_F(SimDiallingTest, ScenarioReplaysAnIncomingCallAndItsClearing)
{
    std::string why;
    // The comment and the blank line count as lines, so the two steps carry the numbers 2 and 4
    // that the replies show.
    auto steps = sim::ParseScenario("# ring, then clear\n+0.05 incoming 0345\n\n+0.1 hangup\n", sim, &why);
    ASSERT_TRUE(steps) << why;
    std::mutex m;
    std::vector<std::string> replies;
    sim::ScenarioPlayer player;
    // The callback and the test share the replies, hence the mutex. Both are declared before the
    // player, so they outlive it.
    player.Start(sim, *steps, [&](const sim::ScenarioStep& step, const std::string& reply) {
        std::lock_guard lock(m);
        replies.push_back(std::to_string(step.lineNo) + " " + reply);
    });
    ChannelReport r = Next();
    EXPECT_REPORT(r, 0, 3, 0);
    EXPECT_EQ(r.number, "0345");
    EXPECT_REPORT(Next(), 0, 1, 16);
    player.Stop();
    EXPECT_TRUE(player.Finished());
    std::lock_guard lock(m);
    EXPECT_EQ(replies, (std::vector<std::string>{"2 incoming call from 0345", "4 cleared with cause 16"}));
}

TEST_F(SimDiallingTest, ScenarioWithABadLineIsRefusedWithItsNumber)
{
    struct Case {
        const char* text;
        const char* error; // the start of the message
    };
    const Case cases[] = {
        {"+1 incoming 0345\nincoming 0346\n", "Zeile 2: erwartet"},
        {"+1 incoming 0345\n\n+x cause 34\n", "Zeile 3: Wartezeit"},
        {"+-1 hangup\n", "Zeile 1: Wartezeit"},
        {"+1\n", "Zeile 1: kein Befehl"},
        {"# comment\n+1 ring 0345\n", "Zeile 2: unbekannter Befehl \"ring\""},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(sim::ParseScenario(c.text, sim, &why)) << c.text;
        // Compares only the start of the message, so its remaining wording may change.
        EXPECT_EQ(why.rfind(c.error, 0), 0u) << c.text << " gave: " << why;
    }
    // Stopping a replay ends its long wait at once, and nothing of it runs.
    auto steps = sim::ParseScenario("+3600 incoming 0345\n", sim, nullptr);
    ASSERT_TRUE(steps);
    sim::ScenarioPlayer player;
    player.Start(sim, *steps, {});
    // The step is due after 3600 seconds; Finished stays false because it never ran.
    player.Stop();
    EXPECT_FALSE(player.Finished());
    EXPECT_EQ(Next(200).code, 0);
}

// velin-sim refuses a bad scenario before its line opens.
TEST(SimScenarioProcess, BadScenarioFileEndsTheSimulatorWithTheLineNumber)
{
    const std::string path = ::testing::TempDir() + "/bad_scenario.sim";
    {
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs("+1 incoming 0345\n+2 explode\n", f);
        std::fclose(f);
    }
    const test::RunResult r = test::RunProgram({test::BuildPath("velin-sim"), "--script", path}, {}, 10000);
    // Exit code 2 stands for both an unusable line and an unreadable file; the error text tells
    // them apart. The missing "slave" on standard output shows that no line was announced.
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("Zeile 2: unbekannter Befehl \"explode\""), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("slave"), std::string::npos);
    const test::RunResult missing =
        test::RunProgram({test::BuildPath("velin-sim"), "--script", path + ".none"}, {}, 10000);
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("kann nicht gelesen werden"), std::string::npos) << missing.err;
}

} // namespace
} // namespace velin
