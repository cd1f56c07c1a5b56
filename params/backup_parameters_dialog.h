#pragma once
// The dialog "Backup Parameter" as logic: the backup mode with its timings, the level alarm and
// the backup number. It talks to the controls of template 144 by id; ui/backup_parameters_window
// shows it.

#include <string>

#include "app/settings.h"
#include "phonebook/phone_book.h"

namespace velin {

class ControlSurface;
class UiService;
class PhoneBookDialogs;

struct BackupDialogData {
    bool backupOn = false;
    int mode = 0; // 0 TTL, 1 2 Mbit/s, 2 X.21; -1 when no radio button is checked
    int maxBackupHours = 0;    // 0 ... 255
    int alarmCheckSeconds = 0; // 0 ... 255
    int isdnSetUpDelay = 0;    // 0 ... 10
    int lockMinutes = 0;       // 0 ... 255
    int maxAttempts = 0;       // 0 ... 255
    bool levelAlarm = false;
    PhoneBookEntry entry;      // prefix and numbers 1 ... 6
    settings::ConfigTables configs;
    std::string phoneBookPath; // the PC phone book, for "Telefonbuch"
};

class BackupParametersDialog {
public:
    // Works on data itself: after OK it holds what the operator set.
    BackupParametersDialog(ControlSurface& surface, UiService& ui, PhoneBookDialogs& phoneBook, BackupDialogData& data);

    void Open();
    void OnBackupCheck();
    void OnPhoneBook();
    // true when every field was valid (data then holds them); else the operator has been told.
    bool OnOk();

private:
    void EnableDependants();

    ControlSurface& surface_;
    UiService& ui_;
    PhoneBookDialogs& phoneBook_;
    BackupDialogData& data_;
};

// "Geben Sie bitte eine ganze Zahl zwischen lo und hi ein."
std::string IntegerRangeMessage(int lo, int hi);

} // namespace velin
