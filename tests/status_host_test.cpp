// The status decoding, the telegram dispatch and the poll cycle on a host of their own: the
// records, a recording panel and dialog service, a fake link, and no frame at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/timing.h"
#include "control/codec_connection.h"
#include "control/configuration_switch.h"
#include "control/poll_cycle.h"
#include "control/shutdown_timer.h"
#include "control/status_host.h"
#include "control/telegram_dispatch.h"
#include "res/ids.h"
#include "support/fake_link.h"
#include "support/recording_observer.h"
#include "support/recording_surface.h"

using namespace velin;
using namespace velin::testing;

namespace {

// The calls as the decoding sees them, set freely.
struct FakeCalls : CallView {
    int ChannelState(int channel) const override { return states[static_cast<std::size_t>(channel)]; }
    const std::array<int, 6>& ChannelCharges() const override { return charges; }
    bool CallActive() const override { return false; }
    void ConfirmConnectRequest() override { ++confirmations; }
    bool TakeLedChange(int channel) override
    {
        const auto c = static_cast<std::size_t>(channel);
        const bool changed = states[c] != shown[c];
        shown[c] = states[c];
        return changed;
    }
    std::array<int, 6> states{}, shown{}, charges{};
    int confirmations = 0;
};

class BareHost : public StatusHost, public TelegramSender, public LimitedWait, public CodecCommands,
                 public ObserverBroadcast, public ShutdownCountdown {
public:
    BareHost() : link_(codec, [](int) {}) {}

    CodecStatus& codecStatus() override { return status; }
    CallView& callView() override { return call; }
    CodecConnection& connection() override { return conn; }
    PollCycle& poll() override { return pollCycle; }
    ShutdownTimer& shutdown() override { return shutdownTimer; }
    ConfigurationSwitch& configurations() override { return configs; }
    AppContext& app() override { return context; }
    ControlSurface& surface() override { return panel; }
    UiService& ui() override { return dialogs; }
    FrameWindow& window() override { return frameWindow; }
    const Clock& clock() const override { return time; }
    TelegramSender& telegrams() override { return *this; }
    LimitedWait& limitedWait() override { return *this; }
    CodecLink* link() const override { return &link_; }
    void SignalOutputsReset() override { ++signalResets; }
    void NotifyObservers(const std::function<void(FrameObserver&)>& f) override { f(observer); }
    bool AnyObserverHoldsClient() const override { return false; }
    bool AnyObserverHoldsBackPolling() const override { return false; }

    void SendControl(std::uint8_t code, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint32_t) override
    {
        sent.push_back({code, a, b, c});
    }
    void SendControlRaw(std::span<const std::uint8_t> data, std::uint32_t) override
    {
        sent.emplace_back(data.begin(), data.end());
    }
    void SendExtension(std::uint8_t a, std::uint8_t b, std::uint8_t c) override { sent.push_back({0xA5, a, b, c}); }
    void ShowWait(const std::string&, int) override {}
    void CloseWait() override { ++waitCloses; }
    // The configuration switch's other parts; the host's tests do not switch.
    void SendCommand(const std::string&, std::uint32_t) override {}
    void Broadcast(const std::function<void(FrameObserver&)>& f) override { f(observer); }
    void RestartShutdownCountdown() override {}
    void StopShutdownCountdown() override {}
    ShutdownSetting CurrentShutdownSetting() const override { return {}; }
    void ChangeShutdownSetting(const ShutdownSetting&) override {}

    CodecStatus status;
    FakeCalls call;
    AppContext context;
    RecordingSurface panel;
    ScriptedUi dialogs;
    FakeWindow frameWindow;
    FakeClock time;
    FakeCodec codec;
    HookObserver observer;
    std::vector<std::vector<std::uint8_t>> sent;
    std::vector<bool> pcCalls;
    int signalResets = 0, waitCloses = 0;
    // The host's parts are the real ones; the connection tells of each change of the PC link.
    CodecConnection conn{dialogs, frameWindow, panel, [](int) {}, {}, [this](bool up) { pcCalls.push_back(up); }};
    PollCycle pollCycle{*this};
    ShutdownTimer shutdownTimer{dialogs, frameWindow};
    ConfigurationSwitch configs{{context, panel, dialogs, *this, *this, *this, *this, *this, conn, status, {}}};

private:
    mutable FakeLink link_; // link() is const, as the frame has it
};

TelegrammTyp Status(std::uint8_t code, int length)
{
    TelegrammTyp t;
    t.bytes[0] = 3;
    t.bytes[2] = 7;
    t.bytes[4] = static_cast<std::uint8_t>(length);
    t.bytes[5] = tt::Control;
    t.bytes[6] = code;
    return t;
}

} // namespace

