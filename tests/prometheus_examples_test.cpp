// The Prometheus examples: promtool accepts the scrape configuration and the rules, the rules'
// own unit tests (each alert fires on a faulty codec and stays silent on a healthy one) pass, and
// the rules ask only for metric families the codec server exposes.

#include "support/host_tools.h"
#include "support/sim_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using velin::test::RunProgram;

const fs::path kExamples = fs::path(VELIN_SOURCE_DIR_DEFAULT) / "examples" / "prometheus";

class PrometheusExamplesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        promtool_ = velin::test::FindOnPath("promtool");
        if (promtool_.empty())
            GTEST_SKIP() << "promtool not found (Debian package prometheus): the examples are not checked";
    }
    void ExpectPromtool(const std::vector<std::string>& args)
    {
        std::vector<std::string> argv{promtool_};
        argv.insert(argv.end(), args.begin(), args.end());
        const auto r = RunProgram(argv, {}, 60000);
        EXPECT_EQ(r.code, 0) << "promtool " << args[0] << " " << args[1] << "\n" << r.out << r.err;
    }
    std::string promtool_;
};

TEST_F(PrometheusExamplesTest, PromtoolAcceptsConfigurationAndRules)
{
    ExpectPromtool({"check", "config", (kExamples / "prometheus.yml").string()});
    ExpectPromtool({"check", "rules", (kExamples / "rozadediz-rules.yml").string()});
}

TEST_F(PrometheusExamplesTest, EachAlertFiresOnAFaultAndStaysSilentOnAHealthyCodec)
{
    ExpectPromtool({"test", "rules", (kExamples / "alerts_test.yml").string()});
}

// A misspelt family makes an alert that never fires, which promtool cannot see.
TEST(PrometheusRulesTest, UseOnlyTheServersMetricFamilies)
{
    const std::set<std::string> families{
        "velin_link_up", "velin_codec_info", "velin_channel_state", "velin_channel_cause",
        "velin_channel_failures_total", "velin_sync", "velin_data_rate_bytes", "velin_charge_units_total",
        "velin_calls_total", "velin_call_seconds_total", "velin_link_losses_total",
        "velin_telegram_retries_total", "velin_ack_timeouts_total", "velin_client_connected",
        "velin_clients_refused_total", "velin_last_report_timestamp_seconds"};
    std::ifstream in(kExamples / "rozadediz-rules.yml");
    ASSERT_TRUE(in) << "no rules file";
    std::ostringstream text;
    text << in.rdbuf();
    const std::string rules = text.str();
    const std::regex name("\\bvelin_[a-z_]+");
    int alerts = 0;
    for (auto it = std::sregex_iterator(rules.begin(), rules.end(), name); it != std::sregex_iterator(); ++it)
        EXPECT_TRUE(families.contains(it->str())) << it->str();
    for (std::size_t at = rules.find("- alert:"); at != std::string::npos; at = rules.find("- alert:", at + 1))
        ++alerts;
    EXPECT_GE(alerts, 4);
}

} // namespace
