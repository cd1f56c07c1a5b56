// The station's metrics through their endpoint: scraped over real loopback TCP, with the frame's
// observer calls made directly.

#include <gtest/gtest.h>

#include <QTcpServer>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <prometheus/registry.h>
#include <sstream>

#include "control/channel_report.h"
#include "metrics/metrics_exporter.h"
#include "metrics/station_metrics.h"
#include "res/strings.h"
#include "support/http_get.h"
#include "support/sim_fixture.h"

using namespace velin;

namespace {

// The value of one series as the scrape prints it: `name` or `name{a="x",b="y"}`.
std::optional<double> Sample(const std::string& body, const std::string& series)
{
    // The space after the series name makes the match exact: a longer name does not fit, and HELP
    // and TYPE lines start with "#". For "velin_link_up 0" the number is read from offset 14,
    // after 13 characters and the space. A missing series gives nullopt, which is unequal to 0, so
    // tests can tell "absent" from "zero".
    std::istringstream lines(body);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(series + " ", 0) == 0)
            return std::strtod(line.c_str() + series.size() + 1, nullptr);
    return std::nullopt;
}

// The tests call the observer methods of metrics directly and read the outcome back through HTTP,
// so registry, text format and endpoint are all part of what is checked.
class MetricsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        // Port 0 lets the system choose a free port; Body asks the exporter which one it got.
        exporter = MetricsExporter::Start({"127.0.0.1", 0}, registry, &error);
        ASSERT_TRUE(exporter) << error;
    }
    std::string Body()
    {
        const test::HttpAnswer a = test::Scrape(exporter->port());
        // EXPECT rather than ASSERT, since ASSERT can only be used in functions returning void.
        EXPECT_EQ(a.status, 200) << a.head;
        return a.body;
    }
    // Scrapes anew at each call. Where several series must belong to the same moment, tests take
    // one Body and use Sample on it. A missing series fails here and yields -1, so the caller's
    // comparison with a count fails as well.
    double Value(const std::string& series)
    {
        const std::optional<double> v = Sample(Body(), series);
        EXPECT_TRUE(v) << series;
        return v.value_or(-1);
    }
    // Channels count from 0 in reports but from 1 in the labels: Report(0, ...) shows up under
    // channel="1". Without units the report carries no charge reading, which differs from a
    // reading of 0.
    static ChannelReport Report(int channel, ChannelState state, int cause = 0, std::optional<int> units = {})
    {
        ChannelReport r;
        r.channel = channel;
        r.state = state;
        r.cause = cause;
        r.chargeUnits = units;
        return r;
    }
    // Without connectedSeconds the call never connected and ends 20 s after its start. Otherwise
    // it connects after 5 s, and the seconds count from there: Call(false, 90) lasts 95 s in all,
    // 90 of them connected.
    static CallRecord Call(bool incoming, std::optional<int> connectedSeconds)
    {
        CallRecord c;
        c.start = QDateTime::fromSecsSinceEpoch(1'800'000'000);
        c.incoming = incoming;
        if (connectedSeconds) {
            c.connected = c.start.addSecs(5);
            c.end = c.connected->addSecs(*connectedSeconds);
        } else {
            c.end = c.start.addSecs(20);
        }
        return c;
    }

    // The order of these members matters: metrics is built on the registry, so the registry comes
    // first, and the exporter, declared last, is destroyed first and stops serving before the
    // others go.
    std::shared_ptr<prometheus::Registry> registry = std::make_shared<prometheus::Registry>();
    StationMetrics metrics{*registry};
    std::unique_ptr<MetricsExporter> exporter;
};

} // namespace

TEST_F(MetricsTest, EveryFamilyIsThereWithItsTypeBeforeAnyReport)
{
    const std::string body = Body();
    const std::pair<const char*, const char*> families[] = {
        {"velin_link_up", "gauge"},
        {"velin_channel_state", "gauge"},
        {"velin_channel_cause", "gauge"},
        {"velin_channel_failures_total", "counter"},
        {"velin_sync", "gauge"},
        {"velin_data_rate_bytes", "gauge"},
        {"velin_charge_units_total", "counter"},
        {"velin_calls_total", "counter"},
        {"velin_call_seconds_total", "counter"},
        {"velin_link_losses_total", "counter"},
        {"velin_telegram_retries_total", "counter"},
        {"velin_ack_timeouts_total", "counter"},
        {"velin_client_connected", "gauge"},
        {"velin_clients_refused_total", "counter"},
        {"velin_last_report_timestamp_seconds", "gauge"},
    };
    // The line break after the type is part of the search, so the whole TYPE line has to match.
    for (const auto& [name, type] : families)
        EXPECT_NE(body.find(std::string("# TYPE ") + name + " " + type + "\n"), std::string::npos) << name;
    EXPECT_EQ(Sample(body, "velin_link_up"), 0);
    // Labelled series must exist with value 0 from the start, not just their families; a series
    // that is missing would fail this comparison.
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(Sample(body, "velin_channel_state{channel=\"" + std::to_string(c) + "\"}"), 0) << c;
    EXPECT_EQ(Sample(body, "velin_calls_total{direction=\"incoming\",result=\"failed\"}"), 0);
    // No identity before the codec named itself.
    EXPECT_EQ(body.find("velin_codec_info{"), std::string::npos);
}

