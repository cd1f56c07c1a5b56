#pragma once
// Decoding the codec's status telegrams (type 'l') and extension reports (type 0xA5) into the
// main frame's status record, and the parts of the status panel that follow from it.
//
// Short telegrams: no decoder reads a byte at or beyond L. A code with a fixed layout is ignored
// as a whole when the telegram is shorter than its last byte (a missing byte would change the
// meaning of the rest); the complete parameter report (status 3) and the list report (extension
// 27) are read as far as they go. Reports for another subsystem (channel reports, phone-book
// lines, backup test) are decoded into their own structs before they are handed on.

#include <cstdint>
#include <span>
#include <string>

#include "control/parameter_report.h"
#include "control/status_record.h"
#include "link/telegram.h"

namespace velin {

class CMainFrame;

// Bytes 0 ... L-1 of a telegram (never beyond the buffer).
StatusBytes TelegramBytes(const TelegrammTyp& t);

void DecodeStatus(CMainFrame& frame, const TelegrammTyp& t);
void DecodeExtensionReport(CMainFrame& frame, const TelegrammTyp& t);

// One coding value of an extension report, then UpdateModes.
void SetCodingParam(CMainFrame& frame, std::uint8_t code, std::uint8_t value);

enum class Direction { Send, Receive };
constexpr std::size_t kRateBlockSize = 13;
// A rate block: four 3-byte rates in bit/s (least significant byte first), then the CMD coding.
void ShowRates(CMainFrame& frame, Direction direction, std::span<const std::uint8_t, kRateBlockSize> block);

// Writes the charges text 1033 when there is something to show or force is set.
void UpdateCharges(CMainFrame& frame, bool force);
// Sync, mode and sample-rate texts from the record.
void UpdateModes(CMainFrame& frame);
// The link is lost: the coding values go back to their start and the panel's rate, coding,
// mode, sync and charges fields show what they show before the codec's first report.
void ForgetCodingReports(CMainFrame& frame);
// Shows and hides the panel's send, receive and CMD rows for the device type and coding.
void LayoutPanel(CMainFrame& frame);
// Redraws the LEDs of the channels whose state changed since they were last drawn.
void RefreshLeds(CMainFrame& frame);
// Redraws all six LEDs (the device type decides which are greyed).
void RepaintLeds(CMainFrame& frame);
// Selects configuration index (0 ... 10) in the configuration box 1294: the first item that
// begins with its name, letter case aside; none for -1 or a configuration without a name.
void ShowConfigurationByName(CMainFrame& frame, int index);

// Single status codes with a fixed layout; b ends at L (DecodeStatus checks the length).
void DecodeDeviceIdentity(CMainFrame& frame, StatusBytes b); // status 28
void DecodeDeviceState(CMainFrame& frame, StatusBytes b);    // status 29
void DecodeChargesSetUp(CMainFrame& frame, StatusBytes b);   // status 82

// Pure pieces of the decoding, for the dialogs that show the same values.
int DeviceFlagsFromTypeByte(std::uint8_t r);
std::string CmdCodingText(std::uint8_t coding);
std::string SendModeText(std::uint8_t mode);
std::string ReceiveModeText(std::uint8_t mode);
std::string SampleRateText(std::uint8_t rate);
// printf's "%.*f" in the C locale, whatever locale the program runs in.
std::string FormatFixed(double value, int decimals);
// Text of a fixed field: bytes from 'at' up to the first zero, at most maxChars, never past b.
std::string FieldText(StatusBytes b, std::size_t at, std::size_t maxChars);

} // namespace velin
