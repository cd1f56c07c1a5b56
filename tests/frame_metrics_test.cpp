// The metrics endpoint beside a real frame on the simulator, and in the desktop program itself:
// the status-based families follow the codec, the link's loss shows, a bad setting or a busy
// port is said in German and the program runs on.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <csignal>
#include <optional>
#include <sstream>

#include "frame/frame_metrics.h"
#include "metrics/station_metrics.h"
#include "res/strings.h"
#include "support/frame_fixture.h"
#include "support/http_get.h"
#include "support/net_support.h"
#include "support/sim_fixture.h"

using namespace velin;

namespace {

// Finds the first line that begins with the series followed by a space and parses what comes after
// it: for "velin_link_up" the line "velin_link_up 1" gives 1. The space keeps a series from
// matching a longer name that merely starts the same.
std::optional<double> Sample(const std::string& body, const std::string& series)
{
    std::istringstream lines(body);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(series + " ", 0) == 0)
            return std::strtod(line.c_str() + series.size() + 1, nullptr);
    // A missing series is no value rather than 0, so comparing the result with 0 fails when the
    // series is absent.
    return std::nullopt;
}

// Runs the metrics endpoint in the test's own process, beside a frame whose codec is the simulator
// with its device model. Tests set up the simulator first, then call Connect, then scrape over
// HTTP.
class FrameMetricsTest : public velin::testing::FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        StartSim();
        sim->InstallDeviceModel();
    }
    void TearDown() override
    {
        metrics.reset(); // before the frame
        FrameFixture::TearDown();
    }
    void Connect()
    {
        CreateFrame();
        // Port 0 lets the system pick a free one; Body asks the metrics object which it became.
        FrameMetricsStart started = StartFrameMetrics(*frame, {"127.0.0.1", 0});
        ASSERT_TRUE(started.metrics) << started.error;
        metrics = std::move(started.metrics);
        // Link up alone is not enough: the poll period turns slow only later, so waiting for both
        // lets the tests start from a settled frame.
        ASSERT_TRUE(TickUntil([&] { return frame->connection().PcConnected() && frame->poll().Period() == Times().pollSlow; }));
        Tick();
    }
    std::string Body()
    {
        const test::HttpAnswer a = test::Scrape(metrics->port());
        EXPECT_EQ(a.status, 200);
        return a.body;
    }
    // Ticks the frame until the scrape shows the series with this value.
    bool TickUntilScraped(const std::string& series, double value)
    {
        // Each try scrapes anew, and a series that is not there yet counts as not equal, so the
        // wait simply goes on.
        return TickUntil([&] { return Sample(Body(), series) == value; });
    }

    std::unique_ptr<FrameMetrics> metrics;
};

} // namespace

