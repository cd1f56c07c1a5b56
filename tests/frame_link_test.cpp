// The frame and its link: what the window says when the port does not open, that closing
// keeps the event loop running, and recovery when the codec's port goes away and comes back.

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <unistd.h>

#include "link/codec_link.h"
#include "res/ids.h"
#include "res/strings.h"
#include "support/frame_fixture.h"

using namespace velin;
using velin::testing::FrameFixture;

namespace {
class FrameLinkTest : public FrameFixture {};
} // namespace

TEST_F(FrameLinkTest, PortFailuresSayWhatHappenedNamingTheDevice)
{
    struct Case {
        const char* port;
        int rate;
        std::string message;
    };
    // Each case fails for a different reason, and its text must begin with the port as configured.
    const Case cases[] = {
        {"/dev/velin-no-such-port", 9600, "/dev/velin-no-such-port: " + str::PortMissing},
        {"COM99999999999", 9600, "COM99999999999: " + str::PortBadNumber},
        {"/dev/null", 9600, "/dev/null: " + str::PortOpenFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        // One fixture serves all cases, so the previous case's text has to go before the count is
        // checked.
        ui.messages.clear();
        app.profile.WriteString("Ports", "Codec1Port", c.port);
        CreateFrame();
        ASSERT_EQ(ui.messages.size(), 1u);
        // rfind from position 0 can match just at the start, so this tests the beginning and lets
        // further text follow.
        EXPECT_EQ(ui.messages[0].rfind(c.message, 0), 0u) << ui.messages[0];
        EXPECT_EQ(ui.messages[0].find(str::PortBusy), std::string::npos);
        EXPECT_EQ(frame->link(), nullptr);
        frame.reset();
    }
}

TEST_F(FrameLinkTest, UnsupportedRateIsAnOpenFailureNamingTheRate)
{
    StartSim();
    app.profile.WriteString("Ports", "Codec1Rate", "12345");
    CreateFrame();
    ASSERT_EQ(ui.messages.size(), 1u);
    std::string rate = str::PortBadRate;
    // Replaces the two characters of the placeholder; a text without %d would make replace throw.
    rate.replace(rate.find("%d"), 2, "12345");
    EXPECT_EQ(ui.messages[0], sim->SlavePath() + ": " + rate);
    EXPECT_EQ(frame->link(), nullptr);
}

TEST_F(FrameLinkTest, ClosingAndReconnectingPumpWhileTheLinkWaits)
{
    StartSim();
    CreateFrame();
    ASSERT_NE(frame->link(), nullptr);
    ui.pumped = 0;
    frame->ConnectionSetUp(); // the old link closes, a new one opens
    EXPECT_GE(ui.pumped, Times().closePortWait);
    ASSERT_NE(frame->serialLink(), nullptr);
    EXPECT_TRUE(frame->serialLink()->IsOpen());

    // An event handled during the close's wait that sets the connection up again (a second
    // configuration change) finds the old link already gone.
    bool nested = false;
    ui.onPump = [&](int) {
        if (!std::exchange(nested, true))
            frame->ConnectionSetUp();
    };
    frame->ConnectionSetUp();
    EXPECT_TRUE(nested);
    ASSERT_NE(frame->serialLink(), nullptr);
    EXPECT_TRUE(frame->serialLink()->IsOpen());
    ui.onPump = nullptr;

    ui.pumped = 0;
    frame->OnClose();
    EXPECT_GE(ui.pumped, Times().closePortWait);
    EXPECT_EQ(frame->link(), nullptr);
    EXPECT_TRUE(ui.windowClosed);
}

TEST_F(FrameLinkTest, WindowRecoversByItselfWhenThePortComesBack)
{
    StartSim();
    const std::string path = dir.path().toStdString() + "/codec";
    ASSERT_TRUE(sim->SetLink(path));
    app.profile.WriteString("Ports", "Codec1Port", path);
    CreateFrame();
    auto tickUntil = [&](const std::function<bool()>& pred, int ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!pred()) {
            if (std::chrono::steady_clock::now() >= until)
                return false;
            frame->OnTimer(ids::TimerPoll);
            posts.RunUntil(*frame, pred, Times().pollFast);
        }
        return true;
    };
    ASSERT_TRUE(tickUntil([&] { return frame->connection().PcConnected() == 1; }, 3000));

    sim->Stop();
    ASSERT_TRUE(posts.RunUntil(*frame, [&] { return frame->connection().PcConnected() == 0; }, 2000));
    EXPECT_EQ(frame->connection().PcLinkText(), str::PcNotConnected);

    std::string error;
    ASSERT_TRUE(sim->Start(&error)) << error;
    ASSERT_TRUE(tickUntil([&] { return frame->connection().PcConnected() == 1; }, 3 * Times().portReopenInterval + 3000));
    EXPECT_EQ(frame->connection().PcLinkText(), str::PcConnected);
}

// The frame only holds the link's interface: an in-process link made in place of the port
// carries the codec's reports to the frame and takes what it sends, and a new set-up makes a
// new link the same way.
TEST_F(FrameLinkTest, AnInProcessLinkTakesThePortsPlace)
{
    UseFakeLink();
    CreateFrame();
    ASSERT_NE(frame->link(), nullptr);
    EXPECT_EQ(frame->serialLink(), nullptr);
    EXPECT_TRUE(ui.messages.empty());
    fakeCodec.Receive(MakeLinkStateTelegram(1));
    ASSERT_TRUE(posts.RunUntil(*frame, [&] { return frame->connection().PcConnected() == 1; }, 2000));
    frame->SendControl(4, 1, 2, 3);
    const auto sent = Flush();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(Data(sent.back()), (std::vector<int>{4, 1, 2, 3}));
    frame->ConnectionSetUp();
    EXPECT_EQ(fakeCodec.links, 2);
    EXPECT_EQ(frame->connection().PcConnected(), 0);
}
