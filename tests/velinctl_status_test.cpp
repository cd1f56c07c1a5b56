// velinctl status as a process against the simulator: the summary line, the text and JSON
// reports, the exit statuses a monitoring system reads, and --watch.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <csignal>
#include <filesystem>
#include <unistd.h>

#include "control/status_query.h"
#include "link/codec_link.h"
#include "sim/device_model.h"
#include "support/sim_fixture.h"

using namespace velin;
using namespace velin::test;

namespace {

// Runs velinctl as a separate process against the simulator that the base fixture provides. Each
// Run is a new process that queries the codec afresh, so whatever carries over from one run to the
// next, such as a connected call, is state held in the simulator.
class VelinctlStatusTest : public SimFixture {
protected:
    // Scales the simulator's durations only. The program gets its own scale from Env, so a test
    // can make it listen longer without slowing the simulator equally.
    double TimeScale() const override { return 0.2; }
    void SetUp() override
    {
        // The base fixture goes first, because the steps below and the tests rely on its simulator
        // and port.
        SimFixture::SetUp();
        sim.InstallDeviceModel();
        // The process id keeps test programs that run at the same time apart. Tests within one
        // process share the path, which is why TearDown removes it.
        home = std::filesystem::temp_directory_path() / ("velinctl-status-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(home);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(home);
        SimFixture::TearDown();
    }
    std::vector<std::string> Args(std::vector<std::string> args) const
    {
        // Program and port options go before the subcommand: {"status"} becomes velinctl --port,
        // the slave's path, --parity N, status. The parameter is a copy, so the caller's list is
        // unchanged.
        args.insert(args.begin(), {BuildPath("velinctl"), "--port", slave, "--parity", "N"});
        return args;
    }
    // velinctl's durations; the charge reports of a call come every simChargeInterval (scaled by
    // TimeScale above), and the query must listen longer than that to hear one.
    ProcessOptions Env(const char* scale = "0.1") const
    {
        ProcessOptions o;
        // XDG_CONFIG_HOME points at the empty test directory, so the settings of whoever runs the
        // tests do not influence the result.
        o.env = {std::string("VELIN_TIME_SCALE=") + scale, "XDG_CONFIG_HOME=" + home.string()};
        return o;
    }
    // Tests that must see a connected channel pass "0.5", which gives the program five times the
    // default listening time and so room for a charge report.
    RunResult Run(const std::vector<std::string>& args, const char* scale = "0.1")
    {
        return RunProgram(Args(args), Env(scale), 20000);
    }
    static QJsonObject Json(const RunResult& r)
    {
        const QJsonDocument d = QJsonDocument::fromJson(QByteArray::fromStdString(r.out));
        // ASSERT cannot be used in a function that returns a value. After output that is not a
        // JSON object the test is marked as failed but goes on with an empty object, whose fields
        // read as "", 0 or false.
        EXPECT_TRUE(d.isObject()) << r.out;
        return d.object();
    }
    // Without a newline find returns npos, and substr then yields the whole string.
    static std::string FirstLine(const std::string& s) { return s.substr(0, s.find('\n')); }

    std::filesystem::path home;
};

} // namespace

TEST_F(VelinctlStatusTest, AnIdleCodecIsOkInTextAndJson)
{
    const RunResult text = Run({"status"});
    EXPECT_EQ(text.code, 0) << text.err;
    // A codec without a call sends no channel report, and that alone does not lower the status
    // from OK.
    EXPECT_EQ(FirstLine(text.out), "VELIN OK - 128.0 kBit/s, keine Kanalmeldung, Sync Ja");
    // The umlaut is spelled as its two UTF-8 bytes. The hex escape ends before the t, which is not
    // a hex digit.
    EXPECT_NE(text.out.find("Ger\xC3\xA4t: VELIN ISDN, Adresse 129"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Software Version IFE: 03.1A"), std::string::npos) << text.out;

    const RunResult json = Run({"status", "--json"});
    EXPECT_EQ(json.code, 0) << json.err;
    const QJsonObject o = Json(json);
    EXPECT_EQ(o["status"].toString(), "OK");
    EXPECT_EQ(o["exit"].toInt(), 0);
    EXPECT_TRUE(o["answered"].toBool());
    EXPECT_EQ(o["device"].toObject()["type"].toString(), "VELIN ISDN");
    EXPECT_EQ(o["send"].toObject()["total_kbits"].toDouble(), 128.0);
    EXPECT_TRUE(o["in_sync"].toBool());
    const QJsonArray channels = o["channels"].toArray();
    // All six channels are listed even if none has reported. The assertion guards the access to
    // the first element below.
    ASSERT_EQ(channels.size(), 6);
    EXPECT_EQ(channels[0].toObject()["state"].toString(), "unknown") << "no channel report came";
}

TEST_F(VelinctlStatusTest, AConnectedCallSatisfiesExpectCallUntilSyncIsLost)
{
    // The call stays up in the simulator after this process has ended, so the status runs that
    // follow find it connected.
    ASSERT_EQ(Run({"call", "0345"}).code, 0);
    const RunResult r = Run({"status", "--json", "--expect-call"}, "0.5");
    EXPECT_EQ(r.code, 0) << r.out;
    const QJsonObject ch1 = Json(r)["channels"].toArray()[0].toObject();
    EXPECT_EQ(ch1["state"].toString(), "connected");
    EXPECT_EQ(ch1["number"].toString(), "0345");

    sim.Command("sync receive off");
    const RunResult lost = Run({"status", "--expect-call"}, "0.5");
    EXPECT_EQ(lost.code, 1);
    // rfind with position 0 tests only the start of the line, which leaves the summary free to add
    // more after the sync state.
    EXPECT_EQ(FirstLine(lost.out).rfind("VELIN WARNING - 128.0 kBit/s, Verbunden, Sync Nein", 0), 0u) << lost.out;

    // Synchronisation is restored before hanging up. With it still lost, --expect-call would warn
    // about the sync and not about the missing call.
    sim.Command("sync receive on");
    sim.Command("hangup");
    const RunResult idle = Run({"status", "--expect-call"});
    EXPECT_EQ(idle.code, 1) << "no call: the check warns";
    EXPECT_NE(FirstLine(idle.out).find("Kanal 1 nicht verbunden"), std::string::npos) << idle.out;
}

TEST_F(VelinctlStatusTest, SilentRefusingAndBadUsageHaveTheirExitStatus)
{
    // The simulator now acknowledges each telegram with status 2. A codec that answers but refuses
    // is a warning with exit 1, whereas one that says nothing is critical with exit 2.
    sim.Command("status 2");
    const RunResult refusing = Run({"status"});
    EXPECT_EQ(refusing.code, 1) << refusing.out;
    EXPECT_EQ(FirstLine(refusing.out), "VELIN WARNING - der Codec quittiert, nimmt aber keine Anfrage an");

    // Acceptance is restored first, so that silence is the only fault in the next run.
    sim.Command("status 1");
    sim.Command("silent on");
    const RunResult silent = Run({"status"});
    EXPECT_EQ(silent.code, 2);
    // The complete output is compared: without an answer there is the summary line and no report
    // after it.
    EXPECT_EQ(silent.out, "VELIN CRITICAL - keine Antwort vom Codec an " + slave + "\n");

    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"status", "--bogus"}, {"status", "--watch", "0"}, {"status", "--watch"}}) {
        const RunResult r = Run(bad);
        // The status command reports bad usage as 3, the monitoring convention's UNKNOWN, because
        // 2 would read as a critical codec. The rows cover an unknown option, an interval of 0 and
        // a missing interval.
        EXPECT_EQ(r.code, 3) << bad.back();
        EXPECT_NE(r.err.find("usage"), std::string::npos);
    }
    // The command line is built by hand because Args would put the simulator's port in it.
    const RunResult noPort = RunProgram({BuildPath("velinctl"), "--port", "/nonexistent/tty", "status"}, Env(), 20000);
    EXPECT_EQ(noPort.code, 2);
}

