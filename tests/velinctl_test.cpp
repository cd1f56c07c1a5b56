// velinctl end to end: the real program as a process against the simulator on a pty.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "link/codec_link.h"
#include "support/sim_fixture.h"

using namespace velin;
using namespace velin::test;

namespace {

// Durations at a tenth: three unanswered attempts take 450 ms instead of 4.5 s.
constexpr const char* kTimeScale = "VELIN_TIME_SCALE=0.1";

// Runs the real program against the simulator's port. A test sets up how the simulator answers,
// runs velinctl to its end or keeps it as a ChildProcess, then checks exit code, output and the
// telegrams that the simulator recorded.
class VelinctlTest : public SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        // The name is the same for all tests of this process, so TearDown has to clear the
        // directory or settings files would reach the next test.
        home = std::filesystem::temp_directory_path() / ("velinctl-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(home);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(home);
        SimFixture::TearDown();
    }
    ProcessOptions Options() const
    {
        ProcessOptions o;
        // An empty config home: the operator's own settings file must not leak in.
        o.env = {kTimeScale, "XDG_CONFIG_HOME=" + home.string()};
        return o;
    }
    RunResult Run(std::vector<std::string> args, ProcessOptions o)
    {
        // Only the program's path is added. Tests pass the port themselves, because some of them
        // need a wrong one or one from the settings file.
        args.insert(args.begin(), BuildPath("velinctl"));
        return RunProgram(args, o, 20000);
    }
    RunResult Run(std::vector<std::string> args) { return Run(std::move(args), Options()); }

    std::filesystem::path home;
};

} // namespace

TEST_F(VelinctlTest, SendPrintsTheTextAnswersAndExitsZeroWhenAccepted)
{
    // The handler claims text telegrams only and returns false for other types. It sends two
    // telegrams of different types for one command, and both must be printed in order of arrival.
    sim.AddHandler([](sim::CodecSimulator& s, const TelegrammTyp& t) {
        if (t.type() != tt::Text)
            return false;
        s.SendText(tt::Answer, "LEVEL 3");
        s.SendText(tt::Line, "done");
        return true;
    });
    const RunResult r = Run({"--port", slave, "--wait", "300", "send", "SET_LEVEL_IN", "3"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "LEVEL 3\ndone\n");
    const auto rx = sim.Received();
    // A single telegram shows that an accepted command is not repeated. The assertion also guards
    // the access to rx[0].
    ASSERT_EQ(rx.size(), 1u);
    EXPECT_EQ(rx[0].telegram.type(), tt::Text);
    // The words after send are joined with a space into one text.
    EXPECT_EQ(TelegramText(rx[0].telegram), "SET_LEVEL_IN 3");
}

TEST_F(VelinctlTest, RawSendsAControlTelegramAndPrintsWhatArrives)
{
    sim.AddHandler([](sim::CodecSimulator& s, const TelegrammTyp&) {
        const std::uint8_t report[] = {0x44, 0x01};
        s.SendStatus(report);
        return true;
    });
    // Data bytes are read as hex, with or without the 0x prefix.
    const RunResult r = Run({"--port", slave, "--wait", "300", "raw", "04", "00", "0x00", "00"});
    EXPECT_EQ(r.code, 0) << r.err;
    // The number after the type is the length of the whole telegram: six header bytes and the two
    // data bytes 44 01 make 8. The four bytes sent make 10 in the same way.
    EXPECT_EQ(r.out, "l 8 44 01\n");
    const auto rx = sim.Received();
    ASSERT_EQ(rx.size(), 1u);
    EXPECT_EQ(DescribeTelegram(rx[0].telegram), "l 10 04 00 00 00");
}

TEST_F(VelinctlTest, ExitsOneWhenTheCodecDoesNotAcceptAfterThreeAttempts)
{
    struct Case {
        const char* name;
        bool silent;
        int status;
        const char* reason;
    };
    for (const Case c : {Case{"silent", true, 1, "no acknowledgement"}, Case{"not now", false, 2, "status 2"},
                         Case{"rejected", false, 9, "status 9"}}) {
        SCOPED_TRACE(c.name);
        // Both fields are set in each round, so nothing remains from the round before.
        SetFaults([&](sim::Faults& f) {
            f.silent = c.silent;
            f.ackStatus = c.status;
        });
        // The record is emptied before each run, so the count of 3 below covers this run's
        // attempts alone.
        sim.ClearReceived();
        const RunResult r = Run({"--port", slave, "send", "WARM"});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, ""); // a telegram that was not taken gets no answer
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        // The simulator records telegrams even if it stays silent or refuses them, which makes the
        // repeated attempts countable.
        EXPECT_EQ(sim.Received().size(), 3u);
    }
}

