#pragma once
// The backup parameters: the backup mode and its timings (configuration settings of status 107,
// written with [106, i, value, 0]), the backup number (device entry "b call") and the level
// alarm, which travels as the extra flag of the backup test parameters (status 115, 'r').
// "Backup Parameter" fetches the number, shows the dialog, writes what changed and offers the
// warm reset.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "control/frame_observer.h"
#include "control/status_record.h"
#include "params/device_parameter_parts.h"
#include "phonebook/phone_book.h"
#include "phonebook/phone_book_line.h"

namespace velin {

class BackupTest;
class MessageBoxes;

// The dialog's mode from the report: 2 X.21, 1 2 Mbit/s, else 0 (TTL).
int BackupModeOf(const BackupParameterReport& r);
// Sets the mode bits for backup on/off and mode 0 ... 2 (another mode clears them all).
void SetBackupMode(BackupParameterReport& r, bool on, int mode);

class BackupParameters : public FrameObserver, public PhoneBookLineSink {
public:
    // The level alarm travels with the backup test's parameters; the warm reset is offered in
    // a message box.
    BackupParameters(const DeviceParameterParts& parts, BackupTest& backupTest, MessageBoxes& boxes)
        : parts_(parts), backupTest_(backupTest), boxes_(boxes)
    {
    }

    // The menu command: fetches "b call" and waits; its last line opens the dialog.
    void Fetch();
    bool MenuEnabled() const;

    Use TakeLine(const PhoneBookLine& line) override;
    void OnWaitLimitPassed() override { fetchWaiting = false; }

    PhoneBookEntry entry; // "b call": prefix and numbers
    bool fetchWaiting = false;
    // The level alarm is the extra flag of the backup test parameters the backup test keeps.
    bool LevelAlarm() const;

private:
    void OpenDialog();

    DeviceParameterParts parts_;
    BackupTest& backupTest_;
    MessageBoxes& boxes_;
};

} // namespace velin