// An idle codec has nothing to receive: its receive synchronisation counts only in a call.
TEST_F(VelinctlStatusTest, AnIdleCodecWithoutReceiveSyncIsOk)
{
    sim.Command("sync receive off");
    const RunResult idle = Run({"status"});
    EXPECT_EQ(idle.code, 0) << idle.out;
    // The summary still says Sync Ja although receive sync is off, since only the send side counts
    // without a call.
    EXPECT_EQ(FirstLine(idle.out), "VELIN OK - 128.0 kBit/s, keine Kanalmeldung, Sync Ja");
    const RunResult expecting = Run({"status", "--json", "--expect-call"});
    EXPECT_EQ(expecting.code, 1);
    // With --expect-call the receive side counts even while idle, and the lost sync is named ahead
    // of the missing call.
    EXPECT_EQ(Json(expecting)["reason"].toString(), "not_in_sync");

    sim.Command("sync send off");
    const RunResult sendLost = Run({"status", "--json"});
    EXPECT_EQ(sendLost.code, 1) << "the send side counts while idle";
    EXPECT_EQ(Json(sendLost)["reason"].toString(), "not_in_sync");
}

TEST_F(VelinctlStatusTest, ChannelsInGermanAndRatesAsThePanelShowsThem)
{
    // The simulator takes bits per second: 105600 must appear as total_kbits 105.6 and 64100 as
    // audio_kbits 64.1 of the send side.
    sim.Command("rates 105600 64100 0 128000 64000 0");
    ASSERT_EQ(Run({"call", "0345"}).code, 0);
    const RunResult text = Run({"status"}, "0.5");
    EXPECT_EQ(text.code, 0) << text.out;
    EXPECT_NE(text.out.find("Kanal 1: verbunden 0345"), std::string::npos) << text.out;
    // The state's English token belongs in the JSON and must not show up in the German text.
    EXPECT_EQ(text.out.find("connected"), std::string::npos) << text.out;

    const RunResult json = Run({"status", "--json"}, "0.5");
    // The raw output is searched because parsing it into a double would hide how the number was
    // written.
    EXPECT_NE(json.out.find("\"total_kbits\":105.6"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"audio_kbits\":64.1"), std::string::npos) << json.out;
    // Neither 105.6 nor 64.1 has an exact binary form. Printed with too many digits, as in
    // 105.60000000000001, it would contain such a run of zeros.
    EXPECT_EQ(json.out.find("0000000"), std::string::npos) << "no binary fractions: " << json.out;
    EXPECT_EQ(Json(json)["channels"].toArray()[0].toObject()["state"].toString(), "connected") << "tokens stay English";
    EXPECT_EQ(Json(json)["reason"].toString(), "");

}

