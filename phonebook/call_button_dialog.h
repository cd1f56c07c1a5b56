#pragma once
// The dialog "Call Button Einstellungen" as logic: which configuration slot goes with an entry.
// Its forms (call button, speed dial, Makeln number, plain configuration choice) differ in
// title and in the "Nummern" button; choosing a slot may ask whether to discard the
// configuration or overwrite an occupied slot, and OK works out whether the configuration must
// be stored into the slot. ui/call_button_dialog shows it.

#include <string>

#include "phonebook/call_button_choice.h"

namespace velin {

class ControlSurface;
class UiService;
class PhoneBookDialogs;

// The window title of a form.
std::string CallButtonDialogTitle(int form);

class CallButtonDialog {
public:
    // choice is read on Open and written by OnOk; it must outlive the dialog.
    CallButtonDialog(ControlSurface& surface, UiService& ui, PhoneBookDialogs& phoneBook, CallButtonChoice& choice);

    void Open();
    std::string Title() const { return CallButtonDialogTitle(choice_.form); }
    // A radio button was clicked: 0 = " keine speichern", 1 ... 10 = slot 0 ... 9.
    void OnSlotChosen(int slot);
    void OnOk();
    // "Nummern": the entry in the editor, read-only.
    void OnNumbers();

    int selected() const { return selected_; }

private:
    void ShowSelection();

    ControlSurface& surface_;
    UiService& ui_;
    PhoneBookDialogs& phoneBook_;
    CallButtonChoice& choice_;
    int selected_ = 0;
};

} // namespace velin