TEST_F(VelinctlTest, PortErrorsExitTwoNamingThePortAndTheReason)
{
    {
        const RunResult r = Run({"--port", "/dev/velin-no-such-port", "send", "x"});
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find("/dev/velin-no-such-port: no such device"), std::string::npos) << r.err;
    }
    {
        CCodecLink holder; // another program holds the port
        // The busy message can only be tested while this link really holds the port, so a failed
        // Open ends the test.
        ASSERT_EQ(holder.Open(slave), 1);
        const RunResult r = Run({"--port", slave, "send", "x"});
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(slave + " is busy"), std::string::npos) << r.err;
    }
    {
        // A port the user may not open: mode 000 keeps out everyone but root, so as root the
        // program runs as nobody.
        ASSERT_EQ(chmod(slave.c_str(), 0), 0);
        ProcessOptions o = Options();
        o.dropPrivileges = true;
        const RunResult r = Run({"--port", slave, "send", "x"}, o);
        // The mode is put back before the results are checked, so the port is accessible again
        // whatever the run returned.
        chmod(slave.c_str(), 0620);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(slave + ": permission denied"), std::string::npos) << r.err;
        // On many Linux systems the group dialout owns the serial ports, so the message points the
        // user to the membership that is needed.
        EXPECT_NE(r.err.find("dialout"), std::string::npos) << r.err;
    }
    // None of the three failures may have put anything on the line.
    EXPECT_TRUE(sim.Received().empty());
}

TEST_F(VelinctlTest, BadCommandLinesExitTwoWithUsage)
{
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"send"}, {"raw", "4G"}, {"raw"}, {"--baud", "fast", "monitor"}, {"--parity", "X", "monitor"},
             {"dance"}, {}, {"monitor", "extra"}}) {
        // A valid port comes first, so each row fails only for its own mistake: no text, a digit
        // that is not hex, no bytes, a bad option value, an unknown or missing command, or a
        // surplus word.
        std::vector<std::string> full = {"--port", slave};
        full.insert(full.end(), args.begin(), args.end());
        const RunResult r = Run(full);
        // Bad usage gives 2 here, unlike the status command, which keeps 2 for a critical codec
        // and returns 3.
        EXPECT_EQ(r.code, 2) << testing::PrintToString(args);
        EXPECT_NE(r.err.find("velinctl"), std::string::npos);
    }
    EXPECT_TRUE(sim.Received().empty());
}

