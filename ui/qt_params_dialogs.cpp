/*
 * Each method builds its dialog on the stack over the window and blocks in exec until it ends.
 * Three of them give true for an accepted dialog and false for any other end; the backup test is
 * started before exec and reports nothing back.
 */
#include "ui/qt_params_dialogs.h"

#include "ui/backup_parameters_window.h"
#include "ui/backup_test_dialog.h"
#include "ui/boot_mode_dialog.h"
#include "ui/number_set_window.h"

namespace velin {

bool QtParamsDialogs::RunNumberSetDialog(NumberSetDialogData& data)
{
    NumberSetWindow dialog(data, ui_, phoneBook_, window_);
    return dialog.exec() == QDialog::Accepted;
}

bool QtParamsDialogs::RunBackupParametersDialog(BackupDialogData& data)
{
    BackupParametersWindow dialog(data, ui_, phoneBook_, window_);
    return dialog.exec() == QDialog::Accepted;
}

bool QtParamsDialogs::RunBootModeDialog(BootModeSelection& selection)
{
    BootModeDialog dialog(selection, window_);
    return dialog.exec() == QDialog::Accepted;
}

void QtParamsDialogs::RunBackupTestDialog(CBackupTestDialog& logic)
{
    BackupTestDialog dialog(logic, window_);
    dialog.Start();
    dialog.exec();
}

} // namespace velin
