#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

#include "app/clock.h"
#include "app/timing.h"
#include "link/codec_link.h"
#include "sim/codec_sim.h"

using namespace velin;

namespace {

constexpr double kScale = 0.2; // 1501 ms acknowledgement wait becomes 300 ms

// Collects what the link delivers to its owner.
class Owner {
public:
    explicit Owner(CCodecLink& link) : link_(link)
    {
        link.SetNotifyId(32800);
        link.SetOwner([this](int id) {
            std::lock_guard lock(m_);
            ++posts_;
            lastId_ = id;
            cv_.notify_all();
        });
    }

    // Drains the receive queue until pred holds or timeoutMs passes.
    template <class Pred>
    bool WaitFor(Pred pred, int timeoutMs)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            Drain();
            if (pred())
                return true;
            std::unique_lock lock(m_);
            if (cv_.wait_until(lock, until) == std::cv_status::timeout) {
                lock.unlock();
                Drain();
                return pred();
            }
        }
    }

    void Drain()
    {
        std::unique_ptr<TelegrammTyp> t;
        while (link_.FetchReceived(t))
            got.push_back(std::move(*t));
    }

    int CountType(std::uint8_t type) const
    {
        int n = 0;
        for (const auto& t : got)
            n += t.type() == type;
        return n;
    }

    int LinkStates(int state) const
    {
        int n = 0;
        for (const auto& t : got)
            n += t.type() == tt::Control && t.length() == 7 && t.bytes[6] == state;
        return n;
    }

    std::vector<TelegrammTyp> got;
    int lastId() { std::lock_guard lock(m_); return lastId_; }

private:
    CCodecLink& link_;
    std::mutex m_;
    std::condition_variable cv_;
    int posts_ = 0;
    int lastId_ = 0;
};

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetTimes();
        ScaleTimes(kScale);
        std::string error;
        ASSERT_TRUE(sim.Start(&error)) << error;
        link = std::make_unique<CCodecLink>();
        owner = std::make_unique<Owner>(*link);
        ASSERT_EQ(link->Open(sim.SlavePath()), 1) << link->lastOpenErrorText();
        link->Configure(9600, 'O');
    }
    void TearDown() override
    {
        link.reset();
        sim.Stop();
        ResetTimes();
    }
    void SetFaults(auto change)
    {
        sim::Faults f = sim.faults();
        change(f);
        sim.SetFaults(f);
    }
    const std::uint8_t data4[4] = {4, 0, 0, 0};

    sim::CodecSimulator sim;
    std::unique_ptr<CCodecLink> link;
    std::unique_ptr<Owner> owner;
};

} // namespace

TEST_F(LinkTest, AcceptedTelegramBringsLinkUpAndAcksAreNeverDelivered)
{
    link->SendControlTelegram(data4);
    ASSERT_TRUE(owner->WaitFor([&] { return owner->LinkStates(1) == 1; }, 3000));
    EXPECT_EQ(link->linkUp(), 1);
    EXPECT_EQ(owner->lastId(), 32800);
    EXPECT_EQ(owner->CountType(tt::Ack), 0);
    const auto rx = sim.Received();
    ASSERT_EQ(rx.size(), 1u);
    EXPECT_TRUE(rx[0].checksumOk);
    EXPECT_EQ(rx[0].telegram.length(), 10);
    for (const auto& t : owner->got)
        EXPECT_EQ(t.kind, 1);
}

TEST_F(LinkTest, SilentCodecGetsThreeWritesPerTelegramAndNoLinkLostWithoutLinkUp)
{
    SetFaults([](sim::Faults& f) { f.silent = true; });
    for (int i = 0; i < 3; ++i)
        link->SendControlTelegram(data4);
    ASSERT_EQ(sim.WaitForReceived(9, 9 * Times().ackWait + 3000), 9u);
    const auto rx = sim.Received();
    for (std::size_t i = 1; i < rx.size(); ++i) {
        const auto gap = rx[i].atMs - rx[i - 1].atMs;
        EXPECT_GE(gap, Times().ackWait - 5) << "write " << i;
        EXPECT_LT(gap, 2 * Times().ackWait) << "write " << i; // one wait per write, not two
    }
    owner->WaitFor([] { return false; }, 200);
    EXPECT_EQ(link->linkUp(), 0);
    EXPECT_EQ(owner->LinkStates(0), 0);
    EXPECT_EQ(owner->LinkStates(1), 0);
}

TEST_F(LinkTest, LinkLostAfterThreeTimeoutsOnceItWasUp)
{
    link->SendControlTelegram(data4);
    ASSERT_TRUE(owner->WaitFor([&] { return link->linkUp() == 1; }, 3000));
    SetFaults([](sim::Faults& f) { f.silent = true; });
    link->SendControlTelegram(data4);
    ASSERT_TRUE(owner->WaitFor([&] { return owner->LinkStates(0) == 1; }, 4 * Times().ackWait + 2000));
    EXPECT_EQ(link->linkUp(), 0);
}