TEST_F(VelinctlTest, HelpAndVersionGoToStandardOutputAndAnUnknownOptionTakesNoValue)
{
    for (const char* help : {"--help", "-h"}) {
        const RunResult r = Run({help});
        EXPECT_EQ(r.code, 0) << help;
        EXPECT_EQ(r.out.rfind("usage: velinctl", 0), 0u) << r.out;
        EXPECT_EQ(r.err, "");
    }
    const RunResult version = Run({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out.rfind("velinctl ", 0), 0u) << version.out;
    // The fixed part is 10 characters including the newline, so anything longer has at least one
    // character of version.
    EXPECT_GT(version.out.size(), std::string("velinctl \n").size()) << "names a version";
    EXPECT_EQ(version.err, "");

    // The word after an unknown option is not its value: it is neither named nor swallowed.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--bogus", "send", "x"}, {"--bogus=1", "send", "x"}, {"-x", "send", "x"}}) {
        std::vector<std::string> full = {"--port", slave};
        full.insert(full.end(), args.begin(), args.end());
        const RunResult r = Run(full);
        EXPECT_EQ(r.code, 2) << args[0];
        // The name is cut at the equals sign, so "--bogus=1" must be reported as "--bogus".
        // Without one, find returns npos and the whole word is used.
        EXPECT_NE(r.err.find("unknown option " + args[0].substr(0, args[0].find('='))), std::string::npos) << r.err;
        // The first "send" in the output has to be the one in the usage line, two characters after
        // its indent. An error message that named the word would come earlier and break the
        // equality.
        EXPECT_EQ(r.err.find("send"), r.err.find("  send TEXT") + 2) << "only the usage names the command: " << r.err;
        EXPECT_NE(r.err.find("usage: velinctl"), std::string::npos);
        EXPECT_EQ(r.out, "");
    }
    EXPECT_TRUE(sim.Received().empty());
}

TEST_F(VelinctlTest, PortAndLineComeFromTheSettingsFile)
{
    const auto ini = home / "rozadediz.ini";
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the program starts.
    std::ofstream(ini) << "[Ports]\nCodec1Port=" << slave << "\nCodec1Rate=19200\nCodec1Parity=2\n";
    const RunResult r = Run({"--settings", ini.string(), "--wait", "100", "send", "hallo"});
    EXPECT_EQ(r.code, 0) << r.err;
    // No handler is installed here, so this is the simulator's own reply to a text.
    EXPECT_EQ(r.out, "OK hallo\n");

    // The default settings file is read too; an option on the command line wins over it.
    std::filesystem::create_directories(home / "rozadediz");
    std::ofstream(home / "rozadediz" / "rozadediz.ini") << "[Ports]\nCodec1Port=/dev/velin-not-here\n";
    // The default file names a port that does not exist, so exit code 2 shows that the file was
    // read.
    EXPECT_EQ(Run({"--wait", "100", "send", "x"}).code, 2);
    EXPECT_EQ(Run({"--port", slave, "--wait", "100", "send", "x"}).code, 0);
}