// The summary a monitoring system shows names why the codec could not be asked, in the
// program's own words; the JSON carries it as a token.
TEST_F(VelinctlStatusTest, TheSummaryNamesAMissingOrBusyPort)
{
    const std::string missing = "/nonexistent/tty";
    const RunResult gone = RunProgram({BuildPath("velinctl"), "--port", missing, "status", "--json"}, Env(), 20000);
    EXPECT_EQ(gone.code, 2);
    EXPECT_EQ(Json(gone)["reason"].toString(), "port_missing");
    EXPECT_EQ(Json(gone)["summary"].toString(), QString::fromUtf8("VELIN CRITICAL - /nonexistent/tty: Dieses Gerät gibt es nicht."));

    CCodecLink holder; // another program holds the port
    // Open returns 1 on success. Unless the port is really held, the runs below would reach the
    // codec and not test a busy port.
    ASSERT_EQ(holder.Open(slave), 1);
    const RunResult busy = Run({"status"});
    EXPECT_EQ(busy.code, 2);
    EXPECT_EQ(FirstLine(busy.out), "VELIN CRITICAL - " + slave + ": Der ausgew\xC3\xA4hlte COM Port ist bereits belegt. Bitte w\xC3\xA4hlen sie einen anderen!");
    const RunResult busyJson = Run({"status", "--json"});
    EXPECT_EQ(Json(busyJson)["reason"].toString(), "port_busy");
    // The port must be free again, otherwise the last run would report port_busy and never get as
    // far as the silent codec.
    holder.Close();

    sim.Command("silent on");
    const RunResult silent = Run({"status", "--json"});
    EXPECT_EQ(silent.code, 2);
    EXPECT_EQ(Json(silent)["reason"].toString(), "no_answer");
}

