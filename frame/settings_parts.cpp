/*
 * Connects the two settings dialogs to the frame. One half bundles references to the frame's
 * subsystems and records into the parts each dialog works with; the other half is what a dialog
 * calls back to apply or note its changes. The notes write into the frame's status record, so that
 * it matches what was sent without waiting for a new report.
 */
#include "frame/settings_parts.h"

#include "calls/calls.h"
#include "control/parameter_report.h"
#include "control/status_decoder.h"
#include "frame/main_frame.h"

namespace velin {

// The link lambda captures the frame by reference, so the parts must not outlive it.
ConfigDialogParts ConfigDialogPartsOf(CMainFrame& frame)
{
    // The frame is the telegram sender, the wait, the settings effects and where the dialog
    // notes what it sent after OK.
    return {frame.app(), frame.ui(), frame.settingsDialogs(), frame, frame, frame, frame.status(), frame, frame.connection(),
            frame.calls(), [&frame] { return frame.link(); }, &frame.configSlots(), &frame.sharing()};
}

ProgramConfigParts ProgramConfigPartsOf(CMainFrame& frame)
{
    // The frame is the telegram sender and the shut-down countdown.
    return {frame.app(), frame.ui(), frame.settingsDialogs(), frame, frame, frame.surface(),
            frame.status(), frame.connection(), frame.calls(),
            &frame.configurations(), &frame.configSlots(), &frame.alerts()};
}

void CMainFrame::SetUpConnection() { ConnectionSetUp(); }
void CMainFrame::LayOutWindow() { Expand(); }
void CMainFrame::RefreshCharges() { UpdateCharges(*this, true); }

void CMainFrame::NoteExchangePrefix(const std::string& prefix) { status_.prefixText = prefix; }

void CMainFrame::NoteCharges(const std::string& currency, int unit)
{
    status_.currency = currency;
    status_.chargeUnit = unit;
}

void CMainFrame::NoteNumbers(const std::array<std::string, 6>& numbers) { status_.numbers = numbers; }

void CMainFrame::NoteCmdLevels(int in, int out)
{
    status_.backupReport.inputLevelCode1 = in;
    status_.backupReport.inputLevelCode2 = out;
}

void CMainFrame::NoteLevelMonitoring(std::uint8_t seconds) { status_.extensionByte10 = seconds; }
void CMainFrame::NoteParameter(int k, std::uint8_t value) { status_.codecImage.Set(k, value); }
void CMainFrame::NoteStandardSlot(std::uint8_t slot) { status_.backupReport.standardSlot = slot; }

// The flags are updated only after all three bytes are stored, so they never mix old and new
// bytes.
void CMainFrame::NoteBootModeBytes(std::uint8_t byte0, std::uint8_t byte1, std::uint8_t byte2)
{
    BackupParameterReport& r = status_.backupReport;
    r.bootModeByte0 = byte0;
    r.bootModeByte1 = byte1;
    r.bootModeByte2 = byte2;
    UpdateBackupFlags(r);
}

// The caller picks the field through a member pointer: &BackupParameterReport::standardSlot with
// value 2 would set standardSlot to 2.
void CMainFrame::NoteBackupSetting(std::uint8_t BackupParameterReport::*setting, std::uint8_t value)
{
    status_.backupReport.*setting = value;
}

} // namespace velin