TEST_F(FrameMetricsTest, StatusFamiliesFollowTheCodecAndTheLinkLossShows)
{
    // Set before Connect, so that the codec already has these versions when the frame first asks.
    sim->Command("versions 03.1A 01.05");
    Connect();
    std::string body = Body();
    EXPECT_EQ(Sample(body, "velin_link_up"), 1);
    // Sample compares text, so the labels must stand here in exactly the order and quoting the
    // endpoint writes.
    EXPECT_EQ(Sample(body, "velin_codec_info{codec_software=\"MPG 4.21\",device=\"VELIN ISDN\",ife=\"03.1A\",s0=\"01.05\",unit=\"129\"}"), 1)
        << body;
    EXPECT_EQ(Sample(body, "velin_data_rate_bytes{direction=\"send\"}"), 16000);
    EXPECT_EQ(Sample(body, "velin_data_rate_bytes{direction=\"receive\"}"), 16000);
    // Taken after the scrape, in whole seconds; the report may be up to 60 s old, and 5 s ahead is
    // allowed for rounding.
    const double now = static_cast<double>(QDateTime::currentSecsSinceEpoch());
    const double reported = Sample(body, "velin_last_report_timestamp_seconds").value_or(0);
    EXPECT_GT(reported, now - 60);
    EXPECT_LT(reported, now + 5);

    sim->Command("sync send on");
    EXPECT_TRUE(TickUntilScraped("velin_sync{direction=\"send\"}", 1));
    // The frame's dialog takes the call; the codec counts a unit a second while it is connected.
    sim->Command("incoming 0345");
    EXPECT_TRUE(TickUntilScraped("velin_channel_state{channel=\"1\"}", kChannelConnected));
    // At least 1 rather than exactly 1, as the count keeps rising while the call lasts; a missing
    // series counts as 0.
    EXPECT_TRUE(TickUntil([&] { return Sample(Body(), "velin_charge_units_total").value_or(0) >= 1; }));
    sim->Command("hangup");
    EXPECT_TRUE(TickUntilScraped("velin_channel_state{channel=\"1\"}", kChannelIdle));
    body = Body();
    EXPECT_EQ(Sample(body, "velin_channel_cause{channel=\"1\"}"), 16);
    // A call ended by a hang-up with cause 16 does not count as a failure.
    EXPECT_EQ(Sample(body, "velin_channel_failures_total{channel=\"1\"}"), 0);

    sim->Command("versions 03.20");
    EXPECT_TRUE(TickUntil([&] { return Body().find("ife=\"03.20\"") != std::string::npos; }));
    // The version is a label, so a new one makes a new series; the old series must vanish instead
    // of standing beside it.
    EXPECT_EQ(Body().find("ife=\"03.1A\""), std::string::npos);

    sim->Command("silent on");
    ASSERT_TRUE(TickUntil([&] { return !frame->connection().PcConnected(); }, 20000));
    body = Body();
    EXPECT_EQ(Sample(body, "velin_link_up"), 0);
    EXPECT_EQ(Sample(body, "velin_link_losses_total"), 1);
    // One telegram sent and repeated twice without an answer gives three timeouts and two retries.
    // These are lower bounds, since other telegrams may add to them.
    EXPECT_GE(Sample(body, "velin_ack_timeouts_total").value_or(0), 3);
    EXPECT_GE(Sample(body, "velin_telegram_retries_total").value_or(0), 2);
    // The last report's time stays that of the codec's last answer.
    EXPECT_LE(Sample(body, "velin_last_report_timestamp_seconds").value_or(1e12),
              static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0);
}

TEST_F(FrameMetricsTest, TheSettingChoosesTheEndpointAndABadOneIsRefused)
{
    CreateFrame();
    // Without the setting there is neither an endpoint nor an error: metrics are off, which is not
    // a failure.
    FrameMetricsStart none = StartFrameMetricsFromSettings(*frame, app.profile);
    EXPECT_FALSE(none.metrics);
    EXPECT_TRUE(none.error.empty());

    // No number, a port above 65535, a host name instead of an address, an address of three parts,
    // and a colon with nothing around it. The message must repeat the value as written.
    for (const char* bad : {"abc", "70000", "localhost:9100", "1.2.3:9100", ":"}) {
        app.profile.WriteString("Extended", "Metrics", bad);
        const FrameMetricsStart refused = StartFrameMetricsFromSettings(*frame, app.profile);
        EXPECT_FALSE(refused.metrics) << bad;
        EXPECT_EQ(refused.error, str::Fill(str::MetricsBadSetting, {bad}));
    }

    const int port = velin::testing::FreePort();
    app.profile.WriteString("Extended", "Metrics", " " + std::to_string(port) + " ");
    FrameMetricsStart started = StartFrameMetricsFromSettings(*frame, app.profile);
    ASSERT_TRUE(started.metrics) << started.error;
    EXPECT_EQ(started.metrics->port(), port);
    EXPECT_EQ(test::Scrape(port).status, 200);
    // A second owner on the same port: busy.
    const FrameMetricsStart second = StartFrameMetricsFromSettings(*frame, app.profile);
    EXPECT_FALSE(second.metrics);
    EXPECT_EQ(second.error, str::Fill(str::MetricsListenFailed, {"127.0.0.1:" + std::to_string(port), str::MetricsPortInUse}));
}