TEST_F(VelinctlStatusTest, WatchPrintsOneLinePerChange)
{
    ChildProcess watch(Args({"status", "--watch", "1"}), Env());
    const std::string first = watch.ReadLine(10000);
    EXPECT_NE(first.find("VELIN OK - 128.0 kBit/s"), std::string::npos) << first;
    // The watch reports this change by itself. The first line has been read before, so the
    // simulator does not change until the OK state has been printed.
    sim.Command("sync off");
    const std::string second = watch.ReadLine(10000);
    EXPECT_NE(second.find("VELIN WARNING"), std::string::npos) << second;
    EXPECT_NE(second.find("Sync Nein"), std::string::npos) << second;
    watch.Signal(SIGTERM);
    // SIGTERM ends the watch in an orderly way: it exits with the status of the state last seen,
    // here the warning's 1.
    EXPECT_EQ(watch.Wait(10000), 1) << "the last state's status";
    // Anything left here would be a line repeated for a round in which nothing had changed.
    EXPECT_EQ(watch.RestOfStdout(), "") << "unchanged states print nothing";
}

// The exit status and its reason from the snapshot alone: what a monitoring system acts on.
TEST(StatusExit, FollowsTheMonitoringConvention)
{
    // The baseline is a codec that answers, is in sync both ways and has channel 1 connected. It
    // gives 0 even when a call is expected, so each row needs to spoil just what it tests.
    StatusSnapshot ok;
    ok.answered = ok.reported = ok.sendSync = ok.receiveSync = true;
    ok.channels[0].reported = true;
    ok.channels[0].state = ChannelState::Connected;
    // Cause 16 is ISDN's normal call clearing, so a channel that is idle with it counts as ended
    // in good order, unlike cause 34 in the table.
    const ChannelSnapshot idle{true, ChannelState::Idle, 16, "", 0};
    // Rows that combine conditions fix the order of the checks: an idle channel with receive sync
    // lost and a call expected gives not_in_sync, not no_call.
    struct Case {
        const char* what;
        std::function<void(StatusSnapshot&)> change;
        bool expectCall;
        int code;
        const char* reason;
    } cases[] = {
        {"ok", [](StatusSnapshot&) {}, true, 0, ""},
        {"silent", [](StatusSnapshot& s) { s.answered = false; }, false, 2, "no_answer"},
        {"no port", [](StatusSnapshot& s) { s.answered = false; s.failure = "port_missing"; }, false, 2, "port_missing"},
        {"no reports", [](StatusSnapshot& s) { s.reported = false; }, false, 1, "no_reports"},
        {"send sync lost", [](StatusSnapshot& s) { s.sendSync = false; }, false, 1, "not_in_sync"},
        {"receive sync lost in a call", [](StatusSnapshot& s) { s.receiveSync = false; }, false, 1, "not_in_sync"},
        {"idle: receive sync does not count", [&](StatusSnapshot& s) { s.receiveSync = false; s.channels[0] = idle; }, false, 0, ""},
        {"unreported: receive sync does not count", [](StatusSnapshot& s) { s.receiveSync = false; s.channels[0].reported = false; }, false, 0, ""},
        {"expected call: it counts", [&](StatusSnapshot& s) { s.receiveSync = false; s.channels[0] = idle; }, true, 1, "not_in_sync"},
        {"failure cause", [](StatusSnapshot& s) { s.channels[2] = {true, ChannelState::Idle, 34, "", 0}; }, false, 1, "call_failed"},
        {"orderly end", [&](StatusSnapshot& s) { s.channels[0] = idle; }, false, 0, ""},
        {"ISDN not ready", [](StatusSnapshot& s) { s.channels[1] = {true, ChannelState::NotReady, 0, "", 0}; }, false, 1, "isdn_not_ready"},
        {"no call expected", [&](StatusSnapshot& s) { s.channels[0] = idle; }, true, 1, "no_call"},
    };
    for (const Case& c : cases) {
        // Each row changes its own copy, so no change carries over into the next row.
        StatusSnapshot s = ok;
        c.change(s);
        EXPECT_EQ(StatusExitCode(s, c.expectCall), c.code) << c.what;
        EXPECT_EQ(StatusReasonOf(s, c.expectCall, "p").token, c.reason) << c.what;
    }
}

