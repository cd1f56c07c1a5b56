#pragma once
// The dialog "Zugriffsschutz" as logic, in its two modes: the access protection numbers (one
// entry per B channel and the service entry) and the TTL numbers (eight entries with their
// configuration slots). It talks to the controls of template 142 by id; ui/number_set_window
// shows it.

#include <array>
#include <string>

#include "app/settings.h"
#include "phonebook/phone_book.h"

namespace velin {

class ControlSurface;
class UiService;
class PhoneBookDialogs;

struct NumberSetDialogData {
    enum Mode { Access = 1, Ttl = 2 };
    int mode = Access;
    std::array<SlottedPhoneBookEntry, 8> entries; // 7 used for access numbers, 8 for TTL numbers
    int count = 0;          // list items before the service item (access) or TTL numbers
    bool enabled = false;   // check box 1187: protection or TTL dialling on
    std::array<std::string, 10> slotNames; // the codec's slot names (TTL)
    settings::ConfigTables configs;        // display names of configurations
    std::string phoneBookPath;             // the PC phone book, for "Telefonbuch"
};

class NumberSetDialog {
public:
    // Works on data itself: after OK it holds the edited entries and the check box.
    NumberSetDialog(ControlSurface& surface, UiService& ui, PhoneBookDialogs& phoneBook, NumberSetDialogData& data);

    std::string Title() const;
    // Shows the mode's controls, fills the list and shows its first entry.
    void Open();
    // The list's selection changed. false when a field was refused: the list then goes back to
    // the entry still shown.
    bool OnSelectionChange();
    void OnEnabledCheck();
    void OnPhoneBook();
    void OnChoose(); // "Wählen" (TTL numbers)
    // true when the fields were valid and the dialog may end with OK.
    bool OnOk();

    int CurrentEntry() const { return current_; }

private:
    int EntryOfItem(int item) const;
    int ItemOfEntry(int entry) const;
    void EnableDependants();
    // Reads the fields into the shown entry; false (after the message) when one is refused.
    bool TakeFields();
    void ShowEntry(int entry);
    void ShowFields();

    ControlSurface& surface_;
    UiService& ui_;
    PhoneBookDialogs& phoneBook_;
    NumberSetDialogData& data_;
    int current_ = -1;
    // The fields as shown (configuration and slot are not typed).
    std::string configuration_;
    int slot_ = 0;
};

} // namespace velin
