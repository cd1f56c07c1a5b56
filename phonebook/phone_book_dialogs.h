#pragma once
// The phone book's dialogs as the logic runs them: the phone book itself, the entry editor,
// the call-button choice, the pop-up menu of the device list, the print dialog. The widgets
// implement it; tests script it. Each does nothing and answers "cancelled" unless overridden.

#include <memory>
#include <string>
#include <vector>

#include "control/ui_service.h"
#include "control/print_target.h"

namespace velin {

struct PhoneBookDialogSetup;
struct PhoneBookDialogResult;
struct CallButtonChoice;
struct EntryEditorInput;
struct EntryEditorResult;

// One submenu of a pop-up menu: its text and its items (command id, text).
struct PopupSubmenu {
    std::string text;
    std::vector<MessageButton> items;
};

class PhoneBookDialogs {
public:
    virtual ~PhoneBookDialogs() = default;

    // Runs the phone book dialog "Telefonbuch" (modal); true when it was closed with OK, result
    // then holds the choice.
    virtual bool RunPhoneBookDialog(const PhoneBookDialogSetup& /*setup*/, PhoneBookDialogResult& /*result*/)
    {
        return false;
    }
    // "Call Button Einstellungen" in the choice's form; true when closed with OK (choice then
    // holds the slot, configuration and must-store).
    virtual bool RunCallButtonDialog(CallButtonChoice&) { return false; }
    // The entry editor "Verbindungsdaten" (any layout, read-only too); true when closed with OK.
    virtual bool RunEntryEditor(const EntryEditorInput&, EntryEditorResult&) { return false; }
    // A pop-up menu at the mouse position; the command id chosen, 0 when none was.
    virtual int RunPopupMenu(const std::vector<PopupSubmenu>&) { return 0; }
    // The system's print dialog, then a document of that name on the printer chosen; null when
    // the dialog was cancelled or nothing can print.
    virtual std::unique_ptr<PrintTarget> StartPrint(const std::string& /*documentName*/) { return nullptr; }
};

} // namespace velin
