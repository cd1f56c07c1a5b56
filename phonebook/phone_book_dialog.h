#pragma once
// The "Telefonbuch" dialog as logic: its four views, choosing, editing, creating and deleting
// entries, manual dialling, and what OK and Cancel keep. It talks to the dialog's controls by id
// and runs the entry editor through a runner, so tests script both; ui/phone_book_dialog shows it.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "phonebook/entry_editor.h"
#include "phonebook/phone_book.h"
#include "phonebook/phone_book_cache.h"

namespace velin {

class ControlSurface;
class UiService;

// What the opener of the dialog gives it.
struct PhoneBookDialogSetup {
    PhoneBookView view = PhoneBookView::Partners;
    bool callButtons = false;               // the codec offers call buttons
    std::array<std::string, 10> slotNames;  // device configuration slots 0 ... 9
    settings::ConfigTables configs;
    std::string path;                       // the PC phone book file (Partners, Picker)
    PhoneBookList* deviceList = nullptr;    // the frame's device phone book (Device, SpeedDial)
    // The call handling's PC phone book (Partners, Picker): when given, the dialog borrows its
    // list instead of reading its own copy of the file.
    PhoneBookCache* pcBook = nullptr;

    // The codec's side of the Device and SpeedDial views: an entry's details by its name, and
    // the first free speed-dial number (nullopt when none is free).
    std::function<void(PhoneBookEntry& entry)> fetchFromDevice;
    std::function<std::optional<int>()> firstFreeSpeedDial;
    // The call-button and speed-dial functions; a control whose handler is missing is disabled.
    // button is 1 ... 3, 0 when no radio button is checked; selected may be null.
    std::function<void(int button, const PhoneBookEntry* selected)> storeCallButton;
    std::function<void(int button)> viewCallButton;
    std::function<void(const PhoneBookEntry* selected)> storeSpeedDial;
};

// What the dialog gives back after OK.
struct PhoneBookDialogResult {
    std::string text;      // the chosen name; prefix + number 1 after manual dialling; "" for none
    PhoneBookEntry chosen; // prefix, numbers and configuration of the choice (name unused)
    int slot = 0;          // Device and SpeedDial views: 1 + the slot named by the configuration
    // Device and SpeedDial views: entries to write to the codec and names to delete in it.
    std::vector<SlottedPhoneBookEntry> changed;
    std::vector<std::unique_ptr<PhoneBookEntry>> deleted;
};

using EntryEditorRunner = std::function<std::optional<EntryEditorResult>(const EntryEditorInput&)>;

// Window title of a view.
std::string PhoneBookTitle(PhoneBookView view);

class PhoneBookDialog {
public:
    PhoneBookDialog(ControlSurface& surface, UiService& ui, PhoneBookDialogSetup setup, EntryEditorRunner editor);
    ~PhoneBookDialog();
    PhoneBookDialog(const PhoneBookDialog&) = delete;
    PhoneBookDialog& operator=(const PhoneBookDialog&) = delete;

    // Shows and hides the controls of the view, loads the list and fills the box.
    void Open();
    std::string Title() const { return PhoneBookTitle(setup_.view); }

    void OnEdit();
    void OnDelete();
    void OnNew();
    // "Manuelle Wahl": true when the dialog is to close with OK at once.
    bool OnManualDial();
    void OnCallButtonStore();
    void OnCallButtonView();
    void OnSpeedDialStore();
    // OK fills the result (and saves a changed PC phone book); Cancel drops every change.
    void OnOk();
    void OnCancel();

    bool modified() const { return modified_; }
    const PhoneBookDialogResult& result() const { return result_; }
    PhoneBookDialogResult& result() { return result_; }
    // The list the dialog shows (null once OK or Cancel let the PC list go).
    PhoneBookList* list() { return list_; }

private:
    bool DeviceView() const;
    // The Device and SpeedDial views: an entry of that name was edited or made in this dialog.
    bool ChangedHere(const std::string& name) const;
    // The list index of the selected item, or nullopt.
    std::optional<std::size_t> Selected() const;
    // Fills the box and selects the first item beginning with text (else the first item).
    void Refill(const std::string& text);
    void ReleaseOwnList();

    ControlSurface& surface_;
    UiService& ui_;
    PhoneBookDialogSetup setup_;
    EntryEditorRunner editor_;
    std::unique_ptr<PhoneBookList> ownList_; // Partners and Picker views without pcBook
    bool borrowed_ = false;                  // list_ is pcBook's
    PhoneBookList* list_ = nullptr;
    bool modified_ = false;
    PhoneBookDialogResult result_;
};

} // namespace velin
