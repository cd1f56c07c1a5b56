// The codec simulator as the other tests rely on it: what it puts on the line for each
// telegram, what its fault switches do to the bytes, its command interface and velin-sim.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "app/clock.h"
#include "app/timing.h"
#include "link/telegram.h"
#include "support/sim_fixture.h"

using namespace velin;
using namespace velin::test;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Plays the program's end of a pseudo-terminal against the codec simulator and compares the
// replies byte by byte with wire images built by the helpers at the top. In the fixture tests a
// telegram goes out through fd, the simulator's own thread answers, and the test then looks at the
// reply, the record of received telegrams and the counters. Because that thread runs by itself,
// the bytes or the record must have arrived before shared state is judged. The later tests leave
// the fixture and start a simulator of their own, or run velin-sim as a child process and check
// its output, link and exit code.
Bytes Wire(const TelegrammTyp& t) { return EncodeWire(t); }

Bytes CodecWire(std::uint8_t type, const std::string& text)
{
    // The length comes from the string, so no terminator goes into the telegram: "ab" gives 6 + 2
    // telegram bytes, 11 on the line.
    return Wire(MakeCodecTelegram(type, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
}

// The span points at the parameter itself, so the telegram has to be built and encoded before this
// function returns. The result is 10 bytes long, the count the reads below use.
Bytes AckWire(std::uint8_t status) { return Wire(MakeCodecTelegram(tt::Ack, std::span(&status, 1))); }

// The first argument is taken by value and extended, so the caller's own vector stays as it was.
Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::uint8_t kData4[] = {4, 0, 0, 0};

// The test plays the program: it holds the slave side open in raw mode.
class SimTest : public SimFixture {
protected:
    void SetUp() override
    {
        // The base class comes first because the port opened next is the one it names in slave. If
        // the open fails, the fatal assertion keeps the test body from running, but TearDown still
        // runs.
        SimFixture::SetUp();
        fd = OpenRawPort(slave);
        ASSERT_GE(fd, 0);
    }
    void TearDown() override
    {
        // fd is negative when an open failed or when a test closed the port and did not get it
        // back.
        if (fd >= 0)
            close(fd);
        SimFixture::TearDown();
    }
    // Everything that arrives within ms (at most max bytes).
    Bytes Collect(int ms, std::size_t max = 4096) { return ReadPort(fd, max, ms); }

    int fd = -1;
};

class SimDeadlineTest : public SimTest {
protected:
    double TimeScale() const override { return 0.05; } // 100 ms header and rest deadlines
};

} // namespace

TEST_F(SimTest, AcknowledgesWithTheSetStatusAndAnswersTextOnlyWhenAccepted)
{
    // Only status 1 means accepted. With 2 and 7 the acknowledgement must be the whole reply,
    // without the text answer.
    for (const int status : {1, 2, 7}) {
        SCOPED_TRACE(status);
        SetFaults([&](sim::Faults& f) { f.ackStatus = status; });
        // The record outlives a round of the loop, so without this the second round would find two
        // telegrams instead of one.
        sim.ClearReceived();
        const TelegrammTyp warm = MakeTextCommand("WARM");
        ASSERT_TRUE(WritePort(fd, Wire(warm)));
        Bytes expected = AckWire(static_cast<std::uint8_t>(status));
        if (status == 1)
            expected = Concat(expected, CodecWire(tt::Answer, "OK WARM"));
        // Asking for one byte more than expected makes the read last its full 300 ms, so an answer
        // sent after a refusal would be seen.
        EXPECT_EQ(ReadPort(fd, expected.size() + 1, 300), expected);

        const auto rx = sim.Received();
        ASSERT_EQ(rx.size(), 1u);
        EXPECT_TRUE(rx[0].checksumOk);
        // Only the first length() bytes are compared, because the array behind a telegram is
        // larger than its content.
        EXPECT_TRUE(std::equal(warm.bytes.begin(), warm.bytes.begin() + warm.length(), rx[0].telegram.bytes.begin()));
    }
}

TEST_F(SimTest, SilentCodecRecordsButSendsNothing)
{
    SetFaults([](sim::Faults& f) { f.silent = true; });
    ASSERT_TRUE(WritePort(fd, Wire(MakeTextCommand("WARM"))));
    // Waiting for the record first gives the silence below its meaning: an empty read could
    // otherwise just mean that the telegram had not arrived yet.
    EXPECT_EQ(sim.WaitForReceived(1, 1000), 1u);
    EXPECT_TRUE(Collect(200).empty());
}

TEST_F(SimTest, TelegramWithWrongChecksumIsRecordedButNotAcknowledged)
{
    Bytes w = Wire(MakeControlTelegram(kData4));
    // Flipping one bit of the last byte spoils the checksum but leaves the start byte and the
    // length intact, so the simulator still recognises a complete telegram and can record it.
    w.back() ^= 0x01;
    ASSERT_TRUE(WritePort(fd, w));
    ASSERT_EQ(sim.WaitForReceived(1, 1000), 1u);
    EXPECT_FALSE(sim.Received()[0].checksumOk);
    EXPECT_TRUE(Collect(200).empty());
    EXPECT_EQ(sim.counters().badChecksum, 1u);
}

TEST_F(SimTest, ReassemblesATelegramSplitOverWritesAfterNoise)
{
    const Bytes w = Wire(MakeControlTelegram(kData4));
    // None of these four bytes is the start byte 0xFE, so they have to be skipped without opening
    // a telegram.
    ASSERT_TRUE(WritePort(fd, {0x00, 0x55, 0xFF, 0x07}));
    // The 13 bytes go out as 4 + 4 + 4 + 1; the minimum keeps the last piece from running past the
    // end. The pauses give the simulator the chance to read the pieces one by one.
    for (std::size_t i = 0; i < w.size(); i += 4) {
        ASSERT_TRUE(WritePort(fd, Bytes(w.begin() + i, w.begin() + std::min(w.size(), i + 4))));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(ReadPort(fd, 10, 1000), AckWire(1));
    const auto rx = sim.Received();
    ASSERT_EQ(rx.size(), 1u);
    // The length counts six header bytes and four data bytes. The wire form has three more, which
    // are not part of it.
    EXPECT_EQ(rx[0].telegram.length(), 10);
}

TEST_F(SimDeadlineTest, DropsTelegramsThatStopHalfWayOrCarryAShortLength)
{
    // A start byte and two header bytes, then nothing. The wait that follows outlasts the header
    // deadline by 50 ms, so the fragment is given up before new bytes could complete it.
    ASSERT_TRUE(WritePort(fd, {0xFE, 0x07, 0x00}));
    std::this_thread::sleep_for(std::chrono::milliseconds(Times().headerDeadline + 50));
    // Here the sixth byte, the length, is 2, less than the six bytes that reach up to the type.
    // The good telegram follows without a pause, so the rejection must not swallow any of it.
    ASSERT_TRUE(WritePort(fd, {0xFE, 0x07, 0x00, 0x03, 0x00, 0x02, 0x6C}));
    ASSERT_TRUE(WritePort(fd, Wire(MakeControlTelegram(kData4))));
    EXPECT_EQ(ReadPort(fd, 11, 1000), AckWire(1));
    EXPECT_EQ(sim.Received().size(), 1u);
    // One drop comes from the deadline and one from the short length.
    EXPECT_EQ(sim.counters().dropped, 2u);
}

TEST_F(SimTest, HandlersRunNewestFirstAndOnlyForAcceptedTelegrams)
{
    // The handlers run on the simulator's thread; the pty between them orders nothing that
    // ThreadSanitizer can see, so the record has a lock of its own.
    std::mutex m;
    std::vector<std::string> calls;
    auto record = [&](const char* who) {
        std::lock_guard lock(m);
        calls.push_back(who);
    };
    // Returns a copy made under the lock, so the comparison runs on a list the simulator's thread
    // can no longer change.
    auto recorded = [&] {
        std::lock_guard lock(m);
        return calls;
    };
    // Takes control telegrams only. For the text command it returns false, which leaves the way
    // open for the built-in answer.
    sim.AddHandler([&](sim::CodecSimulator& s, const TelegrammTyp& t) {
        record("older");
        if (t.type() != tt::Control)
            return false;
        const std::uint8_t report[] = {44, 1};
        s.SendStatus(report);
        return true;
    });
    // Returning false passes the telegram on, which is why the older handler still gets its turn.
    sim.AddHandler([&](sim::CodecSimulator&, const TelegrammTyp&) {
        record("newer");
        return false;
    });

    ASSERT_TRUE(WritePort(fd, Wire(MakeControlTelegram(kData4))));
    const std::uint8_t report[] = {44, 1};
    const Bytes expected = Concat(AckWire(1), Wire(MakeCodecTelegram(tt::Control, report)));
    EXPECT_EQ(ReadPort(fd, expected.size(), 1000), expected);
    // Both names are safely in the list by now: the older handler records itself before it sends
    // the report that has just been read.
    EXPECT_EQ(recorded(), (std::vector<std::string>{"newer", "older"}));

    // Nobody takes a text command: the built-in answer follows.
    ASSERT_TRUE(WritePort(fd, Wire(MakeTextCommand("x"))));
    const Bytes answer = Concat(AckWire(1), CodecWire(tt::Answer, "OK x"));
    EXPECT_EQ(ReadPort(fd, answer.size(), 1000), answer);

    {
        // The built-in answer has arrived, and it comes after the handlers, so no late entry from
        // the text command can follow this clearing.
        std::lock_guard lock(m);
        calls.clear();
    }
    SetFaults([](sim::Faults& f) { f.ackStatus = 2; });
    ASSERT_TRUE(WritePort(fd, Wire(MakeControlTelegram(kData4))));
    // The eleventh byte never comes, so the read also gives a wrongly called handler 300 ms to
    // leave its name.
    EXPECT_EQ(ReadPort(fd, 11, 300), AckWire(2));
    EXPECT_TRUE(recorded().empty());
}

TEST_F(SimTest, ContentFaultsChangeTheBytesOnTheWire)
{
    const Bytes clean = CodecWire(tt::Answer, "abc");
    // Plain function pointers are enough because the lambdas capture nothing. They return void,
    // which the ASSERT macros inside them require.
    struct Case {
        const char* name;
        void (*set)(sim::Faults&);
        void (*check)(const Bytes& got, const Bytes& clean);
    };
    const Case cases[] = {
        {"noise", [](sim::Faults& f) { f.noiseBytes = 5; },
         [](const Bytes& got, const Bytes& clean) {
             ASSERT_EQ(got.size(), clean.size() + 5);
             // Noise without a start byte lets a receiver still find the telegram that follows it.
             EXPECT_EQ(std::count(got.begin(), got.begin() + 5, kStartByte), 0);
             EXPECT_EQ(Bytes(got.begin() + 5, got.end()), clean);
         }},
        {"truncate", [](sim::Faults& f) { f.truncate = true; },
         [](const Bytes& got, const Bytes& clean) { EXPECT_EQ(got, Bytes(clean.begin(), clean.end() - 3)); }},
        {"short", [](sim::Faults& f) { f.shortLength = true; },
         [](const Bytes& got, const Bytes& clean) {
             ASSERT_EQ(got.size(), clean.size());
             // The true length would be 9, six header bytes and "abc". Only the announced length
             // shrinks; the number of bytes sent stays the same.
             EXPECT_EQ(got[5], 2); // the length byte, after the start byte and four header bytes
         }},
        {"badcrc", [](sim::Faults& f) { f.badChecksum = true; },
         [](const Bytes& got, const Bytes& clean) {
             ASSERT_EQ(got.size(), clean.size());
             EXPECT_TRUE(std::equal(clean.begin(), clean.end() - 1, got.begin()));
             EXPECT_NE(got.back(), clean.back());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the defaults first: each setter touches just its own switch, so the five noise
        // bytes would otherwise still be there in the truncate case.
        sim.SetFaults({});
        SetFaults(c.set);
        sim.SendText(tt::Answer, "abc");
        // The ten bytes of room exceed the five of noise, so the read ends by time and returns the
        // whole output, longer or shorter than the clean one.
        c.check(ReadPort(fd, clean.size() + 10, 250), clean);
    }
}

TEST_F(SimTest, TrickleSpacesTheBytesSent)
{
    SetFaults([](sim::Faults& f) { f.trickleMs = 15; });
    sim.SendText(tt::Answer, "ab"); // 11 bytes on the line
    // The clock starts at the first byte, so the delay before the sending begins does not count.
    // The other ten bytes bring ten gaps of 15 ms, 150 ms in all, less 10 ms for clock
    // granularity.
    ASSERT_EQ(ReadPort(fd, 1, 1000).size(), 1u);
    const auto first = TickCount();
    ASSERT_EQ(ReadPort(fd, 10, 2000).size(), 10u);
    EXPECT_GE(TickCount() - first, 10 * 15 - 10);
}

TEST_F(SimTest, LineRateTakesTheTimeOfTheBytesOnTheLineBothWays)
{
    struct Case {
        int simBaud; // 0: the rate the port was set to
        char parity;
        int portBaud;
    };
    // The line runs at 1200 baud in all three cases. In the first two the simulator's own rate
    // overrides the port's 9600; in the third, 0 makes it follow the port.
    for (const Case c : {Case{1200, 'N', 9600}, Case{1200, 'O', 9600}, Case{0, 'N', 1200}}) {
        SCOPED_TRACE(std::to_string(c.simBaud) + c.parity + std::to_string(c.portBaud));
        close(fd);
        fd = OpenRawPort(slave, c.portBaud);
        ASSERT_GE(fd, 0);
        sim.SetLineRate(c.simBaud, c.parity);
        SetFaults([](sim::Faults& f) { f.lineRate = true; });
        sim.ClearReceived();

        // A start bit, eight data bits and a stop bit make 10; parity adds one. At 1200 baud a
        // byte takes 8.33 ms or 9.17 ms, so the 23 bytes there and back need about 192 ms or 211
        // ms.
        const int bits = c.parity == 'N' ? 10 : 11;
        const double byteMs = bits * 1000.0 / 1200;
        const auto start = TickCount();
        ASSERT_TRUE(WritePort(fd, Wire(MakeControlTelegram(kData4)))); // 13 bytes
        ASSERT_EQ(ReadPort(fd, 10, 2000), AckWire(1));                  // 10 bytes
        const auto took = TickCount() - start;
        EXPECT_GE(took, 23 * byteMs - 2);
        EXPECT_LT(took, 23 * byteMs + 500);
        const auto rx = sim.Received();
        ASSERT_EQ(rx.size(), 1u);
        // The record must not be made before the telegram could have come in over such a line: 13
        // bytes without parity take about 108 ms.
        EXPECT_GE(rx[0].atMs - start, 13 * byteMs - 2); // its last byte came in at line rate
    }
}

TEST_F(SimTest, SurvivesThePortBeingClosedAndReopenedWithoutSpinning)
{
    ASSERT_TRUE(WritePort(fd, Wire(MakeControlTelegram(kData4))));
    ASSERT_EQ(ReadPort(fd, 10, 1000), AckWire(1));
    EXPECT_TRUE(sim.SlaveOpen());

    close(fd);
    // Forget the number at once; otherwise TearDown could close a descriptor that is no longer
    // ours if the test stops early.
    fd = -1;
    // The simulator notices the closing on its own thread, so this polls for up to half a second
    // instead of looking once.
    for (int i = 0; i < 50 && sim.SlaveOpen(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(sim.SlaveOpen());
    const double cpu = ProcessCpuMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // CPU time is measured against 300 ms in which the test itself sleeps. A busy loop would use
    // nearly all of them, so 100 ms separates the two with room to spare.
    EXPECT_LT(ProcessCpuMs() - cpu, 100) << "the simulator thread spins while nobody holds the port";

    fd = OpenRawPort(slave);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(WritePort(fd, Wire(MakeTextCommand("wieder"))));
    const Bytes expected = Concat(AckWire(1), CodecWire(tt::Answer, "OK wieder"));
    EXPECT_EQ(ReadPort(fd, expected.size(), 1000), expected);
}

TEST_F(SimTest, CommandsSetTheSwitches)
{
    // The order of the rows matters, since they share one simulator. The refused commands are
    // checked against values set further up, such as status 2, noise 4 and trickle 7.
    struct Case {
        const char* line;
        const char* reply;
        bool (*holds)(const sim::CodecSimulator&);
    };
    const Case cases[] = {
        {"silent on", "silent on", [](const sim::CodecSimulator& s) { return s.faults().silent; }},
        {"SILENT off", "silent off", [](const sim::CodecSimulator& s) { return !s.faults().silent; }},
        {"status 2", "status 2", [](const sim::CodecSimulator& s) { return s.faults().ackStatus == 2; }},
        {"noise 4", "noise 4", [](const sim::CodecSimulator& s) { return s.faults().noiseBytes == 4; }},
        {"trickle 7", "trickle 7", [](const sim::CodecSimulator& s) { return s.faults().trickleMs == 7; }},
        {"truncate on", "truncate on", [](const sim::CodecSimulator& s) { return s.faults().truncate; }},
        {"short on", "short on", [](const sim::CodecSimulator& s) { return s.faults().shortLength; }},
        {"badcrc on", "badcrc on", [](const sim::CodecSimulator& s) { return s.faults().badChecksum; }},
        {"linerate 19200 e", "linerate 19200 E",
         [](const sim::CodecSimulator& s) { return s.faults().lineRate && s.lineBaud() == 19200 && s.lineParity() == 'E'; }},
        {"linerate auto O", "linerate auto O", [](const sim::CodecSimulator& s) { return s.lineBaud() == 0; }},
        {"linerate off", "linerate off", [](const sim::CodecSimulator& s) { return !s.faults().lineRate; }},
        // Wrong input leaves everything as it was.
        {"status x", "error", [](const sim::CodecSimulator& s) { return s.faults().ackStatus == 2; }},
        {"noise -1", "error", [](const sim::CodecSimulator& s) { return s.faults().noiseBytes == 4; }},
        {"silent maybe", "error", [](const sim::CodecSimulator& s) { return !s.faults().silent; }},
        {"linerate 9600 Q", "error", [](const sim::CodecSimulator& s) { return !s.faults().lineRate; }},
        {"noise 99999999999999999999", "error", [](const sim::CodecSimulator& s) { return s.faults().noiseBytes == 4; }},
        {"noise 1001", "error", [](const sim::CodecSimulator& s) { return s.faults().noiseBytes == 4; }},
        {"status 0x100", "error", [](const sim::CodecSimulator& s) { return s.faults().ackStatus == 2; }},
        {"status 2x", "error", [](const sim::CodecSimulator& s) { return s.faults().ackStatus == 2; }},
        {"trickle 1e3", "error", [](const sim::CodecSimulator& s) { return s.faults().trickleMs == 7; }},
        {"trickle", "error", [](const sim::CodecSimulator& s) { return s.faults().trickleMs == 7; }},
        {"linerate 99999999999999999999 N", "error", [](const sim::CodecSimulator& s) { return !s.faults().lineRate; }},
        {"linerate -9600 N", "error", [](const sim::CodecSimulator& s) { return !s.faults().lineRate; }},
        {"raw FE 1G", "error", [](const sim::CodecSimulator&) { return true; }},
        {"raw 1FF", "error", [](const sim::CodecSimulator&) { return true; }},
        {"raw FE 0x", "error", [](const sim::CodecSimulator&) { return true; }},
        {"raw FE -1", "error", [](const sim::CodecSimulator&) { return true; }},
        {"telegram 6C 100", "error", [](const sim::CodecSimulator&) { return true; }},
        {"telegram", "error", [](const sim::CodecSimulator&) { return true; }},
        {"frobnicate", "error", [](const sim::CodecSimulator&) { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string reply = sim.Command(c.line);
        // Only the beginning is compared, so a reply may say more after it, as the error texts
        // can.
        EXPECT_EQ(reply.substr(0, std::string(c.reply).size()), c.reply) << reply;
        EXPECT_TRUE(c.holds(sim));
    }
    EXPECT_EQ(sim.Command("   "), "");
    // The refused raw and telegram rows have no state to check, so this read covers them: "raw FE
    // 1G" must not send its valid first byte.
    EXPECT_EQ(ReadPort(fd, 1, 50), Bytes{}) << "a refused command put bytes on the line";
    const std::string state = sim.Command("state");
    EXPECT_NE(state.find("status 2"), std::string::npos) << state;
    EXPECT_NE(state.find("badcrc on"), std::string::npos) << state;
}

TEST_F(SimTest, CommandsPutTelegramsOnTheWire)
{
    const std::uint8_t report[] = {0x44, 0x01};
    struct Case {
        const char* line;
        Bytes wire;
    };
    // The first number after telegram is the type, and the framing is added. The raw command sends
    // its bytes as they are, with no length or checksum.
    const Case cases[] = {
        {"text Hallo Welt", CodecWire(tt::Line, "Hallo Welt")},
        {"answer Ja", CodecWire(tt::Answer, "Ja")},
        {"telegram 6C 44 01", Wire(MakeCodecTelegram(tt::Control, report))},
        {"raw FE 01 0x02", {0xFE, 0x01, 0x02}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(sim.Command(c.line).rfind("sent", 0), 0u);
        EXPECT_EQ(ReadPort(fd, c.wire.size() + 1, 250), c.wire);
    }
}

TEST_F(SimTest, HelpListsEveryCommandAndAddedOnesWork)
{
    sim.AddCommand("incoming", "incoming NUMBER           an incoming call from NUMBER",
                   [](sim::CodecSimulator&, const std::string& args) { return "ringing " + args; });
    const std::string help = sim.Command("help");
    EXPECT_EQ(help, sim.Help());
    // The line break and two blanks tie each name to the start of a help line; a mere mention in a
    // description does not count.
    for (const char* name : {"silent", "status", "noise", "trickle", "truncate", "short", "badcrc", "linerate",
                             "text", "answer", "raw", "state", "quit", "incoming NUMBER"})
        EXPECT_NE(help.find(std::string("\n  ") + name), std::string::npos) << name;
    EXPECT_EQ(sim.Command("incoming 0345"), "ringing 0345");
    EXPECT_FALSE(sim.QuitRequested());
    sim.Command("quit");
    EXPECT_TRUE(sim.QuitRequested());
}

TEST(SimSymlink, PointsAtTheSlaveUntilStopAndNeverReplacesAFile)
{
    // The process number keeps test runs at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("velin-sim-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto link = dir / "codec";
    {
        sim::CodecSimulator sim;
        sim.SetLink(link.string());
        ASSERT_TRUE(sim.Start());
        EXPECT_EQ(std::filesystem::read_symlink(link).string(), sim.SlavePath());
        sim.Stop();
        // symlink_status looks at the link itself. A plain exists would follow it and also report
        // false for a link left behind with its target gone.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
    }
    {
        std::ofstream(link.string()) << "keep";
        sim::CodecSimulator sim;
        ASSERT_TRUE(sim.Start());
        EXPECT_FALSE(sim.SetLink(link.string()));
        sim.Stop();
        // This check follows links, but a link to the slave would lead to a character device, so
        // it still tells the kept file from a replaced one.
        EXPECT_TRUE(std::filesystem::is_regular_file(link));
    }
    std::filesystem::remove_all(dir);
}

TEST(VelinSimProcess, PrintsTheSlaveTakesCommandsAndEndsCleanlyOnSigterm)
{
    const auto dir = std::filesystem::temp_directory_path() / ("velin-sim-proc-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto link = dir / "codec";
    ProcessOptions options;
    options.pipeStdin = true;
    ChildProcess p({BuildPath("velin-sim"), "--link", link.string()}, options);
    ASSERT_TRUE(p.started());

    const std::string first = p.ReadLine(5000);
    ASSERT_EQ(first.rfind("velin-sim: slave /dev/", 0), 0u) << first;
    const std::string slave = first.substr(std::string("velin-sim: slave ").size());
    EXPECT_EQ(std::filesystem::read_symlink(link).string(), slave);

    ASSERT_TRUE(p.WriteLine("status 2"));
    // Reading the reply before using the port makes sure that the new status is in force when the
    // telegram arrives.
    EXPECT_EQ(p.ReadLine(2000), "status 2");
    const int fd = OpenRawPort(link.string());
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(WritePort(fd, Wire(MakeControlTelegram(kData4))));
    EXPECT_EQ(ReadPort(fd, 10, 2000), AckWire(2));
    close(fd);

    // The end of stdin does not end it (the demo feeds it through a fifo); SIGTERM does.
    p.CloseStdin();
    // -1 means that the process was still running when the 200 ms were over.
    EXPECT_EQ(p.Wait(200), -1);
    p.Signal(SIGTERM);
    EXPECT_EQ(p.Wait(3000), 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
    std::filesystem::remove_all(dir);
}

TEST(VelinSimProcess, RefusesBadNumbersOnItsCommandLineAndInItsTimeScale)
{
    // args is either empty or an option with its value; the trace below relies on that when it
    // reads args[1].
    struct Case {
        std::vector<std::string> args;
        std::string env;
        const char* named; // what the message names
    };
    const Case cases[] = {
        {{"--baud", "abc"}, "", "--baud"},
        {{"--baud", "99999999999"}, "", "--baud"},
        {{"--baud", "-1"}, "", "--baud"},
        {{"--baud", ""}, "", "--baud"},
        {{"--parity", "X"}, "", "--parity"},
        {{"--parity", "Odd"}, "", "--parity"},
        {{}, "VELIN_TIME_SCALE=abc", "VELIN_TIME_SCALE"},
        {{}, "VELIN_TIME_SCALE=0", "VELIN_TIME_SCALE"},
        {{}, "VELIN_TIME_SCALE=-1", "VELIN_TIME_SCALE"},
        {{}, "VELIN_TIME_SCALE=1e999", "VELIN_TIME_SCALE"},
        {{}, "VELIN_TIME_SCALE=nan", "VELIN_TIME_SCALE"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{BuildPath("velin-sim")};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        ProcessOptions options;
        if (!c.env.empty())
            options.env.push_back(c.env);
        SCOPED_TRACE(c.env + (c.args.empty() ? "" : " " + c.args[0] + " " + c.args[1]));
        // A simulator that took the value would run until killed.
        const RunResult r = RunProgram(argv, options, 3000);
        // A refusal has three signs: exit code 2, a message on stderr that starts with the
        // offending name, and nothing on stdout, where a slave path would otherwise appear.
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err.rfind(std::string("velin-sim: ") + c.named, 0), 0u) << r.err;
        EXPECT_EQ(r.out, "");
    }

    // Good values start it.
    ProcessOptions scaled;
    scaled.env.push_back("VELIN_TIME_SCALE=0.5");
    // The lower-case letter is accepted, while the word "Odd" above is refused.
    ChildProcess p({BuildPath("velin-sim"), "--baud", "9600", "--parity", "o"}, scaled);
    const std::string first = p.ReadLine(5000);
    EXPECT_EQ(first.rfind("velin-sim: slave /dev/", 0), 0u) << first << p.Stderr();
    p.Signal(SIGTERM);
    EXPECT_EQ(p.Wait(3000), 0);
}
