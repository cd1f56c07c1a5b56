#pragma once
// The status block as the panel shows it: texts and row visibility from CodecStatus, for the
// panel and for velinctl alike. Whether channel 1 is connected comes from the call handling:
// without a call the codec's sync, modes and receive audio mean nothing.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "control/control_surface.h"
#include "control/status_record.h"

namespace velin {

std::string CmdCodingText(std::uint8_t coding);
// The CMD field: "" before the codec's first rate report.
std::string CmdFieldText(int coding);
std::string SendModeText(std::uint8_t mode);
std::string ReceiveModeText(std::uint8_t mode);
std::string SampleRateText(std::uint8_t rate);
// printf's "%.*f" in the C locale, whatever locale the program runs in.
std::string FormatFixed(double value, int decimals);
// "64.0 kBit/s"
std::string RateText(double kbits);
// The audio rate the receive row shows: 0 without a call.
double ShownReceiveAudio(const CodecStatus& st, bool channel1Connected);

struct ModeTexts {
    std::string sendSync, receiveSync, sendSampleRate, sendMode, receiveSampleRate, receiveMode;
};
ModeTexts ModeTextsOf(const CodecStatus& st, bool channel1Connected);

// The charges field (text 1033) for the units of the six channels; nullopt when it keeps what it
// shows (nothing charged, no call, not forced).
std::optional<std::string> ChargesText(const CodecStatus& st, const std::array<int, 6>& units, bool channel1Connected,
                                       bool force);

// The panel's rate, LSD, audio and CMD fields of both directions.
void ShowRates(ControlSurface& s, const CodecStatus& st, bool channel1Connected);
// Sync, mode and sample-rate fields.
void ShowModes(ControlSurface& s, const CodecStatus& st, bool channel1Connected);
// Shows and hides the send, receive and CMD rows for the device type and coding.
void ShowPanelRows(ControlSurface& s, const CodecStatus& st);
// The rate, coding, mode, sync and charges fields as they are before the codec's first report.
void ClearCodingFields(ControlSurface& s);

} // namespace velin
