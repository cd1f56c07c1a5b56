// End to end: the main frame's logic on the test doubles, its real link on the simulator's
// pseudo-terminal, and the simulator playing the codec with its device model. Timer 1 is
// driven by hand, with the link's notifications run between the ticks as the window would.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "control/configuration_switch.h"
#include "res/ids.h"
#include "res/strings.h"
#include "sim/device_model.h"
#include "support/frame_fixture.h"

using namespace velin;
using velin::sim::DeviceState;

namespace {

class FrameSimTest : public velin::testing::FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        StartSim();
        model = &sim->InstallDeviceModel();
    }

    // Runs the link's notifications until pred holds; pred is also looked at between them, as
    // the model changes without telling the frame.
    bool Until(const std::function<bool()>& pred, int ms = 3000)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!posts.RunUntil(*frame, pred, 10))
            if (std::chrono::steady_clock::now() >= until)
                return false;
        return true;
    }

    // Creates the frame and polls until the first cycle after the link came up is done and its
    // last answer (the device state) is in.
    void Connect()
    {
        CreateFrame();
        ASSERT_TRUE(TickUntil([&] { return frame->connection().PcConnected() == 1 && frame->poll().Period() == Times().pollSlow; }));
        ASSERT_TRUE(Until([&] { return frame->connection().ConfigurationCheckDue() == 0; })) << "no device state after the cycle";
    }

    std::array<std::uint8_t, 102> FrameImage() const
    {
        std::array<std::uint8_t, 102> a{};
        for (int k = 1; k <= 101; ++k)
            a[static_cast<std::size_t>(k)] = frame->status().codecImage.Get(k);
        return a;
    }
    // An unmarked configuration file: byte k is parameter k.
    void WriteConfig(const std::string& name, const sim::ModelImage& image)
    {
        std::ofstream out(app.programDirectory + "/" + name, std::ios::binary);
        out.put(0);
        out.write(reinterpret_cast<const char*>(image.data() + 1), kParameters);
    }
    int ComboItem(const std::string& text) const
    {
        for (int i = 0; i < surface.ItemCount(ids::ConfigurationCombo); ++i)
            if (surface.ItemText(ids::ConfigurationCombo, i) == text)
                return i;
        return -1;
    }
    void Choose(const std::string& configuration)
    {
        const int item = ComboItem(configuration);
        ASSERT_GE(item, 0) << configuration;
        surface.SetCurrentIndex(ids::ConfigurationCombo, item);
        frame->OnCommand(ids::ConfigurationCombo);
    }
    // Control telegrams the codec received with this code since the last ClearReceived.
    std::vector<TelegrammTyp> ReceivedWithCode(std::uint8_t code) const
    {
        std::vector<TelegrammTyp> out;
        for (const auto& r : sim->Received())
            if (r.telegram.type() == tt::Control && r.telegram.bytes[6] == code)
                out.push_back(r.telegram);
        return out;
    }
    bool ModelUntil(const std::function<bool(const DeviceState&)>& pred)
    {
        return Until([&] { return pred(model->state()); });
    }

    static constexpr int kParameters = 101;
    sim::DeviceModel* model = nullptr;
};

} // namespace

TEST_F(FrameSimTest, AfterLinkUpTheCycleFillsThePanelAndSlowsDown)
{
    Connect();
    EXPECT_EQ(frame->connection().PcLinkText(), str::PcConnected);
    EXPECT_EQ(frame->connection().IsCodecReady(), 1);
    EXPECT_TRUE(surface.panelEnabled);
    EXPECT_EQ(frame->poll().Period(), Times().pollSlow);
    Tick();
    EXPECT_EQ(ui.timers[ids::TimerPoll], Times().pollSlow);

    EXPECT_EQ(frame->status().deviceFlags, 0x0C);
    EXPECT_EQ(surface.Text(ids::SendDataRate), "128.0 kBit/s");
    EXPECT_EQ(surface.Text(ids::ReceiveDataRate), "128.0 kBit/s");
    EXPECT_EQ(surface.Text(ids::SendCmd), "G728 (16 kBit/s)");
    EXPECT_EQ(surface.Text(ids::SendSampleRate), "???"); // no call: no coding shown
    EXPECT_EQ(surface.Text(ids::SendSync), "Nein");
    EXPECT_EQ(surface.Text(ids::Charges), "0.00 EUR"); // forced by the first report after link-up
    EXPECT_TRUE(surface.Get(ids::Charges).visible);    // the type has S0 channels
    EXPECT_EQ(frame->status().codecSoftware, "MPG 4.21");
    EXPECT_EQ(frame->status().unitAddress, 129);
    EXPECT_EQ(frame->status().numbers[0], "4711001");
    EXPECT_EQ(FrameImage(), model->state().parameters);
    EXPECT_TRUE(surface.IsEnabled(ids::RemoteGroup)); // parameter 69 = 0
    EXPECT_TRUE(surface.IsChecked(ids::OptionCmd));   // parameter 23 = 1

    // The codec's slots carry the configuration list's names: aligned, no question, and the
    // box shows the slot the codec runs.
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(frame->configurations().SlotsAligned(), 1);
    EXPECT_EQ(frame->configurations().Current(), 0);
    EXPECT_EQ(surface.CurrentIndex(ids::ConfigurationCombo), ComboItem("VELIN"));
}

