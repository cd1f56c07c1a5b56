#pragma once
// The device parameters' dialogs on Qt, modal over the window.

#include <QPointer>

#include "params/params_dialogs.h"

class QWidget;

namespace velin {

class UiService;
class PhoneBookDialogs;

class QtParamsDialogs : public ParamsDialogs {
public:
    // window: the owner of the dialogs; ui: the messages they show; phoneBook: the phone book
    // they choose numbers from. All must outlive this.
    QtParamsDialogs(QWidget* window, UiService& ui, PhoneBookDialogs& phoneBook)
        : window_(window), ui_(ui), phoneBook_(phoneBook)
    {
    }

    bool RunNumberSetDialog(NumberSetDialogData& data) override;
    bool RunBackupParametersDialog(BackupDialogData& data) override;
    bool RunBootModeDialog(BootModeSelection& selection) override;
    void RunBackupTestDialog(CBackupTestDialog& dialog) override;

private:
    QPointer<QWidget> window_;
    UiService& ui_;
    PhoneBookDialogs& phoneBook_;
};

} // namespace velin
