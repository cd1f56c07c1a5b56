// Data rates, CMD coding, modes, sample rates, sync and charges on the status panel.
#include <numeric>

#include "frame/main_frame.h"
#include "control/status_decoder.h"
#include "res/ids.h"

namespace velin {
namespace {

const std::string kUnknown = "???";
const std::string kAudioOff = "Audio aus";

bool Channel1Connected(const CMainFrame& frame) { return frame.call.channelState[0] == 2; }

std::string RateText(double kbits) { return FormatFixed(kbits, 1) + " kBit/s"; }

} // namespace

std::string CmdCodingText(std::uint8_t coding)
{
    switch (coding) {
    case 0:
    case 7:
    case 31: return kAudioOff;
    case 1: return "GSM (PKI 16 kBit/s)";
    case 4: return "A-Law (64 kBit/s)";
    case 5: return "U-Law (64 kBit/s)";
    case 6: return "G722 M1 (64 kBit/s)";
    case 18: return "A-Law (56 kBit/s)";
    case 19: return "U-Law (56 kBit/s)";
    case 20: return "A-Law (48 kBit/s)";
    case 21: return "U-Law (48 kBit/s)";
    case 24: return "G722 M2 (56 kBit/s)";
    case 25: return "G722 M3 (48 kBit/s)";
    case 29: return "G728 (16 kBit/s)";
    default: return kUnknown;
    }
}

std::string SendModeText(std::uint8_t mode)
{
    switch (mode) {
    case 4: return "Mono L";
    case 5: return "Mono R";
    default: return ReceiveModeText(mode);
    }
}

std::string ReceiveModeText(std::uint8_t mode)
{
    switch (mode) {
    case 0: return "Stereo";
    case 1: return "Joint Stereo";
    case 2: return "Dual";
    case 3: return "Mono";
    default: return kUnknown;
    }
}

std::string SampleRateText(std::uint8_t rate)
{
    switch (rate) {
    case 0: return "32kHz";
    case 1: return "44.1kHz";
    case 2: return "48kHz";
    default: return kUnknown;
    }
}

void ShowRates(CMainFrame& frame, Direction direction, std::span<const std::uint8_t, kRateBlockSize> block)
{
    ControlSurface& s = frame.surface();
    const bool send = direction == Direction::Send;
    for (int i = 0; i < 4; ++i) {
        const auto* r = &block[3 * i];
        double value = (r[0] | (r[1] << 8) | (r[2] << 16)) * 0.001;
        (send ? frame.status.sendRates : frame.status.receiveRates)[static_cast<std::size_t>(i)] = value;
        switch (i) {
        case 0: s.SetText(send ? ids::SendDataRate : ids::ReceiveDataRate, RateText(value)); break;
        case 1:
            if (send) {
                frame.Notify([value](FrameObserver& o) { o.OnSenderAudioRate(value); });
                s.SetText(ids::SendAudio, RateText(value));
            } else {
                // Without a call the decoder's audio rate means nothing.
                if (!Channel1Connected(frame))
                    value = 0;
                frame.status.noReceiveAudio = value == 0 ? 1 : 0;
                s.SetText(ids::ReceiveAudio, RateText(value));
            }
            break;
        case 2: break; // not shown
        case 3: s.SetText(send ? ids::SendLsd : ids::ReceiveLsd, RateText(value)); break;
        }
    }
    const std::string coding = CmdCodingText(block[12]);
    if (send)
        frame.Notify([off = coding == kAudioOff](FrameObserver& o) { o.OnSenderCoding(off); });
    s.SetText(send ? ids::SendCmd : ids::ReceiveCmd, coding);
}

void SetCodingParam(CMainFrame& frame, std::uint8_t code, std::uint8_t value)
{
    switch (code) {
    case 11: frame.status.sendSampleRate = value; break;
    case 13: frame.status.sendMode = value; break;
    case 24: {
        const std::uint8_t setting = value & 0x1F;
        if (setting != frame.status.codingSetting) {
            frame.status.codingSetting = setting;
            LayoutPanel(frame);
        }
        break;
    }
    case 41: frame.status.receiveSampleRate = value; break;
    case 43: frame.status.receiveMode = value; break;
    default: break;
    }
    UpdateModes(frame);
}

void UpdateModes(CMainFrame& frame)
{
    ControlSurface& s = frame.surface();
    if (!Channel1Connected(frame)) {
        s.SetText(ids::SendSync, "Nein");
        s.SetText(ids::ReceiveSync, frame.status.noReceiveAudio ? kUnknown : "Nein");
        for (int id : {ids::SendSampleRate, ids::SendMode, ids::ReceiveSampleRate, ids::ReceiveMode})
            s.SetText(id, kUnknown);
        return;
    }
    s.SetText(ids::SendSync, frame.status.sendSync ? "Ja" : "Nein");
    s.SetText(ids::ReceiveSync, frame.status.noReceiveAudio ? kUnknown : frame.status.receiveSync ? "Ja" : "Nein");
    s.SetText(ids::SendMode, SendModeText(frame.status.sendMode));
    s.SetText(ids::ReceiveMode, ReceiveModeText(frame.status.receiveMode));
    s.SetText(ids::SendSampleRate, SampleRateText(frame.status.sendSampleRate));
    s.SetText(ids::ReceiveSampleRate, SampleRateText(frame.status.receiveSampleRate));
}

void ForgetCodingReports(CMainFrame& frame)
{
    // Kept values would be redrawn by the next channel report as if they were current.
    const CodecStatus start;
    CodecStatus& st = frame.status;
    st.sendSampleRate = start.sendSampleRate;
    st.receiveSampleRate = start.receiveSampleRate;
    st.sendMode = start.sendMode;
    st.receiveMode = start.receiveMode;
    st.sendSync = start.sendSync;
    st.receiveSync = start.receiveSync;
    st.noReceiveAudio = start.noReceiveAudio;
    st.sendRates = start.sendRates;
    st.receiveRates = start.receiveRates;
    ControlSurface& s = frame.surface();
    for (int id : {ids::SendDataRate, ids::SendSampleRate, ids::SendMode, ids::SendSync, ids::SendLsd, ids::SendCmd,
                   ids::SendAudio, ids::ReceiveDataRate, ids::ReceiveSampleRate, ids::ReceiveMode, ids::ReceiveSync,
                   ids::ReceiveLsd, ids::ReceiveCmd, ids::ReceiveAudio, ids::Charges})
        s.SetText(id, std::string());
}

void DecodeChargesSetUp(CMainFrame& frame, StatusBytes b)
{
    const bool none = b[9] == 0xFF; // no charge set-up: unit price 0, no currency
    frame.status.currency = none ? std::string() : FieldText(b, 9, 3);
    frame.status.chargeUnit = none ? 0 : b[7] + 256 * b[8];
    UpdateCharges(frame, frame.connection.configurationCheck != 0);
}

void UpdateCharges(CMainFrame& frame, bool force)
{
    // In floating point: the unit counts come from the codec and may be large.
    const double units = std::accumulate(frame.call.channelCharges.begin(), frame.call.channelCharges.end(), 0.0);
    const double total = frame.status.chargeUnit * units * 0.01;
    if (total > 0 || Channel1Connected(frame) || force) {
        std::string amount = FormatFixed(total, 2);
        if (amount.size() < 4)
            amount.insert(0, 4 - amount.size(), ' ');
        frame.surface().SetText(ids::Charges, amount + " " + frame.status.currency);
    }
}

} // namespace velin