TEST_F(VelinctlTest, MonitorPrintsEveryTelegramUntilInterrupted)
{
    ChildProcess p({BuildPath("velinctl"), "--port", slave, "monitor"}, Options());
    ASSERT_TRUE(p.started());
    // Waits up to 2 seconds, in steps of 10 ms, until the program has opened the port. Text sent
    // earlier could be lost.
    for (int i = 0; i < 200 && !sim.SlaveOpen(); ++i)
        usleep(10'000);
    ASSERT_TRUE(sim.SlaveOpen());
    usleep(100'000); // the link flushes the line once it has opened it

    sim.SendText(tt::Line, "Hallo");
    EXPECT_EQ(p.ReadLine(3000), "0 11 48 61 6C 6C 6F  \"Hallo\"");
    const std::uint8_t report[] = {0x44, 0x01, 0x02};
    sim.SendStatus(report);
    EXPECT_EQ(p.ReadLine(3000), "l 9 44 01 02");

    // Interrupting is the normal way to end the monitor, hence the exit code 0.
    p.Signal(SIGINT);
    EXPECT_EQ(p.Wait(5000), 0);
    EXPECT_TRUE(sim.Received().empty()); // it only listens
}

TEST_F(VelinctlTest, NumbersOutOfRangeAreMessagesNotAborts)
{
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The rows hold numbers that overflow as well as plain bad values: the long COM number exceeds
    // 32 bits, the 20-digit rate exceeds 64 bits, and raw 100 is hex 0x100, one more than a byte
    // can hold. 12345 is a readable number but no supported rate, so it gets a different message.
    const Case cases[] = {
        {{"--port", "COM99999999999", "send", "x"}, "COM99999999999: no such port number"},
        {{"--port", slave, "--baud", "12345", "send", "x"}, "unsupported baud rate 12345"},
        {{"--port", slave, "--baud", "99999999999999999999", "send", "x"}, "bad option --baud"},
        {{"--port", slave, "--wait", "-1", "send", "x"}, "bad option --wait"},
        {{"--port", slave, "raw", "100"}, "raw needs data bytes"},
    };
    for (const Case& c : cases) {
        const RunResult r = Run(c.args);
        EXPECT_EQ(r.code, 2) << testing::PrintToString(c.args) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // From the settings file as well.
    const auto ini = home / "big.ini";
    // The file's port name passes through the same check as the option, so it has to end in the
    // same message.
    std::ofstream(ini) << "[Ports]\nCodec1Port=COM99999999999\n";
    const RunResult r = Run({"--settings", ini.string(), "send", "x"});
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_NE(r.err.find("no such port number"), std::string::npos) << r.err;
    EXPECT_TRUE(sim.Received().empty());
}

namespace {
// The pseudo-terminal's exclusive flag, which a program that dies holding the port leaves set.
int ExclusiveFlag(const std::string& path)
{
    // O_NOCTTY keeps the terminal from becoming this process's controlling terminal, and
    // O_NONBLOCK keeps open from waiting for a carrier.
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK); // root passes the flag
    if (fd < 0)
        return -1;
    // Starts at -1, so a failed ioctl is not mistaken for a flag that is set or clear.
    int excl = -1;
    ioctl(fd, TIOCGEXCL, &excl);
    close(fd);
    return excl;
}
} // namespace

TEST_F(VelinctlTest, StopSignalsCloseThePortAndExitZero)
{
    for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(sig);
        ChildProcess p({BuildPath("velinctl"), "--port", slave, "monitor"}, Options());
        ASSERT_TRUE(p.started());
        // The flag turns 1 once the monitor has taken the port. A signal sent before that could
        // arrive before the program is ready for it.
        for (int i = 0; i < 200 && ExclusiveFlag(slave) != 1; ++i)
            usleep(10'000);
        ASSERT_EQ(ExclusiveFlag(slave), 1);
        p.Signal(sig);
        EXPECT_EQ(p.Wait(5000), 0) << p.Stderr();
        // The flag outlives a process that merely dies, so 0 here shows that the program released
        // the port before it exited.
        EXPECT_EQ(ExclusiveFlag(slave), 0);
    }
}

TEST_F(VelinctlTest, MonitorSaysWhenThePortGoesAndWhenItIsBack)
{
    // The monitor is given a link in the test directory and not the terminal's own name, so it has
    // a fixed path to reopen after the simulator has restarted.
    const std::string path = home.string() + "/codec";
    ASSERT_TRUE(sim.SetLink(path));
    ChildProcess p({BuildPath("velinctl"), "--port", path, "monitor"}, Options());
    ASSERT_TRUE(p.started());
    for (int i = 0; i < 200 && !sim.SlaveOpen(); ++i)
        usleep(10'000);
    ASSERT_TRUE(sim.SlaveOpen());

    sim.Stop();
    // Only the start of the line is compared, which leaves room for a reason after the path.
    EXPECT_EQ(p.ReadLine(3000).rfind("velinctl: link lost: " + path, 0), 0u);
    std::string error;
    ASSERT_TRUE(sim.Start(&error)) << error;
    EXPECT_EQ(p.ReadLine(3000).rfind("velinctl: link back: " + path, 0), 0u);
    // The restarted simulator has to see its port opened anew before a telegram is sent, just as
    // after the first start.
    for (int i = 0; i < 200 && !sim.SlaveOpen(); ++i)
        usleep(10'000);
    usleep(100'000); // the link flushes the line once it has opened it
    sim.SendText(tt::Line, "Hallo");
    EXPECT_EQ(p.ReadLine(3000), "0 11 48 61 6C 6C 6F  \"Hallo\"");
    p.Signal(SIGTERM);
    // A link that was lost and came back leaves no trace in the exit code.
    EXPECT_EQ(p.Wait(5000), 0);
}
