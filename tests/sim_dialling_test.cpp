// The simulator's dialling model through a real link on its pseudo-terminal: the numbers it
// holds, dialling, hanging up, failing and incoming calls, and both report formats.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "app/timing.h"
#include "control/status_decoder.h"
#include "link/codec_link.h"
#include "res/ids.h"
#include "sim/device_model.h"
#include "support/sim_fixture.h"

namespace velin {
namespace {

struct ChannelReport {
    int code = 0; // 68 or 13
    int channel = -1, state = -1, cause = -1, charges = 0;
    std::string number;
};

class SimDiallingTest : public test::SimFixture {
protected:
    double TimeScale() const override { return 0.2; }
    void SetUp() override
    {
        SimFixture::SetUp();
        sim.InstallDeviceModel();
        link = std::make_unique<CCodecLink>();
        link->SetNotifyId(ids::NotifyTelegrams);
        link->SetOwner([this](int) {
            std::lock_guard lock(m_);
            cv_.notify_all();
        });
        ASSERT_EQ(link->Open(slave), 1) << link->lastOpenErrorText();
        link->Configure(9600, 'N');
        for (int i = 0; i < 200 && !sim.SlaveOpen(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(sim.SlaveOpen());
    }
    void TearDown() override
    {
        link.reset();
        SimFixture::TearDown();
    }

    void Control(std::vector<std::uint8_t> data) { link->SendControlTelegram(data); }
    void Number(int slot, const std::string& digits)
    {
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
            while (link->FetchReceived(t)) {
                const StatusBytes b = TelegramBytes(*t);
                if (t->type() != tt::Control || b.size() < 10 || (b[6] != 68 && b[6] != 13))
                    continue;
                ChannelReport r;
                r.code = b[6];
                r.channel = b[7];
                r.state = b[8];
                r.cause = b[9];
                if (b[6] == 68) {
                    r.charges = b[13] + 256 * b[14];
                    r.number = FieldText(b, 24, 25);
                } else {
                    r.number = FieldText(b, 11, 25);
                }
                return r;
            }
            if (std::chrono::steady_clock::now() >= until)
                return {};
            std::unique_lock lock(m_);
            cv_.wait_for(lock, std::chrono::milliseconds(20));
        }
    }

    std::unique_ptr<CCodecLink> link;
    std::mutex m_;
    std::condition_variable cv_;
};

#define EXPECT_REPORT(r, ch, st, ca)                                                                       \
    do {                                                                                                   \
        const ChannelReport rr = (r);                                                                      \
        EXPECT_EQ(rr.channel, ch);                                                                         \
        EXPECT_EQ(rr.state, st);                                                                           \
        EXPECT_EQ(rr.cause, ca);                                                                           \
    } while (0)

TEST_F(SimDiallingTest, DialledChannelsSetUpConnectGainChargesAndClearOnHangUp)
{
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
    r = Next();
    EXPECT_EQ(r.state, 4);
    EXPECT_EQ(r.charges, 1) << "a unit per channel and interval";
    r = Next();
    EXPECT_EQ(r.charges, 1);
    EXPECT_EQ(sim.deviceModel()->state().channelCharges[2], 0) << "channel 3 had no number";

    Control({8, 0, 0, 0});
    for (r = Next(); r.state == 4; r = Next()) {
    } // charges that were on their way
    EXPECT_REPORT(r, 1, 1, 16);
    EXPECT_REPORT(Next(), 0, 1, 16);
    EXPECT_EQ(Next(3 * Times().simChargeInterval).code, 0) << "no charges after the call";
}

TEST_F(SimDiallingTest, TheNextCallFailsWithTheGivenCauseAndTheOneAfterConnects)
{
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
    sim.Command("busy");
    Control({7, 0, 0, 0});
    EXPECT_REPORT(Next(), 0, 2, 0);
    EXPECT_REPORT(Next(), 0, 1, 21);
}

TEST_F(SimDiallingTest, DiallingWithoutANumberReportsChannelOneIdle)
{
    Control({7, 0, 0, 0});
    EXPECT_REPORT(Next(), 0, 1, 28);
}

TEST_F(SimDiallingTest, IncomingCallsAreAcceptedOrRejectedWithTheUnitNineAnswer)
{
    EXPECT_EQ(sim.Command("incoming 0345"), "incoming call from 0345");
    ChannelReport r = Next();
    EXPECT_REPORT(r, 0, 3, 0);
    EXPECT_EQ(r.number, "0345");
    EXPECT_EQ(sim.deviceModel()->state().outgoingSetUp, 0);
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
    const std::uint8_t reject[] = {0xC3};
    link->SendUnit9Telegram(reject, 50);
    EXPECT_REPORT(Next(), 0, 1, 21);
    EXPECT_EQ(sim.Command("hangup"), "no channel was in use");
}

TEST_F(SimDiallingTest, TheOldFormatReportsWithStatusThirteen)
{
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
    for (const char* line : {"incoming", "incoming 1 2", "cause", "cause 128", "cause x", "hangup 300",
                             "old-format maybe", "incoming 1234567890123456789012345"})
        EXPECT_EQ(sim.Command(line).rfind("error", 0), 0u) << line;
    EXPECT_NE(sim.Help().find("incoming NUMBER"), std::string::npos);
    EXPECT_NE(sim.Command("state").find("channels (status 68): 1=idle"), std::string::npos);
}

} // namespace
} // namespace velin
