#pragma once
// The dialog "Boot Mode Auswahl": check list 1299 with the options, read-only help text 1300
// (the option's RTF description), OK and Abbrechen. The rules are BootModeSelection's.

#include <QDialog>

#include "params/boot_modes.h"

class QListWidget;
class QListWidgetItem;
class QTextBrowser;

namespace velin {

class BootModeDialog : public QDialog {
    Q_OBJECT
public:
    BootModeDialog(BootModeSelection& selection, QWidget* parent = nullptr);

    QListWidget* List() const { return list_; }
    QTextBrowser* Description() const { return description_; }

private:
    void OnCurrentRowChanged(int row);
    void OnItemChanged(QListWidgetItem* item);
    // The check boxes as the selection holds them.
    void ShowChecks();

    BootModeSelection& selection_;
    QListWidget* list_ = nullptr;
    QTextBrowser* description_ = nullptr;
    bool filling_ = false;
};

} // namespace velin
