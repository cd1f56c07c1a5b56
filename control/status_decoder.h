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

class StatusHost;

void DecodeStatus(StatusHost& host, const TelegrammTyp& t);
void DecodeExtensionReport(StatusHost& host, const TelegrammTyp& t);

// Writes the charges text 1033 when there is something to show or force is set.
void UpdateCharges(StatusHost& host, bool force);
// Sync, mode and sample-rate texts from the record.
void UpdateModes(StatusHost& host);
// The link is lost: the coding values go back to their start and the panel's rate, coding,
// mode, sync and charges fields show what they show before the codec's first report.
void ForgetCodingReports(StatusHost& host);
// Shows and hides the panel's send, receive and CMD rows for the device type and coding.
void LayoutPanel(StatusHost& host);
// Redraws the LEDs of the channels whose state changed since they were last drawn.
void RefreshLeds(StatusHost& host);
// Redraws all six LEDs (the device type decides which are greyed).
void RepaintLeds(StatusHost& host);
// Selects configuration index (0 ... 10) in the configuration box 1294: the first item that
// begins with its name, letter case aside; none for -1 or a configuration without a name.
void ShowConfigurationByName(StatusHost& host, int index);

// The frame's part of a decoded status block: the panel, the alert and the observers.
void ShowRateReport(StatusHost& host);           // status 21
void ShowDeviceIdentity(StatusHost& host, bool deviceTypeChanged); // status 28
void ActOnDeviceState(StatusHost& host);         // status 29

} // namespace velin