namespace {

// The desktop program on the simulator, offscreen, with the settings file given.
class DesktopMetricsTest : public velin::test::SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        sim.InstallDeviceModel();
        ASSERT_TRUE(dir.isValid());
        settings = dir.filePath("studio.ini").toStdString();
    }
    void TearDown() override
    {
        // The program is ended before the base fixture is torn down, and must exit with 0. The
        // pointer is null when a test failed before starting it.
        if (program && program->started()) {
            program->Signal(SIGTERM);
            EXPECT_EQ(program->Wait(15000), 0) << program->Stderr();
        }
        SimFixture::TearDown();
    }
    void Start(const std::string& metricsValue)
    {
        QFile f(QString::fromStdString(settings));
        // WriteOnly truncates, so a second Start in one test replaces the earlier settings
        // entirely.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("[Ports]\nCodec1Port=" + slave + "\n[Extended]\nMetrics=" + metricsValue + "\n").c_str());
        // Closing flushes the file, so the program started next reads all of it.
        f.close();
        program = std::make_unique<test::ChildProcess>(
            std::vector<std::string>{test::BuildPath("rozadediz"), settings},
            test::ProcessOptions{{"QT_QPA_PLATFORM=offscreen", "ROZADEDIZ_HOME=" + dir.path().toStdString(),
                                  "XDG_CONFIG_HOME=" + dir.filePath("config").toStdString()}});
        ASSERT_TRUE(program->started());
    }
    // Scrapes until the series has the value (the program starts and connects meanwhile).
    bool ScrapedUntil(int port, const std::string& series, double value)
    {
        // 150 tries with 100 ms between them, so about 15 s plus the time the scrapes take.
        for (int i = 0; i < 150; ++i) {
            if (Sample(test::Scrape(port).body, series) == value)
                return true;
            velin::testing::PumpQt([] { return false; }, 100);
        }
        return false;
    }

    QTemporaryDir dir;
    std::string settings;
    std::unique_ptr<test::ChildProcess> program;
};

} // namespace

TEST_F(DesktopMetricsTest, TheProgramServesTheEndpointItsSettingsName)
{
    const int port = velin::testing::FreePort();
    Start("127.0.0.1:" + std::to_string(port));
    EXPECT_TRUE(ScrapedUntil(port, "velin_link_up", 1));
}

TEST_F(DesktopMetricsTest, ABadValueOrABusyPortIsSaidOnceAndTheProgramRunsOn)
{
    // Stays in scope to the end of the test, so the port remains taken while the program tries to
    // listen on it.
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
    Start(std::to_string(holder.serverPort()));
    // The program still polls the codec: its requests keep coming.
    sim.ClearReceived();
    EXPECT_GE(sim.WaitForReceived(3, 10000), 3u);
    program->Signal(SIGTERM);
    EXPECT_EQ(program->Wait(15000), 0);
    // The texts are held as Latin-1, while the program's stderr is compared in the local encoding;
    // without the conversion an umlaut would not match.
    const std::string expected =
        QString::fromLatin1(str::Fill(str::MetricsListenFailed, {"127.0.0.1:" + std::to_string(holder.serverPort()),
                                                                  str::MetricsPortInUse}))
            .toLocal8Bit()
            .toStdString();
    // Read after Wait, when the program has ended and its output is complete.
    const std::string err = program->Stderr();
    EXPECT_NE(err.find(expected), std::string::npos) << err;
    program.reset();

    Start("nine");
    sim.ClearReceived();
    EXPECT_GE(sim.WaitForReceived(3, 10000), 3u);
    program->Signal(SIGTERM);
    EXPECT_EQ(program->Wait(15000), 0);
    const std::string bad = QString::fromLatin1(str::Fill(str::MetricsBadSetting, {"nine"})).toLocal8Bit().toStdString();
    EXPECT_NE(program->Stderr().find(bad), std::string::npos) << program->Stderr();
}
