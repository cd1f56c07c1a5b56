// An operator's desktop through the unattended server, as a station uses it: rozadediz-server on
// velin-sim, and as its client the real program (offscreen) or a client frame in this process.
// The client is admitted, shows the codec's state, and a call it makes counts in the server's
// metrics once it has ended.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <memory>

#include "app/settings.h"
#include "app/timing.h"
#include "frame/main_frame.h"
#include "res/ids.h"
#include "support/codec_station.h"
#include "support/phone_book_file.h"
#include "support/recording_surface.h"

namespace {

using namespace velin;
using velin::test::ChildProcess;
using velin::test::CodecStation;
using velin::test::SampleOf;
using velin::testing::PumpQt;

// Registered during static initialisation, so before main starts the tests. GoogleTest takes
// ownership of the environment and deletes it; the variable exists just to have an initialiser.
[[maybe_unused]] ::testing::Environment* const qtEnv =
    ::testing::AddGlobalTestEnvironment(new velin::testing::QtCoreEnvironment);

const std::string kConnected = "velin_client_connected";

// Each test starts with a simulator and a server that already has its codec. A failed ASSERT in
// SetUp skips the test body, but TearDown still runs.
class StationClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetTimes();
        ASSERT_TRUE(station.Prepare());
        ASSERT_TRUE(station.StartSim());
        ASSERT_TRUE(station.StartServer());
        // The log line and the gauge are both awaited, so that a client started by the test body
        // finds a server whose metrics already show the link.
        ASSERT_TRUE(station.WaitLine("Codec verbunden", 10000)) << station.server->Stderr();
        ASSERT_TRUE(station.ScrapedUntil("velin_link_up", 1));
    }
    // Every test also checks that the server ends with exit code 0, so a test must leave it
    // running.
    void TearDown() override { EXPECT_EQ(station.StopServer(), 0) << station.server->Stderr(); }

    CodecStation station;
};

TEST_F(StationClientTest, TheDesktopProgramIsAdmittedAndShowsTheCodec)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // A port of its own, apart from station.metricsPort: a scrape of it reads what the client
    // process knows, not what the server knows.
    const int clientMetrics = velin::testing::FreePort();
    const QString settings = home.filePath("client.ini");
    QFile f(settings);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("[Ports]\nNetwork=1\nServer=0\nAddress=127.0.0.1\n[Network]\nBasePort=" + std::to_string(station.base) +
             "\n[Extended]\nMetrics=" + std::to_string(clientMetrics) + "\n").c_str());
    // Closing flushes the file's buffer, so the program started next reads complete settings.
    f.close();
    // The offscreen platform needs no display, and both home and configuration directories lie in
    // the temporary directory, which keeps the user's own settings out of the run.
    ChildProcess client({velin::test::BuildPath("rozadediz"), settings.toStdString()},
                        {{"QT_QPA_PLATFORM=offscreen", "ROZADEDIZ_HOME=" + home.path().toStdString(),
                          "XDG_CONFIG_HOME=" + home.filePath("config").toStdString()}});
    ASSERT_TRUE(client.started());

    ASSERT_TRUE(station.WaitLine("Client zugelassen: Studio 2 (127.0.0.1)", 15000)) << station.server->Stderr();
    EXPECT_TRUE(station.ScrapedUntil(kConnected, 1));
    // The client decodes the codec's reports the server relays: its own endpoint names the codec.
    const auto clientShows = [&](const std::string& text) {
        // Scrapes anew on each try until the text turns up or 15 s are over. Callers put line
        // breaks around a whole sample, so "velin_link_up 1" cannot match a longer value such as
        // 10.
        return PumpQt([&] { return velin::test::Scrape(clientMetrics).body.find(text) != std::string::npos; }, 15000);
    };
    EXPECT_TRUE(clientShows("\nvelin_link_up 1\n"));
    EXPECT_TRUE(clientShows("device=\"VELIN ISDN\"")) << velin::test::Scrape(clientMetrics).body;
    EXPECT_TRUE(clientShows("\nvelin_data_rate_bytes{direction=\"send\"} 16000\n"));

    // The client has to leave on SIGTERM with exit code 0, and the server has to notice it: first
    // in its log, then in the gauge going back to 0.
    client.Signal(SIGTERM);
    EXPECT_EQ(client.Wait(15000), 0) << client.Stderr();
    EXPECT_TRUE(station.WaitLine("Client getrennt: Studio 2 (127.0.0.1)", 5000)) << station.server->Stderr();
    EXPECT_TRUE(station.ScrapedUntil(kConnected, 0));
}

