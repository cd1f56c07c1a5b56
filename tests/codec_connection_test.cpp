// The connection part on its own: the PC link's changes, a port that does not open, and a close
// that waits for the download's end.
#include <gtest/gtest.h>

#include <vector>

#include "control/codec_connection.h"
#include "res/strings.h"
#include "support/recording_surface.h"

using namespace velin;
using namespace velin::testing;

namespace {

// The members are built in the order they stand, so the panel, the window and `told` exist before
// the connection that takes them, and outlive it. Its callback writes to `told`.
struct ConnectionTest : ::testing::Test {
    RecordingSurface panel;
    ScriptedUi ui;
    FakeWindow window;
    std::vector<bool> told;
    CodecConnection connection{ui, window, panel, [](int) {}, {}, [this](bool up) { told.push_back(up); }};
};

TEST_F(ConnectionTest, EachChangeOfThePcLinkIsToldOnceAndMarksTheConfigurationCheck)
{
    // Showing the missing link already counts as a change from the unknown start: it is told as
    // false and refreshes the bar once. With the up and the down that follow, this makes three
    // entries in `told` and three refreshes, and the repeated calls add none.
    connection.ShowDisconnected();
    EXPECT_EQ(connection.PcLinkText(), str::PcNotConnected);
    EXPECT_FALSE(connection.ConfigurationCheckDue());

    connection.SetPcConnected(true);
    connection.SetPcConnected(true);
    EXPECT_EQ(connection.PcLinkText(), str::PcConnected);
    EXPECT_TRUE(connection.ConfigurationCheckDue());
    connection.ConfigurationChecked();

    connection.SetPcConnected(false);
    connection.SetPcConnected(false);
    EXPECT_EQ(told, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(window.barRefreshes, 3);
    EXPECT_FALSE(connection.ConfigurationCheckDue());
}

TEST_F(ConnectionTest, APortThatDoesNotOpenLeavesNoLinkAndSaysWhy)
{
    const std::string message = connection.OpenSerialPort("/nonexistent/ttyVELIN", 'N');
    EXPECT_NE(message.find("/nonexistent/ttyVELIN"), std::string::npos) << message;
    EXPECT_EQ(connection.link(), nullptr);
    EXPECT_EQ(connection.serialLink(), nullptr);
}

TEST_F(ConnectionTest, ACloseDuringTheDownloadFollowsItsEndOnce)
{
    connection.LendLine();
    // With no close asked for during the loan, taking the line back answers false. A request turns
    // that answer to true once and is used up by it.
    EXPECT_FALSE(connection.TakeBackLine());
    EXPECT_FALSE(connection.DownloadActive());

    connection.LendLine();
    connection.CloseAfterDownload();
    EXPECT_TRUE(connection.DownloadActive());
    EXPECT_TRUE(connection.TakeBackLine());
    EXPECT_FALSE(connection.TakeBackLine());
}

} // namespace