TEST_F(LinkTest, StatusTwoIsRepeatedThreeTimesDroppedAndCountsAsLinkUp)
{
    SetFaults([](sim::Faults& f) { f.ackStatus = 2; });
    link->SendControlTelegram(data4);
    ASSERT_TRUE(owner->WaitFor([&] { return owner->LinkStates(1) == 1; }, 3000));
    EXPECT_EQ(sim.Received().size(), 3u);
}

TEST_F(LinkTest, RejectedTelegramIsDroppedAfterThreeAttempts)
{
    SetFaults([](sim::Faults& f) { f.ackStatus = 7; });
    link->SendControlTelegram(data4);
    link->SendQueueMarker();
    ASSERT_TRUE(owner->WaitFor([&] { return owner->CountType(tt::Echo) == 1; }, 3000));
    EXPECT_EQ(sim.Received().size(), 3u);
    EXPECT_EQ(link->linkUp(), 1);
}

TEST_F(LinkTest, PauseAfterAcceptanceDelaysTheNextTelegram)
{
    const int pause = 2000 * kScale;
    link->SendControlTelegram(data4, pause);
    link->SendControlTelegram(data4);
    ASSERT_EQ(sim.WaitForReceived(2, 3000), 2u);
    const auto rx = sim.Received();
    EXPECT_GE(rx[1].atMs - rx[0].atMs, pause);
}

TEST_F(LinkTest, QueueMarkerIsEchoedAfterEverythingBeforeIt)
{
    int beeps = 0;
    link->SetBeep([&] { ++beeps; });
    for (int i = 0; i < 5; ++i)
        link->SendControlTelegram(data4);
    link->SendQueueMarker();
    ASSERT_TRUE(owner->WaitFor([&] { return owner->CountType(tt::Echo) == 1; }, 3000));
    EXPECT_EQ(sim.Received().size(), 5u);
    EXPECT_EQ(beeps, 1);
    // The echo arrives after the link-up that the first telegram produced.
    ASSERT_FALSE(owner->got.empty());
    EXPECT_EQ(owner->got.back().type(), tt::Echo);
    EXPECT_EQ(owner->got.back().length(), 6);
}

TEST_F(LinkTest, ReceivesThroughNoiseAndPassesWrongChecksumsOn)
{
    SetFaults([](sim::Faults& f) {
        f.noiseBytes = 7;
        f.badChecksum = true;
    });
    sim.SendText('r', "hallo");
    ASSERT_TRUE(owner->WaitFor([&] { return owner->CountType(tt::Answer) == 1; }, 2000));
}

TEST_F(LinkTest, TrickledTelegramIsDiscardedAndTheNextOneRead)
{
    // 16 wire bytes 52 ms apart: the last arrives 2.1 s (scaled) after the start byte.
    const int trickle = 2100 * kScale / 8;
    SetFaults([&](sim::Faults& f) { f.trickleMs = trickle; });
    sim.SendText('r', "langsam");
    // Wait out the trickle and the deadlines of any start byte found in its checksum.
    owner->WaitFor([] { return false; }, 16 * trickle + Times().headerDeadline + Times().restDeadline);
    EXPECT_EQ(owner->CountType(tt::Answer), 0);
    SetFaults([](sim::Faults& f) { f.trickleMs = 0; });
    sim.SendText('r', "schnell");
    ASSERT_TRUE(owner->WaitFor([&] { return owner->CountType(tt::Answer) == 1; }, 2000));
}

TEST_F(LinkTest, ShortLengthAndTruncatedTelegramsAreDropped)
{
    SetFaults([](sim::Faults& f) { f.shortLength = true; });
    sim.SendText('r', "kurz");
    SetFaults([](sim::Faults& f) {
        f.shortLength = false;
        f.truncate = true;
    });
    sim.SendText('r', "abgeschnitten");
    SetFaults([](sim::Faults& f) { f.truncate = false; });
    owner->WaitFor([] { return false; }, Times().headerDeadline + Times().restDeadline + 100);
    sim.SendText('r', "ganz");
    ASSERT_TRUE(owner->WaitFor([&] { return owner->CountType(tt::Answer) >= 1; }, 2000));
    EXPECT_EQ(TelegramText(owner->got.back()), "ganz");
}

TEST_F(LinkTest, CloseResumesPausedReceiveThreadAndIsBounded)
{
    link->PauseReceive();
    EXPECT_TRUE(link->ReceivePaused());
    const auto start = TickCount();
    link->Close();
    const auto took = TickCount() - start;
    const auto bound = Times().closeSettle + 2 * Times().closeThreadWait + Times().closePortWait;
    EXPECT_LE(took, bound + 200);
    EXPECT_FALSE(link->IsOpen());
}