TEST_F(MetricsTest, OnlyGetOfTheMetricsPathIsAnswered)
{
    // A query string does not matter, but the path must match exactly. The path is judged before
    // the method: POST to /other is 404, while POST to /metrics is 405.
    const struct {
        const char* method;
        const char* path;
        int status;
    } cases[] = {
        {"GET", "/metrics", 200},   {"GET", "/metrics?x=1", 200}, {"GET", "/", 404},
        {"GET", "/metrics/x", 404}, {"GET", "/metricsx", 404},    {"GET", "/other", 404},
        {"POST", "/metrics", 405},  {"PUT", "/metrics", 405},     {"DELETE", "/metrics", 405},
        {"HEAD", "/metrics", 405},  {"OPTIONS", "/metrics", 405}, {"POST", "/other", 404},
    };
    for (const auto& c : cases) {
        const test::HttpAnswer a = test::HttpRequest(exporter->port(), c.method, c.path);
        EXPECT_EQ(a.status, c.status) << c.method << " " << c.path << "\n" << a.head;
        if (c.status == 405) {
            EXPECT_NE(a.head.find("Allow: GET"), std::string::npos) << c.method;
        }
    }
}

TEST_F(MetricsTest, IdentityLabelsFollowTheCodecAndTheOldSetGoes)
{
    CodecStatus st;
    st.deviceFlags = 0x0C;
    st.versionIfeMajor = 3;
    st.versionIfeMinor = 0x1A;
    // The literal is split because a hex escape takes every hex digit that follows: "\xE41" would
    // be read as one character.
    st.codecSoftware = "MPG \xE4" "1"; // Latin-1 from the codec, UTF-8 in the label
    st.unitAddress = 129;
    metrics.TakeStatus(st);
    // Taking the same status again must change nothing: the value stays 1 and does not become 2.
    metrics.TakeStatus(st);
    std::string body = Body();
    // Version parts print as two digits, the minor one in hex: 3 and 0x1A give "03.1A". The S0
    // version is not set yet, so its label is there but empty.
    const std::string first = "velin_codec_info{codec_software=\"MPG \xC3\xA4" "1\",device=\"VELIN ISDN\",ife=\"03.1A\",s0=\"\",unit=\"129\"}";
    EXPECT_EQ(Sample(body, first), 1) << body;

    st.versionS0Major = 1;
    st.versionS0Minor = 5;
    metrics.TakeStatus(st);
    body = Body();
    // A changed label makes a new series, so the old one has to be removed; otherwise a scrape
    // would show two identities for one codec.
    EXPECT_FALSE(Sample(body, first));
    EXPECT_EQ(Sample(body, "velin_codec_info{codec_software=\"MPG \xC3\xA4" "1\",device=\"VELIN ISDN\",ife=\"03.1A\",s0=\"01.05\",unit=\"129\"}"), 1) << body;
    std::size_t series = 0;
    // The leading line break restricts the count to sample lines, and at + 1 moves the search past
    // the last hit.
    for (std::size_t at = body.find("\nvelin_codec_info{"); at != std::string::npos; at = body.find("\nvelin_codec_info{", at + 1))
        ++series;
    EXPECT_EQ(series, 1u);
}

TEST_F(MetricsTest, SyncAndRatesFromTheStatusRecord)
{
    CodecStatus st;
    st.sendSync = 1;
    // The first entry is what the gauge shows, turned from kbit into bytes: 128 * 1000 / 8 = 16000
    // for sending, 64 * 1000 / 8 = 8000 for receiving.
    st.sendRates = {128, 112, 16, 0};
    st.receiveRates = {64, 48, 16, 0};
    metrics.TakeStatus(st);
    const std::string body = Body();
    EXPECT_EQ(Sample(body, "velin_sync{direction=\"send\"}"), 1);
    EXPECT_EQ(Sample(body, "velin_sync{direction=\"receive\"}"), 0);
    EXPECT_EQ(Sample(body, "velin_data_rate_bytes{direction=\"send\"}"), 16000);
    EXPECT_EQ(Sample(body, "velin_data_rate_bytes{direction=\"receive\"}"), 8000);
}

