// The frame's side of device identity and state (status 28, 29): the panel rows that follow the
// device type, the alert, the slot check, the channel LEDs and the configuration box.
#include <string>

#include "frame/main_frame.h"
#include "control/configuration_switch.h"
#include "control/poll_cycle.h"
#include "control/status_decoder.h"
#include "res/ids.h"

namespace velin {
namespace {

bool HasS0(int deviceFlags) { return (deviceFlags & 0x28) != 0; }

void DrawLed(CMainFrame& frame, int i)
{
    // Channels 5 and 6 do not exist on the type with bit 0x10.
    const bool grey = i >= 4 && (frame.status.deviceFlags & 0x10);
    frame.surface().SetLed(ids::LedFirst + i, frame.call.channelState[i], grey);
}

} // namespace

void ShowDeviceIdentity(CMainFrame& frame, bool deviceTypeChanged)
{
    if (!deviceTypeChanged)
        return;
    LayoutPanel(frame);
    RepaintLeds(frame);
    const bool charges = HasS0(frame.status.deviceFlags);
    frame.surface().SetVisible(ids::Charges, charges);
    frame.surface().SetVisible(ids::ChargesLabel, charges);
}

void ActOnDeviceState(CMainFrame& frame)
{
    if (frame.status.alarm)
        StartAlert(frame);
    else
        StopAlert(frame);
    frame.Notify([loop = frame.status.loopMode](FrameObserver& o) { o.OnLoopMode(loop); });
    UpdateModes(frame);
    if (frame.connection.configurationCheck) {
        // The first device state after the link came up: check the codec's slots.
        frame.ui().Beep();
        frame.connection.configurationCheck = 0;
        const bool adopt = frame.configState.useCfgsOnVelin != 0;
        frame.Notify([adopt](FrameObserver& o) { o.OnConfigurationCheck(adopt); });
    }
    if (frame.configState.slotsAligned) {
        frame.configState.currentConfiguration = frame.status.reportedConfiguration;
        ShowConfigurationByName(frame, frame.configState.currentConfiguration);
    }
}

void LayoutPanel(CMainFrame& frame)
{
    ShowPanelRows(frame.surface(), frame.status);
}

void RefreshLeds(CMainFrame& frame)
{
    for (int i = 0; i < 6; ++i) {
        if (frame.call.channelState[i] != frame.call.shownChannelState[i]) {
            DrawLed(frame, i);
            frame.call.shownChannelState[i] = frame.call.channelState[i];
        }
    }
    UpdateModes(frame);
}

void RepaintLeds(CMainFrame& frame)
{
    for (int i = 0; i < 6; ++i)
        DrawLed(frame, i);
}

void ShowConfigurationByName(CMainFrame& frame, int index)
{
    SelectConfigurationByName(frame.surface(), frame.configState.configTables, index);
}

} // namespace velin
