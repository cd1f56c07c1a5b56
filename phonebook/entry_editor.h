#pragma once
// The entry editor "Verbindungsdaten" as logic: its full layout (name, configuration, prefix,
// six numbers), the Makeln layout (prefix and one number) and the read-only use. It fills the
// editor's controls, and on OK applies the telephone marker to the prefix, works out the
// configuration and checks the lengths. The Qt window (ui/entry_editor_dialog) shows it.

#include <array>
#include <optional>
#include <string>

#include "app/settings.h"
#include "phonebook/phone_book.h"

namespace velin {

class ControlSurface;
class UiService;

struct EntryEditorInput {
    PhoneBookEntry entry;
    PhoneBookView view = PhoneBookView::Partners;
    bool readOnly = false;
    bool makeln = false; // the Makeln layout: prefix and number 1 only
    std::array<std::string, 10> slotNames; // device configuration slots 0 ... 9
    settings::ConfigTables configs;
};

struct EntryEditorResult {
    PhoneBookEntry entry;
    int slot = 0; // Device and SpeedDial views: device slot + 1, 0 = none
};

// Every text field takes at most this many characters.
inline constexpr std::size_t kEditorTextLimit = 20;

// The prefix with the telephone marker: with telephone a "T" after the dial-mode markers
// (-, B, R, b, r) unless one is there ("" -> "T", "-B" -> "-BT"); without it every "T" removed.
std::string WithTelephoneMarker(const std::string& prefix, bool telephone);
// True when the prefix marks a telephone call: "T" first, after one leading "-" when longer.
bool MarksTelephone(const std::string& prefix);

class EntryEditor {
public:
    EntryEditor(ControlSurface& surface, UiService& ui, EntryEditorInput input);

    // Fills the controls and pre-selects the configuration.
    void Open();
    // OK: the edited entry, or nullopt when a text was refused (the editor stays open; the
    // operator has been told why).
    std::optional<EntryEditorResult> Accept();

    const EntryEditorInput& input() const { return input_; }

private:
    bool DeviceView() const;
    // The index of the "Telefon" item ("<none>" follows it).
    int TelephoneIndex() const;
    std::optional<std::string> TakeText(int id);

    ControlSurface& surface_;
    UiService& ui_;
    EntryEditorInput input_;
};

} // namespace velin