TEST_F(MetricsTest, EachCallCountsOnceWhenItEnds)
{
    // Seconds add up over connected calls of both directions: 90 + 30 + 0 = 120. The 20 s of the
    // call that never connected are left out.
    metrics.OnCallFinished(Call(false, 90));
    metrics.OnCallFinished(Call(true, std::nullopt));
    metrics.OnCallFinished(Call(true, 30));
    metrics.OnCallFinished(Call(false, 0)); // connected, cleared at once: still connected
    const std::string body = Body();
    EXPECT_EQ(Sample(body, "velin_calls_total{direction=\"outgoing\",result=\"connected\"}"), 2);
    EXPECT_EQ(Sample(body, "velin_calls_total{direction=\"outgoing\",result=\"failed\"}"), 0);
    EXPECT_EQ(Sample(body, "velin_calls_total{direction=\"incoming\",result=\"connected\"}"), 1);
    EXPECT_EQ(Sample(body, "velin_calls_total{direction=\"incoming\",result=\"failed\"}"), 1);
    EXPECT_EQ(Sample(body, "velin_call_seconds_total"), 120);
}

TEST_F(MetricsTest, ChannelStatesCausesFailuresAndChargeUnits)
{
    // Idle at start is no ending.
    metrics.OnChannelReport(Report(0, ChannelState::Idle, 34));
    EXPECT_EQ(Value("velin_channel_failures_total{channel=\"1\"}"), 0);
    EXPECT_EQ(Value("velin_channel_cause{channel=\"1\"}"), 0);

    metrics.OnChannelReport(Report(0, ChannelState::SettingUp, 0, 0));
    EXPECT_EQ(Value("velin_channel_state{channel=\"1\"}"), kChannelSettingUp);
    // Reports carry the units of the call so far, and the counter adds the increase per channel.
    // Channel 0 goes 0, 2, 5 and adds 5; channel 1 adds 1; together 6. The closing reports repeat
    // the last reading and add nothing.
    metrics.OnChannelReport(Report(0, ChannelState::Connected, 0, 2));
    metrics.OnChannelReport(Report(1, ChannelState::Connected, 0, 1));
    metrics.OnChannelReport(Report(0, ChannelState::NotReady)); // leaves the channel as it was
    EXPECT_EQ(Value("velin_channel_state{channel=\"1\"}"), kChannelConnected);
    metrics.OnChannelReport(Report(0, ChannelState::Connected, 0, 5));
    metrics.OnChannelReport(Report(0, ChannelState::Idle, 16, 5));
    metrics.OnChannelReport(Report(0, ChannelState::Idle, 16, 5)); // repeated: counted once
    metrics.OnChannelReport(Report(1, ChannelState::Idle, 16, 1));
    std::string body = Body();
    EXPECT_EQ(Sample(body, "velin_channel_state{channel=\"1\"}"), kChannelIdle);
    EXPECT_EQ(Sample(body, "velin_channel_cause{channel=\"1\"}"), 16);
    EXPECT_EQ(Sample(body, "velin_channel_failures_total{channel=\"1\"}"), 0); // an orderly end
    EXPECT_EQ(Sample(body, "velin_charge_units_total"), 6);

    // The next call starts counting at 0 again; a busy partner is a failure.
    metrics.OnChannelReport(Report(0, ChannelState::SettingUp, 0, 0));
    metrics.OnChannelReport(Report(0, ChannelState::Connected, 0, 3));
    metrics.OnChannelReport(Report(0, ChannelState::Idle, 34, 3));
    // A call that rings and ends without connecting is a failure too. It is counted under its own
    // channel, label "3", and leaves the counter of channel "1" alone.
    metrics.OnChannelReport(Report(2, ChannelState::Incoming));
    metrics.OnChannelReport(Report(2, ChannelState::Idle, 21));
    body = Body();
    EXPECT_EQ(Sample(body, "velin_charge_units_total"), 9);
    EXPECT_EQ(Sample(body, "velin_channel_cause{channel=\"1\"}"), 34);
    EXPECT_EQ(Sample(body, "velin_channel_failures_total{channel=\"1\"}"), 1);
    EXPECT_EQ(Sample(body, "velin_channel_failures_total{channel=\"3\"}"), 1);
    EXPECT_EQ(Sample(body, "velin_channel_cause{channel=\"3\"}"), 21);

    // The highest channel, index 5, belongs to the last of the six labels.
    metrics.OnChannelReport(Report(5, ChannelState::Incoming));
    EXPECT_EQ(Value("velin_channel_state{channel=\"6\"}"), kChannelIncoming);
}

