// The frame's side of rates, modes, sync and charges: the presenter draws them on the panel
// with the call handling's view of channel 1, and the sender's coding goes to the observers.
#include "frame/main_frame.h"
#include "control/status_decoder.h"
#include "res/ids.h"
#include "res/strings.h"

namespace velin {
namespace {

bool Channel1Connected(const CMainFrame& frame) { return frame.call.channelState[0] == 2; }

} // namespace

void ShowRateReport(CMainFrame& frame)
{
    CodecStatus& st = frame.status;
    const bool connected = Channel1Connected(frame);
    // Without a call the decoder's audio rate means nothing.
    st.noReceiveAudio = ShownReceiveAudio(st, connected) == 0 ? 1 : 0;
    ShowRates(frame.surface(), st, connected);
    frame.Notify([kbits = st.sendRates[1]](FrameObserver& o) { o.OnSenderAudioRate(kbits); });
    const bool audioOff = CmdFieldText(st.sendCmdCoding) == CmdCodingText(0);
    frame.Notify([audioOff](FrameObserver& o) { o.OnSenderCoding(audioOff); });
}

void UpdateModes(CMainFrame& frame)
{
    ShowModes(frame.surface(), frame.status, Channel1Connected(frame));
}

void ForgetCodingReports(CMainFrame& frame)
{
    ForgetCodingValues(frame.status);
    ClearCodingFields(frame.surface());
}

void UpdateCharges(CMainFrame& frame, bool force)
{
    if (const auto text = ChargesText(frame.status, frame.call.channelCharges, Channel1Connected(frame), force))
        frame.surface().SetText(ids::Charges, *text);
}

} // namespace velin
