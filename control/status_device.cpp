// The frame's side of device identity and state (status 28, 29): the panel rows that follow the
// device type, the alert, the slot check, the channel LEDs and the configuration box.
#include <string>

#include "control/configuration_switch.h"
#include "control/status_decoder.h"
#include "control/codec_connection.h"
#include "control/shutdown_timer.h"
#include "control/status_host.h"
#include "res/ids.h"

namespace velin {
namespace {

// Either bit 0x08 or bit 0x20 is enough. Flags built from a type byte without bit 0x10 are cut to
// four bits, so there 0x08 alone decides.
bool HasS0(int deviceFlags) { return (deviceFlags & 0x28) != 0; }

void DrawLed(StatusHost& host, int i)
{
    // Channels 5 and 6 do not exist on the type with bit 0x10.
    const bool grey = i >= 4 && (host.codecStatus().deviceFlags & 0x10);
    host.surface().SetLed(ids::LedFirst + i, host.callView().ChannelState(i), grey);
}

} // namespace

void ShowDeviceIdentity(StatusHost& host, bool deviceTypeChanged)
{
    if (!deviceTypeChanged)
        return;
    LayoutPanel(host);
    RepaintLeds(host);
    const bool charges = HasS0(host.codecStatus().deviceFlags);
    host.surface().SetVisible(ids::Charges, charges);
    host.surface().SetVisible(ids::ChargesLabel, charges);
}

void ActOnDeviceState(StatusHost& host)
{
    if (host.codecStatus().alarm)
        host.shutdown().StartAlert();
    else
        host.shutdown().StopAlert();
    host.NotifyObservers([loop = host.codecStatus().loopMode](FrameObserver& o) { o.OnLoopMode(loop); });
    UpdateModes(host);
    if (host.connection().ConfigurationCheckDue()) {
        // The first device state after the link came up: check the codec's slots.
        host.ui().Beep();
        host.connection().ConfigurationChecked();
        const bool adopt = host.configurations().AdoptsCodecSlotNames();
        host.NotifyObservers([adopt](FrameObserver& o) { o.OnConfigurationCheck(adopt); });
    }
    if (host.configurations().SlotsAligned()) {
        host.configurations().TakeRunningConfiguration(host.codecStatus().reportedConfiguration);
        ShowConfigurationByName(host, host.configurations().Current());
    }
}

void LayoutPanel(StatusHost& host)
{
    ShowPanelRows(host.surface(), host.codecStatus());
}

void RefreshLeds(StatusHost& host)
{
    for (int i = 0; i < 6; ++i) {
        if (host.callView().TakeLedChange(i))
            DrawLed(host, i);
    }
    UpdateModes(host);
}

void RepaintLeds(StatusHost& host)
{
    for (int i = 0; i < 6; ++i)
        DrawLed(host, i);
}

void ShowConfigurationByName(StatusHost& host, int index)
{
    SelectConfigurationByName(host.surface(), host.configurations().Tables(), index);
}

} // namespace velin
