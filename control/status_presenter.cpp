/*
 * Turns the decoded CodecStatus record into the German and technical texts of the status panel and
 * writes them to a ControlSurface. The text functions only compute, while the Show functions fetch
 * those texts and set the controls. Nothing is remembered between calls, so a caller draws again
 * after the record or the state of channel 1 has changed. That state is passed in by the caller
 * and decides whether receive audio, modes and charges are shown as live values.
 */
#include "control/status_presenter.h"

#include <charconv>
#include <initializer_list>
#include <numeric>

#include "res/ids.h"
#include "res/strings.h"

namespace velin {
namespace {

// Stands both for a code the tables do not know and for a value that has no meaning at the moment,
// such as the mode without a connection.
const std::string kUnknown = "???";
const std::string kAudioOff = "Audio aus";

void SetVisible(ControlSurface& s, std::initializer_list<int> ids, bool on)
{
    for (int id : ids)
        s.SetVisible(id, on);
}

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

std::string CmdFieldText(int coding)
{
    // A negative coding leaves the field empty. It has to be caught before the cast, since -1
    // would become 255 and show as unknown.
    return coding < 0 ? std::string() : CmdCodingText(static_cast<std::uint8_t>(coding));
}

// Codes 4 and 5 have a meaning for sending alone; the others share the receive table, where 4 and
// 5 come out as unknown.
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

// std::to_chars writes a decimal point whatever the locale. A number too long for the buffer gives
// an empty text instead of a cut one; the 24-bit rates, at most 16777.2 kbit/s, fit easily.
std::string FormatFixed(double value, int decimals)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string();
}

std::string RateText(double kbits) { return FormatFixed(kbits, 1) + " kBit/s"; }

// The record keeps the last reported rate, so without channel 1 the display has to be forced to
// 0.0.
double ShownReceiveAudio(const CodecStatus& st, bool channel1Connected)
{
    return channel1Connected ? st.receiveRates[1] : 0.0;
}

ModeTexts ModeTextsOf(const CodecStatus& st, bool channel1Connected)
{
    // Without channel 1 the stored sync and modes are not consulted. noReceiveAudio still counts,
    // and turns receive sync into unknown in both cases.
    if (!channel1Connected)
        return {str::No, st.noReceiveAudio ? kUnknown : str::No, kUnknown, kUnknown, kUnknown, kUnknown};
    return {st.sendSync ? str::Yes : str::No,
            st.noReceiveAudio ? kUnknown : st.receiveSync ? str::Yes : str::No,
            SampleRateText(st.sendSampleRate),
            SendModeText(st.sendMode),
            SampleRateText(st.receiveSampleRate),
            ReceiveModeText(st.receiveMode)};
}

std::optional<std::string> ChargesText(const CodecStatus& st, const std::array<int, 6>& units, bool channel1Connected,
                                       bool force)
{
    // In floating point: the unit counts come from the codec and may be large.
    const double total = st.chargeUnit * std::accumulate(units.begin(), units.end(), 0.0) * 0.01;
    // No value tells the caller to leave the field as it is. A unit price of 12 with counts adding
    // up to 5 gives 0.60; with a total of 0 the text appears only while channel 1 is connected or
    // when forced.
    if (!(total > 0 || channel1Connected || force))
        return std::nullopt;
    std::string amount = FormatFixed(total, 2);
    if (amount.size() < 4)
        amount.insert(0, 4 - amount.size(), ' ');
    return amount + " " + st.currency;
}

// Index 0 is the data rate, 1 the audio and 3 the LSD rate; index 2 is decoded but not shown here.
// Of all these fields, receive audio alone depends on the connection.
void ShowRates(ControlSurface& s, const CodecStatus& st, bool channel1Connected)
{
    s.SetText(ids::SendDataRate, RateText(st.sendRates[0]));
    s.SetText(ids::SendAudio, RateText(st.sendRates[1]));
    s.SetText(ids::SendLsd, RateText(st.sendRates[3]));
    s.SetText(ids::SendCmd, CmdFieldText(st.sendCmdCoding));
    s.SetText(ids::ReceiveDataRate, RateText(st.receiveRates[0]));
    s.SetText(ids::ReceiveAudio, RateText(ShownReceiveAudio(st, channel1Connected)));
    s.SetText(ids::ReceiveLsd, RateText(st.receiveRates[3]));
    s.SetText(ids::ReceiveCmd, CmdFieldText(st.receiveCmdCoding));
}

void ShowModes(ControlSurface& s, const CodecStatus& st, bool channel1Connected)
{
    const ModeTexts t = ModeTextsOf(st, channel1Connected);
    s.SetText(ids::SendSync, t.sendSync);
    s.SetText(ids::ReceiveSync, t.receiveSync);
    s.SetText(ids::SendSampleRate, t.sendSampleRate);
    s.SetText(ids::SendMode, t.sendMode);
    s.SetText(ids::ReceiveSampleRate, t.receiveSampleRate);
    s.SetText(ids::ReceiveMode, t.receiveMode);
}

void ShowPanelRows(ControlSurface& s, const CodecStatus& st)
{
    const int f = st.deviceFlags;
    // Flags of 0, meaning no known type bits, hide the send rows as well. Flags 0x74 hide them
    // because of bit 0x10 but show the CMD rows through 0x04; flags 0x04 show both.
    const bool send = f != 0 && !(f & 0x02) && !(f & 0x10);
    SetVisible(s,
               {ids::SendRateLabel, ids::SendDataRate, ids::SendSampleRateLabel, ids::SendSampleRate,
                ids::SendModeLabel, ids::SendMode, ids::SendAudioLabel, ids::SendAudio},
               send);
    // Settings 11 to 16 hide the receive rows. A new device type resets the setting to 0, so the
    // rows are visible again until a coding report says otherwise.
    const bool receive = !(st.codingSetting >= 11 && st.codingSetting <= 16);
    SetVisible(s,
               {ids::ReceiveRateLabel, ids::ReceiveDataRate, ids::ReceiveSampleRateLabel, ids::ReceiveSampleRate,
                ids::ReceiveModeLabel, ids::ReceiveMode, ids::ReceiveSyncLabel, ids::ReceiveSync,
                ids::ReceiveAudioLabel, ids::ReceiveAudio},
               receive);
    SetVisible(s, {ids::SendCmd, ids::SendCmdLabel, ids::ReceiveCmdLabel, ids::ReceiveCmd}, (f & 0x04) != 0);
}

// Empties the texts but changes neither visibility nor the record. ForgetCodingValues has to reset
// the record too, or the next redraw would bring the old values back. The charges field is emptied
// although unit price and currency stay in the record, so a later charges update can write it
// again.
void ClearCodingFields(ControlSurface& s)
{
    for (int id : {ids::SendDataRate, ids::SendSampleRate, ids::SendMode, ids::SendSync, ids::SendLsd, ids::SendCmd,
                   ids::SendAudio, ids::ReceiveDataRate, ids::ReceiveSampleRate, ids::ReceiveMode, ids::ReceiveSync,
                   ids::ReceiveLsd, ids::ReceiveCmd, ids::ReceiveAudio, ids::Charges})
        s.SetText(id, std::string());
}

} // namespace velin
