#pragma once
// The dialog "Backup Parameter" (template 144): "Backup Modus" 1190, the mode radio buttons
// 1159, 1259, 1298, the value edits 1191, 1192, 1188, 1189, 1193, "Pegel Alarm löst Backup aus"
// 1317, the backup number (142, 140, 141, 143 ... 146), "Telefonbuch" 1220, OK and "Abbrechen".
// BackupParametersDialog holds the rules; this window shows its controls by id.

#include <memory>

#include <QDialog>

#include "params/backup_parameters_dialog.h"

namespace velin {

class QtSurface;
class UiService;
class PhoneBookDialogs;

class BackupParametersWindow : public QDialog {
    Q_OBJECT
public:
    BackupParametersWindow(BackupDialogData& data, UiService& ui, PhoneBookDialogs& phoneBookDialogs, QWidget* parent);
    ~BackupParametersWindow() override;

    void accept() override;

private:
    std::unique_ptr<QtSurface> surface_;
    std::unique_ptr<BackupParametersDialog> logic_;
};

} // namespace velin