TEST_F(FrameSimTest, ChoosingAConfigurationFileChangesTheCodecAndThePanelFollows)
{
    // A codec whose slots do not match the list; the operator declines to store them, so
    // configurations load from their files.
    model->Change([](DeviceState& s) { s.configSlots[0].name = "Studio"; });
    ui.answerYes = false;
    Connect();
    ASSERT_EQ(ui.questions.size(), 1u);
    ASSERT_EQ(frame->configurations().SlotsAligned(), 0);
    const sim::ModelImage start = model->state().parameters;

    // Five differences: one block telegram with the whole image.
    sim::ModelImage pki = start;
    for (int k : {5, 30, 63, 66, 90})
        pki[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(pki[static_cast<std::size_t>(k)] + 1);
    pki[63] = 3; // MPEG source Handset
    WriteConfig("pki_7tel.cfg", pki);
    sim->ClearReceived();
    Choose("PKI-Telefon");
    ASSERT_TRUE(ModelUntil([&](const DeviceState& s) { return s.parameters == pki; })) << sim->Command("state");
    const auto blocks = ReceivedWithCode(3);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].length(), 6 + 103);
    EXPECT_TRUE(ReceivedWithCode(1).empty());
    EXPECT_EQ(frame->configurations().Current(), 1);

    // The frame's copy follows with the next complete parameter report, and the controls with it.
    EXPECT_FALSE(surface.panelEnabled); // while the codec reloads
    ASSERT_TRUE(TickUntil([&] { return FrameImage() == pki; }));
    EXPECT_TRUE(surface.panelEnabled);
    EXPECT_TRUE(surface.IsChecked(ids::MpegSourceHandset));
    EXPECT_FALSE(surface.IsChecked(ids::MpegSourceAnalog));

    // Two differences: two single parameters.
    sim::ModelImage music = pki;
    music[27] = 0;  // option LSD off
    music[100] = 77;
    WriteConfig("musictax.cfg", music);
    sim->ClearReceived();
    Choose("MusicTaxi");
    ASSERT_TRUE(ModelUntil([&](const DeviceState& s) { return s.parameters == music; })) << sim->Command("state");
    const auto singles = ReceivedWithCode(1);
    ASSERT_EQ(singles.size(), 2u);
    EXPECT_EQ(Data(singles[0]), (std::vector<int>{1, 27, 0, 0}));
    EXPECT_EQ(Data(singles[1]), (std::vector<int>{1, 100, 77, 0}));
    EXPECT_TRUE(ReceivedWithCode(3).empty());
    ASSERT_TRUE(TickUntil([&] { return FrameImage() == music; }));
    EXPECT_FALSE(surface.IsChecked(ids::OptionLsd));
}

TEST_F(FrameSimTest, ChoosingAConfigurationOfAlignedSlotsLoadsTheCodecsSlot)
{
    Connect();
    ASSERT_EQ(frame->configurations().SlotsAligned(), 1);
    const sim::ModelImage slot3 = model->state().configSlots[3].image;
    // "load /3" goes out with a pause of 2 s after it, so the next requests wait that long.
    Choose("CDQ1000-7kHz");
    ASSERT_TRUE(ModelUntil([](const DeviceState& s) { return s.runningSlot == 3; }));
    EXPECT_EQ(model->state().parameters, slot3);
    // The next cycle brings the slot's image and the running slot back to the frame.
    ASSERT_TRUE(TickUntil([&] { return FrameImage() == slot3; }));
    EXPECT_EQ(frame->configurations().Current(), 3);
    EXPECT_EQ(surface.CurrentIndex(ids::ConfigurationCombo), ComboItem("CDQ1000-7kHz"));
}

TEST_F(FrameSimTest, SignalClicksSetTheCodecsOutputs)
{
    Connect();
    ASSERT_EQ(model->state().signalMask, 0); // the reset step after link-up
    surface.SetChecked(ids::SignalFirst + 2, true); // signal 3
    frame->OnCommand(ids::SignalFirst + 2);
    surface.SetChecked(ids::SignalFirst, true); // signal 1
    frame->OnCommand(ids::SignalFirst);
    ASSERT_TRUE(ModelUntil([](const DeviceState& s) { return s.signalMask == 5; }));
    surface.SetChecked(ids::SignalFirst + 2, false);
    frame->OnCommand(ids::SignalFirst + 2);
    ASSERT_TRUE(ModelUntil([](const DeviceState& s) { return s.signalMask == 1; }));
    EXPECT_NE(sim->Command("state").find("signals 0x01"), std::string::npos);
}
