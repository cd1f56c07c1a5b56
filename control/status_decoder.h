#pragma once
// The frame's side of the codec's status telegrams (type 'l') and extension reports (type 0xA5):
// each report is decoded once (status block, channel report, phone-book line, backup test) and
// the frame then acts on it: the status panel through the presenter, the alert, the poll cycle's
// flags, and the observers, which receive the decoded structs.

#include <cstdint>
#include <span>
#include <string>

#include "control/parameter_report.h"
#include "control/status_block.h"
#include "control/status_presenter.h"
#include "control/status_record.h"
#include "link/telegram.h"

namespace velin {

class CMainFrame;

// Bytes 0 ... L-1 of a telegram (never beyond the buffer).
StatusBytes TelegramBytes(const TelegrammTyp& t);

void DecodeStatus(CMainFrame& frame, const TelegrammTyp& t);
void DecodeExtensionReport(CMainFrame& frame, const TelegrammTyp& t);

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

// The frame's part of a decoded status block: the panel, the alert and the observers.
void ShowRateReport(CMainFrame& frame);           // status 21
void ShowDeviceIdentity(CMainFrame& frame, bool deviceTypeChanged); // status 28
void ActOnDeviceState(CMainFrame& frame);         // status 29

} // namespace velin
