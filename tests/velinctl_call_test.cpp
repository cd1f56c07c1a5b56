// velinctl call and hangup as processes against the simulator's dialling model.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "sim/device_model.h"
#include "support/sim_fixture.h"

using namespace velin;
using namespace velin::test;

namespace {

// Each test starts velinctl as a child process against a simulator living in this process, so the
// device state can be read directly afterwards.
class VelinctlCallTest : public SimFixture {
protected:
    double TimeScale() const override { return 0.2; }
    void SetUp() override
    {
        SimFixture::SetUp();
        model = &sim.InstallDeviceModel();
        // The process id keeps test programs running at the same time from sharing, and deleting,
        // each other's folder.
        home = std::filesystem::temp_directory_path() / ("velinctl-call-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(home);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(home);
        SimFixture::TearDown();
    }
    RunResult Run(std::vector<std::string> args)
    {
        // The program and its port option go in front, so a test passes only the command with its
        // arguments.
        args.insert(args.begin(), {BuildPath("velinctl"), "--port", slave});
        ProcessOptions o;
        // This scales the durations in the child; TimeScale() above concerns the simulator's side.
        // The private configuration folder keeps the user's own settings out of the result.
        o.env = {"VELIN_TIME_SCALE=0.1", "XDG_CONFIG_HOME=" + home.string()};
        return RunProgram(args, o, 20000);
    }

    sim::DeviceModel* model = nullptr;
    std::filesystem::path home;
};

} // namespace

TEST_F(VelinctlCallTest, CallDialsTheNumbersOfEachChannelAndExitsZeroWhenChannelOneConnects)
{
    const RunResult r = Run({"call", "0345", "0346"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("channel 1: setting up 0345"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("channel 1: connected 0345"), std::string::npos) << r.out;
    // The model counts channels from 0 and the output from 1, so index 1 holds the second number,
    // 0346.
    const sim::DeviceState s = model->state();
    EXPECT_EQ(s.dialNumbers[0], "0345");
    EXPECT_EQ(s.dialNumbers[1], "0346");
    EXPECT_EQ(s.dialNumbers[2], "") << "the other channels hold no number";
    EXPECT_EQ(s.channelStates[1], 4);

    const RunResult h = Run({"hangup"});
    EXPECT_EQ(h.code, 0) << h.err << h.out;
    EXPECT_NE(h.out.find("channel 2: idle, cause 16"), std::string::npos) << h.out;
    EXPECT_NE(h.out.find("channel 1: idle, cause 16"), std::string::npos) << h.out;
    EXPECT_EQ(model->state().channelStates[0], 1);
}

TEST_F(VelinctlCallTest, ACallThatFailsExitsOneWithItsCause)
{
    sim.Command("busy");
    const RunResult r = Run({"call", "0345"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("channel 1: idle, cause 21"), std::string::npos) << r.out;

    // The busy setting was used up by the first call: nothing resets it, and this call connects,
    // now with the old format.
    sim.Command("old-format on");
    const RunResult old = Run({"call", "0345"});
    EXPECT_EQ(old.code, 0) << old.err;
    EXPECT_NE(old.out.find("channel 1: connected 0345"), std::string::npos) << old.out;
}

TEST_F(VelinctlCallTest, ACallThatNeverConnectsEndsAfterTheWait)
{
    // A codec that takes the telegrams and says nothing more.
    sim.AddHandler([](sim::CodecSimulator&, const TelegrammTyp& t) { return t.type() == tt::Control; });
    const RunResult r = Run({"--wait", "300", "call", "0345"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("did not connect"), std::string::npos) << r.err;
}

TEST_F(VelinctlCallTest, BadCallCommandLinesExitTwo)
{
    // No number, seven numbers, a number of 21 digits, and an argument that hangup does not take.
    // Each is refused as bad usage, with 2 rather than the 1 of a failed call.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"call"}, {"call", "1", "2", "3", "4", "5", "6", "7"},
          {"call", std::string(21, '1')}, {"hangup", "now"}})
        EXPECT_EQ(Run(args).code, 2) << args.size();
}
