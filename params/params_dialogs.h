#pragma once
// The device parameters' dialogs as the logic runs them. The widgets implement it; tests
// script it. Each does nothing and answers "cancelled" unless overridden.

namespace velin {

struct NumberSetDialogData;
struct BackupDialogData;
class BootModeSelection;
class CBackupTestDialog;

class ParamsDialogs {
public:
    // "Zugriffsschutz" in the data's mode, and "Backup Parameter"; true when closed with OK
    // (data then holds what the operator set).
    virtual bool RunNumberSetDialog(NumberSetDialogData&) { return false; }
    virtual bool RunBackupParametersDialog(BackupDialogData&) { return false; }
    // "Boot Mode Auswahl" on the selection (modal): the check boxes and the selection go to it;
    // true when it was closed with OK.
    virtual bool RunBootModeDialog(BootModeSelection&) { return false; }
    // "RPK Backup Test" (modal): the window calls dialog.OnInitDialog with its controls once it
    // is up, forwards the operator's actions, and calls dialog.OnClose when it closes.
    virtual void RunBackupTestDialog(CBackupTestDialog&) {}

    virtual ~ParamsDialogs() = default;
};

} // namespace velin
