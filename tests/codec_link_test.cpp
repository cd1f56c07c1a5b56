/*
 * Runs a real CCodecLink with its send and receive threads against a simulated codec and checks
 * what reaches both ends. The fixture shortens the waits, starts the simulator, opens the link on
 * its port and collects delivered telegrams in an Owner. A test queues telegrams or lets the
 * simulator speak, sets faults on it, then waits until a condition on the collected telegrams or
 * the link holds. The tests that need no simulator open missing devices, or a pseudo-terminal
 * master whose far end they close themselves.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

#include "app/clock.h"
#include "app/parse_number.h"
#include "app/timing.h"
#include "link/codec_link.h"
#include "sim/codec_sim.h"
#include "support/sim_fixture.h"

using namespace velin;

namespace {

constexpr double kScale = 0.2; // 1501 ms acknowledgement wait becomes 300 ms

// Collects what the link delivers to its owner.
class Owner {
public:
    // The callback keeps a pointer to this Owner and can run while the test thread waits, so the
    // link has to be closed or destroyed before the Owner is. m_ guards what the callback writes;
    // got is filled by the test's own calls to Drain and needs no lock.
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
        // The deadline is fixed once, so a stream of notifications cannot stretch the wait. A pred
        // that stays false turns the call into a plain wait of timeoutMs that still empties the
        // queue, which the tests use before they check that something did not happen.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            Drain();
            if (pred())
                return true;
            std::unique_lock lock(m_);
            if (cv_.wait_until(lock, until) == std::cv_status::timeout) {
                // The mutex is released before the link is called, since the link's notification
                // takes the same one. The last drain and question to pred count a telegram that
                // came between the previous drain and the wait.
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

    // A link report is a control telegram of 7 bytes, six of header and one of state: 1 for up, 0
    // for down. The length is tested first, so shorter telegrams are not indexed at byte 6.
    int LinkStates(int state) const
    {
        int n = 0;
        for (const auto& t : got)
            n += t.type() == tt::Control && t.length() == 7 && t.bytes[6] == state;
        return n;
    }

    // Nothing empties this list during a test, so the counts run on: a second link-up is awaited
    // as LinkStates(1) == 2, not 1.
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
        // The times are global to the process. They are reset first, so that the factor applies to
        // the normal values and not to what an earlier test left behind.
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
        // The link goes first, because its notifications use the Owner; left to the members' own
        // destruction, the Owner would go before it.
        link.reset();
        sim.Stop();
        ResetTimes();
    }
    // Changes a copy of the faults in force, so fields the lambda does not name keep their values.
    // A test that goes from silence to another fault must therefore clear silent itself.
    void SetFaults(auto change)
    {
        sim::Faults f = sim.faults();
        change(f);
        sim.SetFaults(f);
    }
    // Four data bytes behind a header of six give the telegram length of 10 that the simulator is
    // expected to report.
    const std::uint8_t data4[4] = {4, 0, 0, 0};

    sim::CodecSimulator sim;
    std::unique_ptr<CCodecLink> link;
    std::unique_ptr<Owner> owner;
};

} // namespace

TEST_F(LinkTest, AcceptedTelegramBringsLinkUpAndAcksAreNeverDelivered)
{
    link->SendControlTelegram(data4);
    // The first accepted telegram is what brings the link up. Its acknowledgement is used up
    // inside the link; the owner gets the link report instead.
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
    // Three telegrams with three writes each make nine. At about 300 ms per wait this takes some
    // 2.7 s, and the limit adds 3 s to that.
    ASSERT_EQ(sim.WaitForReceived(9, 9 * Times().ackWait + 3000), 9u);
    const auto rx = sim.Received();
    for (std::size_t i = 1; i < rx.size(); ++i) {
        const auto gap = rx[i].atMs - rx[i - 1].atMs;
        // The simulator stamps a telegram when it reads it; a late read moves the stamp.
        EXPECT_GE(gap, Times().ackWait - 20) << "write " << i;
        EXPECT_LT(gap, 2 * Times().ackWait) << "write " << i; // one wait per write, not two
    }
    // Gives late reports time to arrive before their absence is checked. A link that was never up
    // has nothing to lose, so silence brings no report of state 0.
    owner->WaitFor([] { return false; }, 200);
    EXPECT_EQ(link->linkUp(), 0);
    EXPECT_EQ(owner->LinkStates(0), 0);
    EXPECT_EQ(owner->LinkStates(1), 0);
}

TEST_F(LinkTest, LinkLostAfterThreeTimeoutsOnceItWasUp)
{
    link->SendControlTelegram(data4);
    // The link has to be up first, because a loss is reported on the way from up to down. Three
    // waits of about 300 ms then end in the report, well inside the limit of four waits plus 2 s.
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
    // The count is read as soon as the link-up is seen, so the check also demands that all three
    // writes are over by the time it is reported.
    EXPECT_EQ(sim.Received().size(), 3u);
}

TEST_F(LinkTest, RejectedTelegramIsDroppedAfterThreeAttempts)
{
    SetFaults([](sim::Faults& f) { f.ackStatus = 7; });
    link->SendControlTelegram(data4);
    // The marker stands behind the telegram in the same queue. Once its echo comes back, the
    // telegram has been given up and the count of three writes is final. A refusal is still an
    // answer, so the link counts as up.
    link->SendQueueMarker();
    ASSERT_TRUE(owner->WaitFor([&] { return owner->CountType(tt::Echo) == 1; }, 3000));
    EXPECT_EQ(sim.Received().size(), 3u);
    EXPECT_EQ(link->linkUp(), 1);
}

TEST_F(LinkTest, CountersCountTimeoutsRetriesAndLossesAsTheyHappen)
{
    link->SendControlTelegram(data4);
    ASSERT_TRUE(owner->WaitFor([&] { return link->linkUp() == 1; }, 3000));
    EXPECT_EQ(link->counters().retries, 0u);

    // Silent: three attempts, three time-outs, two of them sent again, one loss.
    SetFaults([](sim::Faults& f) { f.silent = true; });
    link->SendControlTelegram(data4);
    ASSERT_TRUE(owner->WaitFor([&] { return owner->LinkStates(0) == 1; }, 4 * Times().ackWait + 2000));
    LinkCounters c = link->counters();
    EXPECT_EQ(c.ackTimeouts, 3u);
    EXPECT_EQ(c.retries, 2u);
    EXPECT_EQ(c.losses, 1u);
    // Still silent while down: time-outs count on, no second loss.
    link->SendControlTelegram(data4);
    // Seven telegrams in all: one accepted, three writes before the loss and three after it.
    ASSERT_EQ(sim.WaitForReceived(7, 4 * Times().ackWait + 2000), 7u);
    // The seventh write has been read, but its acknowledgement wait is still running. Waiting it
    // out lets the sixth time-out be counted before the counters are read.
    owner->WaitFor([] { return false; }, Times().ackWait + 200);
    c = link->counters();
    EXPECT_EQ(c.ackTimeouts, 6u);
    EXPECT_EQ(c.losses, 1u);

    // "Not now" three times: retries without time-outs.
    SetFaults([](sim::Faults& f) { f.silent = false; f.ackStatus = 2; });
    link->SendControlTelegram(data4);
    ASSERT_TRUE(owner->WaitFor([&] { return owner->LinkStates(1) == 2; }, 3000));
    c = link->counters();
    // Each of the three telegrams that failed was sent again twice: 2 + 2 + 2. The codec answered
    // the last one, so the time-outs stay at 6.
    EXPECT_EQ(c.retries, 6u);
    EXPECT_EQ(c.ackTimeouts, 6u);

    // The port going away while up is a loss too.
    sim.Stop();
    ASSERT_TRUE(owner->WaitFor([&] { return owner->LinkStates(0) == 2; }, 3000));
    EXPECT_EQ(link->counters().losses, 2u);
}

TEST_F(LinkTest, PauseAfterAcceptanceDelaysTheNextTelegram)
{
    // 2000 * 0.2 gives 400 ms. The pause starts after the acceptance, which is later than the
    // first stamp, so the distance between the two stamps cannot be shorter than the pause.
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
    // The marker is not written to the port: the simulator sees the five telegrams and nothing
    // more.
    EXPECT_EQ(sim.Received().size(), 5u);
    EXPECT_EQ(beeps, 1);
    // The echo arrives after the link-up that the first telegram produced.
    ASSERT_FALSE(owner->got.empty());
    EXPECT_EQ(owner->got.back().type(), tt::Echo);
    EXPECT_EQ(owner->got.back().length(), 6);
}

TEST_F(LinkTest, ReceivesThroughNoiseAndPassesWrongChecksumsOn)
{
    // Both faults are set together, so one telegram has to be found despite the noise and
    // delivered despite its checksum. A wrong checksum on a received telegram is no reason to drop
    // it.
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
    // This means something only after the wait above: earlier, the telegram could still have been
    // incomplete rather than discarded.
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
    // The reader must have given up on the cut telegram before the next one is sent; otherwise the
    // new bytes could be taken for its missing rest.
    owner->WaitFor([] { return false; }, Times().headerDeadline + Times().restDeadline + 100);
    sim.SendText('r', "ganz");
    // Leftovers of the broken telegrams may be read as an answer of their own, so at least one is
    // asked for and the text of the last one decides.
    ASSERT_TRUE(owner->WaitFor([&] { return owner->CountType(tt::Answer) >= 1; }, 2000));
    EXPECT_EQ(TelegramText(owner->got.back()), "ganz");
}

TEST_F(LinkTest, CloseResumesPausedReceiveThread)
{
    link->PauseReceive();
    EXPECT_TRUE(link->ReceivePaused());
    const auto start = TickCount();
    link->Close();
    const auto took = TickCount() - start;
    // The limit leaves no share for the thread wait: the paused receive thread has to be woken by
    // the close itself and not run into a time-out.
    EXPECT_LE(took, Times().closeSettle + Times().closePortWait + 200);
    EXPECT_FALSE(link->IsOpen());
}

TEST_F(LinkTest, DirectAccessWhileReceivePaused)
{
    // While the receive thread is paused, the bytes belong to the caller. Without the pause, the
    // thread and WaitByte would compete for the same two bytes.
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
    // The settings change on the open port, without a close in between, and are read back from the
    // link.
    ASSERT_TRUE(link->SetLineSettings({19200, 'N'}));
    EXPECT_EQ(link->GetLineSettings().baud, 19200);
    EXPECT_EQ(link->GetLineSettings().parity, 'N');
}

TEST_F(LinkTest, SecondLinkOnTheSamePortIsBusy)
{
    CCodecLink second;
    // The port is refused even to a second link in the same process, so the lock is not merely one
    // between processes. The failed open leaves the object usable for the later attempt.
    EXPECT_EQ(second.Open(sim.SlavePath()), -1);
    EXPECT_EQ(second.lastOpenError(), OpenError::Busy);
    // Once the first link is closed the port can be opened again.
    link->Close();
    EXPECT_EQ(second.Open(sim.SlavePath()), 1);
}

namespace {

// Linux keeps one entry per running thread in this directory. The count covers the test's and the
// simulator's threads too, so callers compare two counts instead of expecting a fixed number.
int ThreadCount()
{
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

// The first header bytes the codec sends, with byte 1 chosen so that the checksum's low byte
// is 1: read as byte 6 of an 'x' telegram with L = 6, it would look like "accepted".
std::vector<std::uint8_t> AckWithoutStatus()
{
    for (int sub = 0; sub < 256; ++sub) {
        const std::vector<std::uint8_t> t = {3, static_cast<std::uint8_t>(sub), 7, 0, 6, tt::Ack};
        const auto wire = EncodeWire(t);
        // Bytes 0 to 5 are the telegram and bytes 6 and 7 its checksum, with the low byte last. No
        // match gives an empty result, which the caller has to check.
        if (wire[7] == 1)
            return wire;
    }
    return {};
}

} // namespace

TEST_F(LinkTest, AcknowledgementWithoutItsStatusByteAcknowledgesNothing)
{
    // Silence keeps the simulator's own acknowledgement away, so the hand-made one is the only
    // candidate during the wait.
    SetFaults([](sim::Faults& f) { f.silent = true; });
    const auto ack = AckWithoutStatus();
    ASSERT_FALSE(ack.empty());
    link->SendControlTelegram(data4);
    ASSERT_EQ(sim.WaitForReceived(1, 2000), 1u);
    sim.SendRaw(ack);
    // Not taken as an acknowledgement: the telegram is written again after the wait.
    EXPECT_EQ(sim.WaitForReceived(2, 2 * Times().ackWait + 1000), 2u);
    EXPECT_EQ(link->linkUp(), 0);
    owner->Drain();
    EXPECT_EQ(owner->CountType(tt::Ack), 0);
}

TEST_F(LinkTest, CloseWithBothThreadsBlockedSpendsItsWaitsInTheWaiterAndJoinsThem)
{
    // Counted while the link is open, so its send and receive threads are included; after the
    // close the count must be lower by exactly two.
    const int before = ThreadCount();
    // The send thread waits for an acknowledgement that never comes; the receive thread polls.
    SetFaults([](sim::Faults& f) { f.silent = true; });
    link->SendControlTelegram(data4);
    ASSERT_EQ(sim.WaitForReceived(1, 2000), 1u);

    std::vector<int> waits;
    bool threadsDone = false;
    const auto start = TickCount();
    // Close leaves the waiting to its caller: it passes a condition and a limit in milliseconds,
    // and this waiter returns as soon as either is reached. The waits come in a fixed order:
    // settling, both threads together, then the port.
    link->Close([&](const std::function<bool()>& done, int ms) {
        waits.push_back(ms);
        const auto until = TickCount() + ms;
        while (!done() && TickCount() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The wait for the threads is recognised by its length. The condition is asked once more,
        // because the loop above may also have ended on the limit.
        threadsDone = threadsDone || (ms == 2 * Times().closeThreadWait && done());
    });
    const auto took = TickCount() - start;
    EXPECT_EQ(waits, (std::vector<int>{Times().closeSettle, 2 * Times().closeThreadWait, Times().closePortWait}));
    EXPECT_TRUE(threadsDone) << "the threads did not end on the stop request";
    // The first write has just been read, so nearly a whole wait of about 300 ms lies ahead of the
    // send thread. Allowing only half of it shows that the stop request cuts the wait short.
    EXPECT_LT(took, Times().closePortWait + Times().ackWait / 2);
    EXPECT_FALSE(link->IsOpen());
    EXPECT_EQ(ThreadCount(), before - 2);
}

TEST_F(LinkTest, OpenAndCloseRepeatedOnOneObjectRunOneLoopEach)
{
    link->Close();
    // Taken after the close, so the link's own threads are not in it. Each open must add two and
    // each close take both away again, or loops would pile up on one object.
    const int base = ThreadCount();
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(link->Open(sim.SlavePath()), 1) << i << int(link->lastOpenError()) << link->lastOpenErrorText();
        EXPECT_EQ(ThreadCount(), base + 2);
        link->Close();
        EXPECT_EQ(ThreadCount(), base);
    }
    ASSERT_EQ(link->Open(sim.SlavePath()), 1);
    sim.SendText('r', "einmal");
    ASSERT_TRUE(owner->WaitFor([&] { return owner->CountType(tt::Answer) == 1; }, 2000));
    // One answer has already been seen. The extra 100 ms would let a second delivery of the same
    // telegram show up.
    owner->WaitFor([] { return false; }, 100);
    EXPECT_EQ(owner->CountType(tt::Answer), 1); // one receive loop reads it, not two
    link->SendControlTelegram(data4);
    ASSERT_TRUE(owner->WaitFor([&] { return link->linkUp() == 1; }, 3000));
}

TEST_F(LinkTest, VanishedPortIsReopenedWhenItReturnsWithoutSpinning)
{
    // The link opens a name of its own instead of the simulator's slave path, so that the same
    // name can vanish and come back. The process number keeps test runs side by side apart.
    const std::string path = std::filesystem::temp_directory_path() / ("velin-link-" + std::to_string(getpid()));
    ASSERT_TRUE(sim.SetLink(path));
    link->Close();
    ASSERT_EQ(link->Open(path), 1);
    link->SendControlTelegram(data4);
    ASSERT_TRUE(owner->WaitFor([&] { return link->linkUp() == 1; }, 3000));

    sim.Stop(); // the far end disappears, as a USB adapter being unplugged
    ASSERT_TRUE(owner->WaitFor([&] { return owner->LinkStates(0) == 1; }, 1000));
    EXPECT_TRUE(link->PortLost());
    EXPECT_EQ(link->linkUp(), 0);

    // While it is gone the link waits in blocking calls.
    const double cpu0 = test::ProcessCpuMs();
    const auto wall0 = TickCount();
    // A telegram in the queue gives the send thread something to do while the port is missing, so
    // the measurement covers both threads.
    link->SendControlTelegram(data4);
    owner->WaitFor([] { return false; }, 3 * Times().portReopenInterval);
    const double cpuMs = test::ProcessCpuMs() - cpu0;
    // A single spinning thread would use nearly all of the elapsed time; a fifth of it is the
    // limit. The window of three reopen intervals takes in the attempts to reopen the port.
    EXPECT_LT(cpuMs, static_cast<double>(TickCount() - wall0) * 0.2) << "a thread is spinning";
    EXPECT_TRUE(link->PortLost());

    std::string error;
    ASSERT_TRUE(sim.Start(&error)) << error; // back, under the same name
    ASSERT_TRUE(owner->WaitFor([&] { return !link->PortLost(); }, 2 * Times().portReopenInterval + 1000));
    link->SendControlTelegram(data4);
    ASSERT_TRUE(owner->WaitFor([&] { return owner->LinkStates(1) == 2; }, 3000));
    EXPECT_EQ(link->linkUp(), 1);
    EXPECT_GE(sim.Received().size(), 1u);
}

TEST_F(LinkTest, UnsupportedRateFailsNamingTheRate)
{
    EXPECT_EQ(link->Configure(12345, 'N'), -1);
    EXPECT_EQ(link->lastOpenError(), OpenError::BadRate);
    EXPECT_NE(link->lastOpenErrorText().find("12345"), std::string::npos);
    // The refused rate must not leave the line half changed: it still has the rate from the
    // fixture, and the next valid call works without reopening.
    EXPECT_EQ(link->GetLineSettings().baud, 9600); // the line keeps what it had
    EXPECT_EQ(link->Configure(38400, 'N'), 1);
    EXPECT_EQ(link->GetLineSettings().baud, 38400);
}

TEST(LinkOpen, MissingAndNonSerialPortsFail)
{
    CCodecLink link;
    EXPECT_EQ(link.Open("/dev/does-not-exist-velin"), -1);
    EXPECT_EQ(link.lastOpenError(), OpenError::NoDevice);
    // This device exists and can be opened, but it is no terminal, so existence alone must not be
    // enough.
    EXPECT_EQ(link.Open("/dev/null"), -1);
    EXPECT_FALSE(link.IsOpen());
}

TEST(LinkOpen, PortNames)
{
    // COM numbers start at 1 and the ttyS devices at 0, so COM3 becomes ttyS2 and COM256 ttyS255.
    // A trailing colon is dropped, a full path stays as it is, and a bare device name gets /dev/
    // in front.
    EXPECT_EQ(ResolvePortName("COM1:"), "/dev/ttyS0");
    EXPECT_EQ(ResolvePortName("COM3"), "/dev/ttyS2");
    EXPECT_EQ(ResolvePortName("/dev/ttyUSB0"), "/dev/ttyUSB0");
    EXPECT_EQ(ResolvePortName("ttyACM1"), "/dev/ttyACM1");
    EXPECT_EQ(ResolvePortName("COM256"), "/dev/ttyS255");
    // Numbers beyond any port (and beyond int) name no device; nothing throws.
    for (const char* bad : {"COM0", "COM257", "COM99999999999", "COM99999999999999999999999:"})
        EXPECT_EQ(ResolvePortName(bad), "") << bad;
    CCodecLink link;
    EXPECT_EQ(link.Open("COM99999999999"), -1);
    // A name that cannot be translated is told apart from a device that is missing.
    EXPECT_EQ(link.lastOpenError(), OpenError::BadName);
}

namespace {
// A link opened on a pseudo-terminal master ("/dev/ptmx"): closing the slave puts a hang-up
// beside bytes still waiting, as an adapter that goes away mid-telegram would. Returns the
// slave's path (the master is the only /dev/ptmx this process holds).
std::string SlaveOfLinkMaster()
{
    std::int64_t masterFd = -1;
    // Each entry is a symbolic link from a descriptor number to the open file. The form with an
    // error code is used because an entry can be gone by the time it is read, and that must not
    // throw.
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        if (std::filesystem::read_symlink(e.path(), ec) == "/dev/ptmx")
            masterFd = std::max(masterFd, ParseInt(e.path().filename().string(), 0, 1 << 20).value_or(-1));
    }
    // The slave cannot be opened until the master has unlocked it. An empty result means that no
    // master was found or that one of the two calls failed.
    if (masterFd < 0 || unlockpt(static_cast<int>(masterFd)) != 0)
        return {};
    char name[64];
    return ptsname_r(static_cast<int>(masterFd), name, sizeof name) == 0 ? name : "";
}
// Another process's link may hold the lock on /dev/ptmx for a moment.
bool OpenMaster(CCodecLink& link)
{
    // Up to 100 attempts 20 ms apart, about 2 s. Only a busy device is worth waiting for; other
    // errors end the loop at once.
    for (int i = 0; i < 100; ++i) {
        if (link.Open("/dev/ptmx") == 1)
            return true;
        if (link.lastOpenError() != OpenError::Busy)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}
} // namespace

// Both cases in one test: the masters share /dev/ptmx, whose lock admits one link at a time.
TEST(LinkHangUp, BytesThatComeWithTheHangUpAreStillRead)
{
    ResetTimes();
    {
        SCOPED_TRACE("direct read");
        CCodecLink link;
        ASSERT_TRUE(OpenMaster(link)) << link.lastOpenErrorText();
        link.PauseReceive();
        const std::string slave = SlaveOfLinkMaster();
        ASSERT_FALSE(slave.empty());
        const int fd = test::OpenRawPort(slave);
        ASSERT_GE(fd, 0);
        // The delay lets WaitByte be waiting already when the byte and the hang-up arrive close
        // together.
        std::thread far([fd] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            [[maybe_unused]] ssize_t n = write(fd, "A", 1);
            close(fd); // gone right after its last byte
        });
        std::uint8_t b = 0;
        const bool got = link.WaitByte(b, 2000);
        // Joined before the assertion: a failed ASSERT leaves the test at once, and destroying a
        // thread that is still joinable would end the whole process.
        far.join();
        ASSERT_TRUE(got);
        EXPECT_EQ(b, 'A');
        EXPECT_FALSE(link.WaitByte(b, 100)); // then the hang-up
    }
    {
        SCOPED_TRACE("receive thread");
        CCodecLink link;
        Owner owner(link);
        // Locals go in reverse order, so this guard runs before the Owner is destroyed, also when
        // an ASSERT leaves the block early. Without it the Owner would go while the link's threads
        // could still notify it.
        struct CloseFirst { // the link's threads are done before the owner goes
            CCodecLink& l;
            ~CloseFirst() { l.Close(); }
        } closeFirst{link};
        ASSERT_TRUE(OpenMaster(link)) << link.lastOpenErrorText();
        link.PauseReceive();
        const std::string slave = SlaveOfLinkMaster();
        ASSERT_FALSE(slave.empty());
        const int fd = test::OpenRawPort(slave);
        ASSERT_GE(fd, 0);
        const std::uint8_t text[] = {'z', 'u', 'l', 'e', 't', 'z', 't', 0};
        ASSERT_TRUE(test::WritePort(fd, EncodeWire(MakeCodecTelegram(tt::Answer, text))));
        close(fd);
        // Lets the bytes and the hang-up both reach the master while the receive thread is still
        // paused.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        link.ResumeReceive(); // its first poll sees the bytes and the hang-up at once
        ASSERT_TRUE(owner.WaitFor([&] { return owner.CountType(tt::Answer) == 1; }, 2000));
        // The answer has to be the first telegram delivered: the waiting bytes are read before the
        // hang-up is acted on.
        EXPECT_EQ(TelegramText(owner.got[0]), "zuletzt");
        EXPECT_TRUE(owner.WaitFor([&] { return link.PortLost(); }, 2000));
    }
}
