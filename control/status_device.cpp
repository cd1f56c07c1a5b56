// Device identity and state (status 28, 29), the panel layout that follows the device type,
// the channel LEDs and the configuration box.
#include <initializer_list>
#include <string>

#include "app/latin1.h"
#include "frame/main_frame.h"
#include "control/poll_cycle.h"
#include "control/status_decoder.h"
#include "res/ids.h"

namespace velin {
namespace {

void SetVisible(ControlSurface& s, std::initializer_list<int> ids, bool on)
{
    for (int id : ids)
        s.SetVisible(id, on);
}

bool HasS0(int deviceFlags) { return (deviceFlags & 0x28) != 0; }

void DrawLed(CMainFrame& frame, int i)
{
    // Channels 5 and 6 do not exist on the type with bit 0x10.
    const bool grey = i >= 4 && (frame.status.deviceFlags & 0x10);
    frame.surface().SetLed(ids::LedFirst + i, frame.call.channelState[i], grey);
}

} // namespace

int DeviceFlagsFromTypeByte(std::uint8_t r)
{
    return (r & 0x10) ? (r ^ 0x64) : ((r ^ 0x04) & 0x0F);
}

void DecodeDeviceIdentity(CMainFrame& frame, StatusBytes b)
{
    frame.status.deviceFlags = DeviceFlagsFromTypeByte(b[12]);
    if (frame.status.deviceFlags != frame.status.previousDeviceFlags) {
        frame.status.codecSoftware.clear();
        frame.status.previousDeviceFlags = frame.status.deviceFlags;
        frame.status.codingSetting = 0;
        LayoutPanel(frame);
        RepaintLeds(frame);
        const bool charges = HasS0(frame.status.deviceFlags);
        frame.surface().SetVisible(ids::Charges, charges);
        frame.surface().SetVisible(ids::ChargesLabel, charges);
    }
    frame.status.versionIfeMajor = b[8];
    frame.status.versionIfeMinor = b[9];
    if (HasS0(frame.status.deviceFlags)) {
        frame.status.versionS0Major = b[13];
        frame.status.versionS0Minor = b[14];
    } else {
        frame.status.versionS0Major = frame.status.versionS0Minor = 0;
    }
}

void DecodeDeviceState(CMainFrame& frame, StatusBytes b)
{
    frame.status.stateFlags = b[9];
    frame.status.sendSync = (b[9] & 0x02) ? 0 : 1;
    if (b[8] == 0 && !(b[9] & 0x02))
        StopAlert(frame);
    else
        StartAlert(frame);
    frame.status.loopMode = b[12];
    frame.Notify([loop = b[12]](FrameObserver& o) { o.OnLoopMode(loop); });
    frame.status.prefixText = b[18] == 0xFF ? std::string() : FieldText(b, 18, 7);
    frame.status.outgoingSetUp = b[27];
    UpdateModes(frame);
    if (frame.connection.configurationCheck) {
        // The first device state after the link came up: check the codec's slots.
        frame.ui().Beep();
        frame.connection.configurationCheck = 0;
        const bool adopt = frame.configState.useCfgsOnVelin != 0;
        frame.Notify([adopt](FrameObserver& o) { o.OnConfigurationCheck(adopt); });
    }
    if (frame.configState.slotsAligned) {
        frame.configState.currentConfiguration = b[29] <= 10 ? b[29] : -1;
        ShowConfigurationByName(frame, frame.configState.currentConfiguration);
    }
}

void LayoutPanel(CMainFrame& frame)
{
    ControlSurface& s = frame.surface();
    const int f = frame.status.deviceFlags;
    const bool send = f != 0 && !(f & 0x02) && !(f & 0x10);
    SetVisible(s,
               {ids::SendRateLabel, ids::SendDataRate, ids::SendSampleRateLabel, ids::SendSampleRate,
                ids::SendModeLabel, ids::SendMode, ids::SendAudioLabel, ids::SendAudio},
               send);
    const bool receive = !(frame.status.codingSetting >= 11 && frame.status.codingSetting <= 16);
    SetVisible(s,
               {ids::ReceiveRateLabel, ids::ReceiveDataRate, ids::ReceiveSampleRateLabel, ids::ReceiveSampleRate,
                ids::ReceiveModeLabel, ids::ReceiveMode, ids::ReceiveSyncLabel, ids::ReceiveSync,
                ids::ReceiveAudioLabel, ids::ReceiveAudio},
               receive);
    SetVisible(s, {ids::SendCmd, ids::SendCmdLabel, ids::ReceiveCmdLabel, ids::ReceiveCmd}, (f & 0x04) != 0);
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
    ControlSurface& s = frame.surface();
    int selected = -1;
    if (index >= 0 && index < static_cast<int>(frame.configState.configTables.names.size())) {
        // An empty name would match any item: it selects none.
        const std::string name = LowerLatin1(frame.configState.configTables.names[index]);
        for (int k = 0; !name.empty() && k < s.ItemCount(ids::ConfigurationCombo); ++k) {
            if (LowerLatin1(s.ItemText(ids::ConfigurationCombo, k)).starts_with(name)) {
                selected = k;
                break;
            }
        }
    }
    s.SetCurrentIndex(ids::ConfigurationCombo, selected);
}

} // namespace velin
