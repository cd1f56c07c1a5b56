// The routing table: every command, notification and timer of the main frame.
#include "control/main_frame.h"

#include "control/configuration_switch.h"
#include "control/options_signals.h"
#include "control/status_decoder.h"
#include "control/system_panel.h"
#include "control/config_slots.h"
#include "control/poll_cycle.h"
#include "control/telegram_dispatch.h"
#include "res/ids.h"

namespace velin {

// Each route gets an empty enabled function, which the table reads as always enabled. The handlers
// capture this, so they are only valid while the frame lives; the frame cannot be copied, which
// keeps that pointer right.
void CMainFrame::RegisterRoutes()
{
    using K = RouteKind;
    AddRoute(K::Command, ids::NotifyTelegrams, {[this] { OnTelegram(*this); }, {}});
    AddRoute(K::Command, ids::ExpandCheck, {[this] { Expand(); }, {}});

    AddRoute(K::Timer, ids::TimerPoll, {[this] { OnPollTimer(*this); }, {}});
    AddRoute(K::Timer, ids::TimerShutdown, {[this] { OnShutdownTimer(*this); }, {}});
    AddRoute(K::Timer, ids::TimerCountdown, {[this] { OnCountdownTimer(*this); }, {}});
    AddRoute(K::Timer, ids::TimerCaptionAlert, {[this] { OnAlertTimer(*this); }, {}});
}

// The subsystems and the hooks through which the status decoding reaches them.
void CMainFrame::WireSubsystems()
{
    // Built before configSlots, whose constructor takes a reference to this object; swapping the
    // two would dereference an empty pointer.
    configurations = std::make_unique<ConfigurationSwitch>(*this);
    configurations->RegisterRoutes();
    configurations->tellPeer = [this](int index) {
        // Tested at each call, not once here, because sendToPeer may be filled or emptied later;
        // calling an empty std::function throws.
        if (sendToPeer)
            sendToPeer(ConfigurationNumberMessage(index));
    };
    configSlots = std::make_unique<ConfigurationSlots>(*this, *configurations);
    options = std::make_unique<OptionsSignals>(*this);
    options->RegisterRoutes();
    systemPanel = std::make_unique<CSystemPanel>(ui_);
    WireSystemPanel(*this, *systemPanel);

    // These hooks look up options and configSlots through the frame when they are called, so both
    // must exist before any report is decoded.
    refreshLeds = [this] { RefreshLeds(*this); };
    onParameterReport = [this](int k, std::uint8_t v) { options->OnParameter(k, v); };
    onSenderCoding = [this](bool audioOff) { options->OnSenderCoding(audioOff); };
    onSenderAudioRate = [this](double kbits) { options->OnSenderAudioRate(kbits); };
    alignConfigurationSlots = [this](bool forceAsk, bool adopt) { configSlots->AlignConfigurationSlots(forceAsk, adopt); };
    onSlotNames = [this](int first, const std::array<std::string, 5>& names) { configSlots->SetNames(first, names); };
}

} // namespace velin
