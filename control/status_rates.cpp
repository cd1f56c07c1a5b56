// The frame's side of rates, modes, sync and charges: the presenter draws them on the panel
// with the call handling's view of channel 1, and the sender's coding goes to the observers.
#include "control/status_decoder.h"
#include "control/status_host.h"
#include "res/ids.h"
#include "res/strings.h"

namespace velin {
namespace {

bool Channel1Connected(StatusHost& host) { return host.callView().Channel1Connected(); }

} // namespace

void ShowRateReport(StatusHost& host)
{
    CodecStatus& st = host.codecStatus();
    const bool connected = Channel1Connected(host);
    // Without a call the decoder's audio rate means nothing.
    st.noReceiveAudio = ShownReceiveAudio(st, connected) == 0 ? 1 : 0;
    ShowRates(host.surface(), st, connected);
    host.NotifyObservers([kbits = st.sendRates[1]](FrameObserver& o) { o.OnSenderAudioRate(kbits); });
    const bool audioOff = CmdFieldText(st.sendCmdCoding) == CmdCodingText(0);
    host.NotifyObservers([audioOff](FrameObserver& o) { o.OnSenderCoding(audioOff); });
}

void UpdateModes(StatusHost& host)
{
    ShowModes(host.surface(), host.codecStatus(), Channel1Connected(host));
}

void ForgetCodingReports(StatusHost& host)
{
    ForgetCodingValues(host.codecStatus());
    ClearCodingFields(host.surface());
}

void UpdateCharges(StatusHost& host, bool force)
{
    if (const auto text = ChargesText(host.codecStatus(), host.callView().ChannelCharges(), Channel1Connected(host), force))
        host.surface().SetText(ids::Charges, *text);
}

} // namespace velin