// The scripted services of the sharing tests, with waits that run the Qt event loop.
class PumpingUi : public velin::testing::ScriptedUi {
public:
    // The frame lives in this process, so waiting must keep the event loop turning; a plain sleep
    // would hold up the queued commands the frame depends on.
    bool PumpUntil(const std::function<bool()>& pred, int ms) override { return PumpQt(pred, ms); }
    // The predicate is never true, so this runs the loop for the full time.
    void PumpFor(int ms) override { PumpQt([] { return false; }, ms); }
};

TEST_F(StationClientTest, ACallFromAClientFrameCountsOnceInTheServersMetrics)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    AppContext app;
    app.programDirectory = home.path().toStdString();
    app.settingsPath = app.programDirectory + "/rozadediz.ini";
    app.profile.SetPath(app.settingsPath);
    Profile& p = app.profile;
    p.WriteInt("Ports", "Network", 1);
    p.WriteInt("Ports", "Server", 0);
    p.WriteString("Ports", "Address", "127.0.0.1");
    p.WriteInt(settings::kNetworkSection, settings::kBasePort, station.base);
    velin::testing::WritePhoneBook(app.programDirectory + "/velin.nrs", {{"Berlin", "03", {"45"}, ""}});

    QObject context; // the frame's queued notifications; goes after the frame
    velin::testing::RecordingSurface surface;
    PumpingUi ui;
    velin::testing::FakeWindow window;
    velin::testing::FakeClock clock;
    // Declared after everything it is built on, so it is destroyed first.
    std::unique_ptr<CMainFrame> frame;
    // Commands the frame posts are queued and reach OnCommand from the event loop, not from inside
    // the posting call. One may still be waiting when frame is reset at the end, hence the check
    // of the pointer at delivery.
    frame = std::make_unique<CMainFrame>(app, surface, ui, window, clock, [&](int id) {
        QMetaObject::invokeMethod(&context, [&frame, id] {
            if (frame)
                frame->OnCommand(id);
        }, Qt::QueuedConnection);
    }, ui.Runners());
    frame->OnCreate();
    ASSERT_TRUE(station.WaitLine("Client zugelassen: Studio 2 (127.0.0.1)", 10000)) << station.server->Stderr();
    // Admission in the server's log is not enough: the frame must have seen its side of the
    // connection before it is asked to dial.
    ASSERT_TRUE(PumpQt([&] { return frame->connection().PcConnected() == 1; }, 10000));

    // The partner from the phone book, then "Verbinden".
    frame->OnCommand(ids::PartnerListDropDown);
    ASSERT_EQ(surface.ItemText(ids::PartnerList, 0), "Berlin");
    // As with a user's choice, the box has its new selection first and the frame is told of it
    // afterwards.
    surface.SetCurrentIndex(ids::PartnerList, 0);
    frame->OnCommand(ids::PartnerList);
    ASSERT_TRUE(frame->OnUpdateCommand(ids::CmdConnect));
    frame->OnCommand(ids::CmdConnect);
    ASSERT_TRUE(station.WaitLine("Anruf begonnen, abgehend", 10000)) << station.server->Stderr();
    ASSERT_TRUE(station.ScrapedUntil("velin_channel_state{channel=\"1\"}", 2));
    // The wait is longer than one whole second because the check of velin_call_seconds_total below
    // wants at least 1.
    PumpQt([] { return false; }, 1200); // connected for a second at least
    ASSERT_TRUE(station.sim->WriteLine("hangup"));
    ASSERT_TRUE(station.WaitLine("Anruf beendet, abgehend", 10000)) << station.server->Stderr();

    // One scrape serves all four checks, so they describe the same moment. For the last three a
    // missing series reads as 0; the first compares the optional itself, so there a missing series
    // fails.
    const std::string body = velin::test::Scrape(station.metricsPort).body;
    EXPECT_EQ(SampleOf(body, "velin_calls_total{direction=\"outgoing\",result=\"connected\"}"), 1) << body;
    EXPECT_EQ(SampleOf(body, "velin_calls_total{direction=\"outgoing\",result=\"failed\"}").value_or(0), 0) << body;
    EXPECT_EQ(SampleOf(body, "velin_calls_total{direction=\"incoming\",result=\"connected\"}").value_or(0), 0) << body;
    EXPECT_GE(SampleOf(body, "velin_call_seconds_total").value_or(0), 1) << body;
    // Once: the reports after the end count nothing more.
    PumpQt([] { return false; }, 1000);
    EXPECT_EQ(station.Scraped("velin_calls_total{direction=\"outgoing\",result=\"connected\"}"), 1);
    EXPECT_EQ(velin::test::Occurrences(station.server->Stderr(), "Anruf beendet"), 1) << station.server->Stderr();
    // Destroying the frame ends its connection while the server still runs, so the server can log
    // the departure before TearDown stops it.
    frame.reset();
    EXPECT_TRUE(station.WaitLine("Client getrennt", 5000)) << station.server->Stderr();
}

} // namespace