TEST(StatusHostTest, ReportsFromTheLinkReachThePanelAndTheObservers)
{
    BareHost host;
    double audio = -1;
    host.observer.onSenderAudioRate = [&](double kbits) { audio = kbits; };
    host.call.states[0] = 2;
    TelegrammTyp rates = Status(21, 33);
    rates.bytes[10] = 0x00, rates.bytes[11] = 0xF4, rates.bytes[12] = 0x01; // send audio 128 kBit/s
    host.codec.Receive(rates);
    host.codec.Receive(MakeLinkStateTelegram(1));
    host.pollCycle.SetStatusRequestPending(true);

    OnTelegram(host);

    EXPECT_EQ(host.panel.Get(ids::SendAudio).text, "128.0 kBit/s");
    EXPECT_DOUBLE_EQ(audio, 128.0);
    EXPECT_FALSE(host.pollCycle.StatusRequestPending());
    EXPECT_EQ(host.pcCalls, std::vector<bool>{true});
}

TEST(StatusHostTest, DeviceStateAfterLinkUpChecksTheConfigurationOnce)
{
    BareHost host;
    std::vector<bool> checks;
    host.observer.onConfigurationCheck = [&](bool adopt) { checks.push_back(adopt); };
    host.conn.MarkConfigurationCheck();
    host.configs.SetAdoptsCodecSlotNames(true);

    DispatchByType(host, Status(29, 30));
    DispatchByType(host, Status(29, 30));

    EXPECT_EQ(checks, std::vector<bool>{true});
    EXPECT_EQ(host.dialogs.beeps, 1);
    EXPECT_FALSE(host.conn.ConfigurationCheckDue());
}

TEST(StatusHostTest, PollCycleSendsThroughTheHostAndStopsReArmingWhenClosing)
{
    BareHost host;
    host.pollCycle.SetLastStatusRequest(host.time.now); // no 20 s request in the way
    host.pollCycle.Restart();

    host.pollCycle.OnTimer(); // the reset step
    EXPECT_EQ(host.sent, (std::vector<std::vector<std::uint8_t>>{{26, 16, 0, 0}}));
    EXPECT_EQ(host.signalResets, 1);
    EXPECT_EQ(host.dialogs.timers[ids::TimerPoll], Times().pollFast);

    // A status request redraws the LEDs whose channel changed, and not again while it is pending.
    auto ledDraws = [&] { return host.panel.Get(ids::LedFirst).repaints; };
    host.call.states[0] = 2;
    host.time.now += Times().statusRequestInterval + 1;
    host.sent.clear();
    host.pollCycle.OnTimer(); // the status request, then the cycle's first step
    ASSERT_FALSE(host.sent.empty());
    EXPECT_EQ(host.sent.front(), (std::vector<std::uint8_t>{4, 0, 0, 0}));
    EXPECT_TRUE(host.pollCycle.StatusRequestPending());
    EXPECT_EQ(ledDraws(), 1);
    EXPECT_EQ(host.call.shown[0], 2);
    host.call.states[0] = 1;
    host.time.now += Times().statusRequestInterval + 1;
    host.pollCycle.OnTimer();
    EXPECT_EQ(ledDraws(), 1);

    host.conn.MarkClosing();
    host.dialogs.timers.clear();
    host.sent.clear();
    host.pollCycle.OnTimer();
    EXPECT_TRUE(host.sent.empty());
    EXPECT_FALSE(host.dialogs.TimerRunning(ids::TimerPoll));
}
