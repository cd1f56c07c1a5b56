// A station as its monitoring sees it: Debian's Prometheus, started on loopback, scrapes two codec
// servers on two simulators every second; its HTTP API shows both links, one lost when its codec
// goes and back when the codec returns on the same path.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <csignal>
#include <map>
#include <memory>

#include "support/codec_station.h"
#include "support/host_tools.h"

namespace {

using velin::test::ChildProcess;
using velin::test::CodecStation;
using velin::testing::PumpQt;

[[maybe_unused]] ::testing::Environment* const qtEnv =
    ::testing::AddGlobalTestEnvironment(new velin::testing::QtCoreEnvironment);

// Both stations run side by side under one Prometheus, so a test can check that what happens to
// one leaves the other's values alone.
class StationPrometheusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        binary = velin::test::FindOnPath("prometheus");
        // A skip here still leads to TearDown, with prometheus never created; that is why TearDown
        // tests the pointer first.
        if (binary.empty())
            GTEST_SKIP() << "prometheus not found (Debian package prometheus): the station is not watched by a real one";
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(a.Prepare());
        ASSERT_TRUE(b.Prepare());
        ASSERT_NE(a.metricsPort, b.metricsPort);
    }
    void TearDown() override
    {
        // A result below 0 from Wait(0) is taken as "still running". A test that got to its end
        // has stopped Prometheus itself, so this is for one that broke off earlier.
        if (prometheus && prometheus->started() && prometheus->Wait(0) < 0) {
            prometheus->Signal(SIGTERM);
            EXPECT_EQ(prometheus->Wait(15000), 0) << prometheus->Stderr();
        }
    }
    void StartPrometheus()
    {
        webPort = velin::testing::FreePort();
        ASSERT_GT(webPort, 0);
        const QString config = dir.filePath("prometheus.yml");
        QFile f(config);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The indentation is part of the YAML: each target becomes an entry under static_configs.
        // The codec label is attached to every series scraped from it, and Query tells the
        // stations apart by it.
        const auto target = [](const CodecStation& s, const char* codec) {
            return "      - targets: ['127.0.0.1:" + std::to_string(s.metricsPort) + "']\n        labels: {codec: " +
                   codec + "}\n";
        };
        // Prometheus does not accept a scrape timeout longer than the interval, so both are 1 s.
        f.write(("global:\n  scrape_interval: 1s\n  scrape_timeout: 1s\nscrape_configs:\n  - job_name: velin\n"
                 "    static_configs:\n" + target(a, "a") + target(b, "b")).c_str());
        f.close();
        prometheus = std::make_unique<ChildProcess>(std::vector<std::string>{
            binary, "--config.file=" + config.toStdString(),
            "--storage.tsdb.path=" + dir.filePath("tsdb").toStdString(),
            "--web.listen-address=127.0.0.1:" + std::to_string(webPort), "--log.level=warn"});
        // Started means just that the process runs; its API may not answer yet. QueriedUntil
        // bridges that time, as Query gives an empty map until then.
        ASSERT_TRUE(prometheus->started());
    }
    // The instant value of a family per codec label, through the HTTP API.
    std::map<std::string, double> Query(const std::string& family)
    {
        std::map<std::string, double> values;
        const auto answer = velin::test::HttpRequest(webPort, "GET", "/api/v1/query?query=" + family, 2000);
        if (answer.status != 200)
            return values;
        const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(answer.body)).object();
        // An instant query answers with data.result, an array of series. Each has its labels in
        // "metric" and a pair in "value": the time, then the sample as a string, hence at(1) and
        // the conversion from text.
        for (const QJsonValue series : root.value("data").toObject().value("result").toArray()) {
            const QJsonObject o = series.toObject();
            const std::string codec = o.value("metric").toObject().value("codec").toString().toStdString();
            values[codec] = o.value("value").toArray().at(1).toString().toDouble();
        }
        return values;
    }
    // Queries until both codecs show these values of the family (each scrape comes a second later).
    bool QueriedUntil(const std::string& family, double forA, double forB, int ms = 30000)
    {
        // Whole maps are compared, so both values must be right in the same answer; a codec that
        // is missing does not pass as 0.
        const std::map<std::string, double> wanted{{"a", forA}, {"b", forB}};
        return PumpQt([&] {
            if (Query(family) == wanted)
                return true;
            // A pause between queries that keeps the event loop running; the outer PumpQt then
            // tries again until ms is used up.
            PumpQt([] { return false; }, 200);
            return false;
        }, ms);
    }

    std::string binary;
    QTemporaryDir dir;
    CodecStation a, b;
    int webPort = 0;
    std::unique_ptr<ChildProcess> prometheus;
};

TEST_F(StationPrometheusTest, SeesBothLinksAndOneLostAndBack)
{
    ASSERT_TRUE(a.StartSim());
    ASSERT_TRUE(b.StartSim());
    ASSERT_TRUE(a.StartServer());
    ASSERT_TRUE(b.StartServer());
    StartPrometheus();

    EXPECT_TRUE(QueriedUntil("velin_link_up", 1, 1)) << a.server->Stderr() << b.server->Stderr()
                                                     << prometheus->Stderr();
    // One query is enough: the scrape that brought velin_link_up also brought this counter, which
    // is exported with 0 from the start.
    EXPECT_EQ(Query("velin_link_losses_total"), (std::map<std::string, double>{{"a", 0}, {"b", 0}}));

    a.StopSim();
    // The server's own log comes first, so a failure after this point lies between its metrics and
    // Prometheus.
    ASSERT_TRUE(a.WaitLine("Codec-Verbindung verloren", 10000)) << a.server->Stderr();
    EXPECT_TRUE(QueriedUntil("velin_link_up", 0, 1));
    // The loss must be counted for the stopped codec's station alone; the other stays at 0.
    EXPECT_TRUE(QueriedUntil("velin_link_losses_total", 1, 0));

    ASSERT_TRUE(a.StartSim());
    ASSERT_TRUE(a.WaitLine("Codec-Verbindung wieder da", 10000)) << a.server->Stderr();
    EXPECT_TRUE(QueriedUntil("velin_link_up", 1, 1));
    // Every scrape succeeded: Prometheus's own health of both targets.
    EXPECT_EQ(Query("up"), (std::map<std::string, double>{{"a", 1}, {"b", 1}}));

    EXPECT_EQ(a.StopServer(), 0) << a.server->Stderr();
    EXPECT_EQ(b.StopServer(), 0) << b.server->Stderr();
    // Stopped here so that its exit code is part of the test; TearDown then finds it ended and
    // sends no second signal.
    prometheus->Signal(SIGTERM);
    EXPECT_EQ(prometheus->Wait(15000), 0) << prometheus->Stderr();
}

} // namespace