// The text report words the channels as the status panel and the cause table do.
TEST(StatusExit, ChannelLinesAreGerman)
{
    // The units appear only if there are some: 3 is printed here, while the call being set up
    // below has 0 and its line ends with the number.
    EXPECT_EQ(ChannelLine(1, {true, ChannelState::Connected, 0, "0345", 3}), "Kanal 1: verbunden 0345, 3 Einheiten");
    // Cause 21 comes with its wording, cause 16 with the bare number, and a cause of 0 is not
    // mentioned.
    EXPECT_EQ(ChannelLine(2, {true, ChannelState::Idle, 21, "", 0}), "Kanal 2: frei, Ursache 21 (Belegt)");
    EXPECT_EQ(ChannelLine(3, {true, ChannelState::Idle, 16, "", 0}), "Kanal 3: frei, Ursache 16");
    EXPECT_EQ(ChannelLine(4, {true, ChannelState::SettingUp, 0, "0345", 0}), "Kanal 4: Verbindungsaufbau 0345");
    EXPECT_EQ(ChannelLine(5, {true, ChannelState::NotReady, 0, "", 0}), "Kanal 5: ISDN nicht bereit");

    StatusSnapshot s;
    // receiveSync is not set here, because it does not count while the channel is idle, and the
    // summary says Sync Ja regardless.
    s.answered = s.reported = s.sendSync = true;
    s.sendRates[0] = 128.0;
    s.lineState = "Belegt";
    s.channels[0] = {true, ChannelState::Idle, 21, "", 0};
    // Sync is fine, so the warning comes from cause 21 alone. Array index 0 is shown as Kanal 1.
    EXPECT_EQ(StatusSummary(s, false, "p"), "VELIN WARNING - 128.0 kBit/s, Belegt, Sync Ja, Kanal 1 Ursache 21 (Belegt)");
}

TEST_F(VelinctlStatusTest, AnEnglishLocaleGetsEnglishLabelsAndTheSameJsonFields)
{
    ProcessOptions english = Env();
    // LC_ALL takes precedence over LANG and the other LC variables, so the caller's own locale
    // settings cannot change the outcome.
    english.env.push_back("LC_ALL=en_US.UTF-8");
    english.env.push_back("LANG=en_US.UTF-8");
    const RunResult text = RunProgram(Args({"status"}), english, 20000);
    EXPECT_EQ(text.code, 0) << text.err;
    EXPECT_EQ(FirstLine(text.out), "VELIN OK - 128.0 kBit/s, no channel report, Sync Yes");
    EXPECT_NE(text.out.find("Device: VELIN ISDN, address 129"), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find("Ger\xC3\xA4t"), std::string::npos) << text.out;

    const QJsonObject german = Json(Run({"status", "--json"}));
    const QJsonObject o = Json(RunProgram(Args({"status", "--json"}), english, 20000));
    // QJsonObject returns its keys sorted, so this compares the names of the fields and not their
    // order in the output.
    EXPECT_EQ(o.keys(), german.keys());
    EXPECT_EQ(o["device"].toObject().keys(), german["device"].toObject().keys());
    EXPECT_EQ(o["send"].toObject().keys(), german["send"].toObject().keys());
    EXPECT_EQ(o["status"].toString(), "OK");
    // The summary is meant for people and follows the locale, while the status field next to it is
    // the same token in both languages.
    EXPECT_EQ(o["summary"].toString(), "VELIN OK - 128.0 kBit/s, no channel report, Sync Yes");
    EXPECT_EQ(german["summary"].toString(), "VELIN OK - 128.0 kBit/s, keine Kanalmeldung, Sync Ja");
}
