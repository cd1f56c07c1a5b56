#pragma once
// The window "Call Button Einstellungen": name, configuration, "Nummern", the instruction and the
// slot radio buttons in the group "Gesp. Systemkonfigurationen". CallButtonDialog holds the
// rules; this window shows its controls, each with its id as objectName.

#include <memory>

#include <QDialog>

#include "phonebook/call_button_dialog.h"

namespace velin {

class QtSurface;
class UiService;
class PhoneBookDialogs;

class CallButtonWindow : public QDialog {
    Q_OBJECT
public:
    CallButtonWindow(CallButtonChoice& choice, UiService& ui, PhoneBookDialogs& phoneBookDialogs, QWidget* parent);
    ~CallButtonWindow() override;

    CallButtonDialog& logic() { return *logic_; }
    void accept() override;

private:
    std::unique_ptr<QtSurface> surface_;
    std::unique_ptr<CallButtonDialog> logic_;
};

} // namespace velin