TEST_F(LinkTest, DirectAccessWhileReceivePaused)
{
    link->PauseReceive();
    sim.SendRaw(std::vector<std::uint8_t>{'A', 'x'});
    std::uint8_t b = 0;
    ASSERT_TRUE(link->WaitByte(b, 1000));
    EXPECT_EQ(b, 'A');
    ASSERT_TRUE(link->WaitByte(b, 1000));
    EXPECT_EQ(b, 'x');
    EXPECT_EQ(link->ReadByte(), 0); // nothing waiting
    link->ResumeReceive();
    sim.SendText('r', "weiter");
    ASSERT_TRUE(owner->WaitFor([&] { return owner->CountType(tt::Answer) == 1; }, 2000));
}

TEST_F(LinkTest, LineSettingsCanBeSwitchedForTheBootLoader)
{
    link->Configure(9600, 'O');
    EXPECT_EQ(link->GetLineSettings().baud, 9600);
    ASSERT_TRUE(link->SetLineSettings({19200, 'N'}));
    EXPECT_EQ(link->GetLineSettings().baud, 19200);
    EXPECT_EQ(link->GetLineSettings().parity, 'N');
}

TEST_F(LinkTest, SecondLinkOnTheSamePortIsBusy)
{
    CCodecLink second;
    EXPECT_EQ(second.Open(sim.SlavePath()), -1);
    EXPECT_EQ(second.lastOpenError(), OpenError::Busy);
    // Once the first link is closed the port can be opened again.
    link->Close();
    EXPECT_EQ(second.Open(sim.SlavePath()), 1);
}

TEST_F(LinkTest, VanishedDeviceFailsSendsWithoutSpinning)
{
    link->SendControlTelegram(data4);
    ASSERT_TRUE(owner->WaitFor([&] { return link->linkUp() == 1; }, 3000));
    sim.Stop(); // the far end disappears, as a USB adapter being unplugged

    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const auto start = TickCount();
    link->SendControlTelegram(data4);
    ASSERT_TRUE(owner->WaitFor([&] { return owner->LinkStates(0) == 1; }, 4 * Times().ackWait + 2000));
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    const double cpuMs = (after.ru_utime.tv_sec - before.ru_utime.tv_sec) * 1e3 +
                         (after.ru_utime.tv_usec - before.ru_utime.tv_usec) / 1e3 +
                         (after.ru_stime.tv_sec - before.ru_stime.tv_sec) * 1e3 +
                         (after.ru_stime.tv_usec - before.ru_stime.tv_usec) / 1e3;
    const double wallMs = static_cast<double>(TickCount() - start);
    EXPECT_LT(cpuMs, wallMs * 0.5) << "a thread is spinning";
}

TEST(LinkOpen, MissingAndNonSerialPortsFail)
{
    CCodecLink link;
    EXPECT_EQ(link.Open("/dev/does-not-exist-velin"), -1);
    EXPECT_EQ(link.lastOpenError(), OpenError::NoDevice);
    EXPECT_EQ(link.Open("/dev/null"), -1);
    EXPECT_FALSE(link.IsOpen());
}

TEST(LinkOpen, PortNames)
{
    EXPECT_EQ(ResolvePortName("COM1:"), "/dev/ttyS0");
    EXPECT_EQ(ResolvePortName("COM3"), "/dev/ttyS2");
    EXPECT_EQ(ResolvePortName("/dev/ttyUSB0"), "/dev/ttyUSB0");
    EXPECT_EQ(ResolvePortName("ttyACM1"), "/dev/ttyACM1");
}

namespace {
// A network endpoint that records what the link hands it.
class RecordingClient : public NetworkClientEndpoint {
public:
    void SendToServer(std::unique_ptr<TelegrammTyp> t) override { sent.push_back(std::move(t)); }
    void QueueReceived(std::unique_ptr<TelegrammTyp> t) override { queued.push_back(std::move(t)); }
    std::unique_ptr<TelegrammTyp> FetchMessage() override
    {
        if (queued.empty())
            return nullptr;
        auto t = std::move(queued.front());
        queued.erase(queued.begin());
        return t;
    }
    std::vector<std::unique_ptr<TelegrammTyp>> sent, queued;
};
} // namespace

TEST(LinkNetworkClient, TelegramsGoToTheServerAndTheMarkerIsAnsweredLocally)
{
    CCodecLink link;
    RecordingClient client;
    link.SetNetworkRole(NetworkRole::Client);
    link.SetNetworkClient(&client);
    const std::uint8_t data[] = {4, 0, 0, 0};
    link.SendControlTelegram(data, 30);
    link.SendQueueMarker();
    ASSERT_EQ(client.sent.size(), 2u);
    EXPECT_EQ(client.sent[0]->kind, 1);
    EXPECT_EQ(client.sent[0]->pause, 30u);
    EXPECT_EQ(client.sent[0]->length(), 10);
    std::unique_ptr<TelegrammTyp> t;
    ASSERT_TRUE(link.FetchReceived(t));
    EXPECT_EQ(t->type(), tt::Echo);
    EXPECT_FALSE(link.FetchReceived(t));
}
