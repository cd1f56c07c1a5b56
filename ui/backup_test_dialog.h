#pragma once
// The dialog "RPK Backup Test": the time picker 1304 with its check box, the edits 1312, 1315,
// 1314, "Senden" 1305, the state 1309 with "Anfordern" 1311 and "Uhrzeit" 1310, the result
// 1306 with "Letztes Ergebnis Anfordern" 1307 and "Backup Test Durchführen" 1308, and OK. It
// forwards everything to CBackupTestDialog, which shows its state through the controls.

#include <memory>

#include <QDialog>

#include "params/backup_test_dialog.h"

class QCheckBox;
class QTimeEdit;

namespace velin {

class QtSurface;

// The time picker with its check box: unchecked = no time set.
class BackupTimePicker : public QWidget {
    Q_OBJECT
public:
    explicit BackupTimePicker(QWidget* parent = nullptr);
    QCheckBox* Check() const { return check_; }
    QTimeEdit* Time() const { return time_; }
signals:
    void changed();

private:
    QCheckBox* check_ = nullptr;
    QTimeEdit* time_ = nullptr;
};

class BackupTestDialog : public QDialog {
    Q_OBJECT
public:
    BackupTestDialog(CBackupTestDialog& logic, QWidget* parent = nullptr);
    ~BackupTestDialog() override;

    // Opens the logic on the controls; call once the dialog is about to run.
    void Start();
    void done(int result) override;
    BackupTimePicker* Picker() const { return picker_; }

private:
    CBackupTestDialog& logic_;
    std::unique_ptr<QtSurface> surface_;
    BackupTimePicker* picker_ = nullptr;
};

} // namespace velin