TEST_F(MetricsTest, LinkCountersAddWhatIsNewAndStartOverWithANewLink)
{
    // The three numbers are losses, retries and acknowledgement timeouts since the link was set
    // up; true as last argument says that they started at 0 again. The totals grow by the
    // difference: 1, 4, 6 first, nothing for the repeat, then 1, 2, 3 up to 2, 6, 9. The new
    // link's 0, 1, 0 is added whole, giving 2, 7, 9.
    metrics.TakeLink(true, {1, 4, 6}, true);
    metrics.TakeLink(true, {1, 4, 6}, false);
    metrics.TakeLink(true, {2, 6, 9}, false);
    EXPECT_EQ(Value("velin_telegram_retries_total"), 6);
    metrics.TakeLink(false, {0, 1, 0}, true); // a new link after a set-up
    const std::string body = Body();
    EXPECT_EQ(Sample(body, "velin_link_up"), 0);
    EXPECT_EQ(Sample(body, "velin_link_losses_total"), 2);
    EXPECT_EQ(Sample(body, "velin_telegram_retries_total"), 7);
    EXPECT_EQ(Sample(body, "velin_ack_timeouts_total"), 9);
}

TEST_F(MetricsTest, ClientsAdmittedLeftAndRefused)
{
    metrics.OnClientAdmitted("Studio 2", "10.0.0.2");
    EXPECT_EQ(Value("velin_client_connected"), 1);
    // Refusals add to one counter whatever the reason.
    metrics.OnClientRefused("10.0.0.3", "busy");
    metrics.OnClientRefused("10.0.0.4", "not permitted");
    metrics.OnClientLeft("Studio 2", "10.0.0.2");
    const std::string body = Body();
    EXPECT_EQ(Sample(body, "velin_client_connected"), 0);
    EXPECT_EQ(Sample(body, "velin_clients_refused_total"), 2);
}

TEST_F(MetricsTest, PromtoolAcceptsAScrape)
{
    const std::string promtool = "/usr/bin/promtool";
    if (!std::filesystem::exists(promtool))
        GTEST_SKIP() << "promtool is not installed (Debian package prometheus)";
    CodecStatus st;
    st.deviceFlags = 0x0C;
    st.versionIfeMajor = 3;
    // Quotes and a backslash must be escaped in a label value; unescaped they would break the text
    // format and promtool would reject the scrape.
    st.codecSoftware = "A \"q\" \\ b";
    metrics.TakeStatus(st);
    metrics.OnCallFinished(Call(false, 12));
    metrics.TakeReportTime(1.8e9);
    test::ProcessOptions options;
    options.pipeStdin = true;
    test::ChildProcess check({promtool, "check", "metrics"}, options);
    ASSERT_TRUE(check.started());
    check.WriteLine(Body());
    // promtool reads its input to the end, so it would not finish before stdin is closed.
    check.CloseStdin();
    EXPECT_EQ(check.Wait(20000), 0) << check.RestOfStdout() << check.Stderr();
}

TEST(MetricsExporterStart, APortInUseOrAForeignAddressIsAGermanError)
{
    // The holder listens until the test ends, so the exporter's attempt on the same port has to
    // fail.
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
    auto registry = std::make_shared<prometheus::Registry>();
    std::string error;
    EXPECT_FALSE(MetricsExporter::Start({"127.0.0.1", holder.serverPort()}, registry, &error));
    EXPECT_EQ(error, str::Fill(str::MetricsListenFailed, {"127.0.0.1:" + std::to_string(holder.serverPort()),
                                                          str::MetricsPortInUse}));
    // TEST-NET-3: no host has it.
    EXPECT_FALSE(MetricsExporter::Start({"203.0.113.7", 9100}, registry, &error));
    // The second failure replaces the text of the first in error and names its own reason.
    EXPECT_EQ(error, str::Fill(str::MetricsListenFailed, {"203.0.113.7:9100", str::MetricsNoSuchAddress}));
}
