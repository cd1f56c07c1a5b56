// The status panel when the codec falls silent: once the link is reported lost, the rates,
// coding, modes, sync and charges show what they showed before the first report, and the
// codec's next reports bring them back when it answers again.

#include <gtest/gtest.h>

#include <map>

#include "res/ids.h"
#include "res/strings.h"
#include "support/frame_fixture.h"
#include "support/call_states.h"

using namespace velin;
using namespace velin::testing;

namespace {

// Takes the panel's texts as snapshots and compares them across a loss of the link, which the
// tests cause by telling the simulated codec to fall silent. The first snapshot is taken right
// after creation, before a tick can bring in a report; the later ones wait for a settled
// connection. One test loses an idle link, the other a link with a call running.
class LinkLossPanelTest : public velin::testing::FrameFixture {
protected:
    std::map<int, std::string> PanelTexts() const
    {
        static constexpr int kFields[] = {
            ids::SendDataRate, ids::SendSampleRate,    ids::SendMode,    ids::SendSync,    ids::SendLsd,
            ids::SendCmd,      ids::SendAudio,         ids::ReceiveDataRate, ids::ReceiveSampleRate,
            ids::ReceiveMode,  ids::ReceiveSync,       ids::ReceiveLsd,  ids::ReceiveCmd,  ids::ReceiveAudio,
            ids::Charges,
        };
        std::map<int, std::string> texts;
        for (int id : kFields)
            texts[id] = surface.Text(id);
        return texts;
    }
    // Being connected is not enough: the poll must have reached its slow period and no
    // configuration check may be due. Otherwise a snapshot could catch the panel halfway through
    // the start.
    bool Connected() const
    {
        return frame->connection().PcConnected() == 1 && frame->poll().Period() == Times().pollSlow &&
               frame->connection().ConfigurationCheckDue() == 0;
    }
};

TEST_F(LinkLossPanelTest, LostLinkShowsTheInitialTextsAndTheReturnedLinkTheReportedOnes)
{
    StartSim();
    sim->InstallDeviceModel();
    CreateFrame();
    const auto initial = PanelTexts();

    ASSERT_TRUE(TickUntil([&] { return Connected(); }));
    ASSERT_TRUE(TickUntil([&] { return surface.Text(ids::SendDataRate) == "128.0 kBit/s"; }));
    const auto reported = PanelTexts();
    EXPECT_EQ(reported.at(ids::SendCmd), "G728 (16 kBit/s)");
    EXPECT_EQ(reported.at(ids::Charges), "0.00 EUR");

    sim->Command("silent on");
    ASSERT_TRUE(TickUntil([&] { return frame->connection().PcConnected() == 0; }));
    EXPECT_EQ(frame->connection().PcLinkText(), str::PcNotConnected);
    // No tick lies between the loss and this comparison, so the texts must be reset together with
    // the connection state.
    EXPECT_EQ(PanelTexts(), initial);

    sim->Command("silent off");
    // The whole map is part of the condition because the reports come back one after another over
    // several ticks.
    ASSERT_TRUE(TickUntil([&] { return Connected() && PanelTexts() == reported; }));
}

TEST_F(LinkLossPanelTest, LinkLostDuringACallForgetsTheCodingUntilTheCodecReportsIt)
{
    StartSim();
    sim->InstallDeviceModel();
    CreateFrame();
    const auto initial = PanelTexts();
    ASSERT_TRUE(TickUntil([&] { return Connected(); }));
    TakePartner(frame->calls(), "Halle", {"0345"});
    frame->OnCommand(ids::CmdConnect);
    ASSERT_TRUE(TickUntil([&] {
        return frame->calls().ChannelState(0) == 2 && surface.Text(ids::SendMode) == "Joint Stereo" &&
               surface.Text(ids::SendSync) == "Ja";
    }));
    // Kept for the end of the test, where it must come back unchanged although the wait there does
    // not ask for it.
    const std::string sampleRate = surface.Text(ids::SendSampleRate);

    // The call goes on at the codec; the panel no longer knows how it runs, nor what it costs.
    sim->Command("silent on");
    ASSERT_TRUE(TickUntil([&] { return frame->connection().PcConnected() == 0; }));
    EXPECT_EQ(PanelTexts(), initial);
    // Further polls run while the codec is silent; a redraw from remembered values would show
    // here.
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_EQ(PanelTexts(), initial) << "the poll redrew what it no longer knows";

    sim->Command("silent off");
    ASSERT_TRUE(TickUntil([&] {
        return Connected() && surface.Text(ids::SendMode) == "Joint Stereo" && surface.Text(ids::SendSync) == "Ja" &&
               surface.Text(ids::SendDataRate) == "128.0 kBit/s";
    }));
    EXPECT_EQ(surface.Text(ids::SendSampleRate), sampleRate);
    // Only presence is checked, since the call went on and its charges need not equal an earlier
    // amount.
    EXPECT_FALSE(surface.Text(ids::Charges).empty());
}

} // namespace
