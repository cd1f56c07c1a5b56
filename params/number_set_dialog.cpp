/*
 * Edits a list of phone number entries through one shared set of fields, either for TTL numbers or
 * for access protection. current_ names the entry in the fields: TakeFields checks them and writes
 * them back to it, and ShowEntry loads another, so every change of selection takes before it
 * shows. Configuration and slot are held in members between the two, as they are chosen in other
 * dialogs. Entries reach data_ as the selection moves, the enabled flag only with OK. Open must
 * run before the other handlers.
 */
#include "params/number_set_dialog.h"

#include <algorithm>
#include <cstdio>

#include "control/control_surface.h"
#include "control/ui_service.h"
#include "phonebook/phone_book_dialogs.h"
#include "params/device_numbers.h"
#include "phonebook/call_button_choice.h"
#include "phonebook/phone_book_dialog.h"
#include "res/ids.h"
#include "res/strings.h"

namespace velin {

namespace {

constexpr std::size_t kTextLimit = 20;

// The controls the check box enables: the seven edits, the list, "Wählen" and the configuration.
constexpr int kDependants[] = {ids::EditorPrefix, ids::EditorNumbers[0], ids::EditorNumbers[1], ids::EditorNumbers[2],
                               ids::EditorNumbers[3], ids::EditorNumbers[4], ids::EditorNumbers[5], ids::NumbersList,
                               ids::NumbersChoose, ids::NumbersConfig};
// Shown only for the TTL numbers.
constexpr int kTtlOnly[] = {ids::NumbersConfigLabel, ids::NumbersConfig, ids::NumbersChoose, ids::NumbersPrefixLabel,
                            ids::EditorPrefix};

// format must contain a single int conversion; snprintf cuts a result that does not fit the 64
// bytes.
std::string Formatted(const std::string& format, int n)
{
    char text[64];
    std::snprintf(text, sizeof text, format.c_str(), n);
    return text;
}

std::string TooLong()
{
    return str::Fill(str::TooManyCharacters, kTextLimit);
}

} // namespace

NumberSetDialog::NumberSetDialog(ControlSurface& surface, UiService& ui, PhoneBookDialogs& phoneBook,
                                 NumberSetDialogData& data)
    : surface_(surface), ui_(ui), phoneBook_(phoneBook), data_(data)
{
}

std::string NumberSetDialog::Title() const
{
    return data_.mode == NumberSetDialogData::Ttl ? str::TtlTitle : str::AccessTitle;
}

void NumberSetDialog::Open()
{
    const bool ttl = data_.mode == NumberSetDialogData::Ttl;
    for (int id : kTtlOnly)
        surface_.SetVisible(id, ttl);
    surface_.SetText(ids::NumbersEnabled, Title());
    surface_.SetChecked(ids::NumbersEnabled, data_.enabled);
    surface_.ClearItems(ids::NumbersList);
    // Limits the list to the entries there are: TTL numbers use 0 ... 7, access channels 0 ... 5,
    // with entry 6 kept for the service item.
    const int count = std::clamp(data_.count, 0, ttl ? 8 : 6);
    for (int n = 1; n <= count; ++n)
        surface_.AddItem(ids::NumbersList, ttl ? TtlItemText(n) : Formatted(str::AccessChannelItem, n), n - 1);
    // Added even with no channels, so the access list is never empty.
    if (!ttl)
        surface_.AddItem(ids::NumbersList, str::AccessServiceItem, 6);
    EnableDependants();
    // No entry is in the fields yet. With a TTL count of 0 it stays that way, and TakeFields then
    // stores nothing.
    current_ = -1;
    if (surface_.ItemCount(ids::NumbersList) > 0) {
        surface_.SetCurrentIndex(ids::NumbersList, 0);
        ShowEntry(EntryOfItem(0));
    }
}

int NumberSetDialog::EntryOfItem(int item) const
{
    // With three access channels the items are 0 ... 3, and item 3 stands for entry 6.
    const int items = surface_.ItemCount(ids::NumbersList);
    if (item < 0 || item >= items)
        return -1;
    // The last item of the access list is the service entry, wherever it stands.
    if (data_.mode == NumberSetDialogData::Access && item == items - 1)
        return 6;
    return item;
}

int NumberSetDialog::ItemOfEntry(int entry) const
{
    // The reverse of EntryOfItem; -1 passes through as "no item".
    if (data_.mode == NumberSetDialogData::Access && entry == 6)
        return surface_.ItemCount(ids::NumbersList) - 1;
    return entry;
}

void NumberSetDialog::EnableDependants()
{
    // Follows the check box on screen, not data_.enabled, which changes only in OnOk.
    const bool on = surface_.IsChecked(ids::NumbersEnabled);
    for (int id : kDependants)
        surface_.SetEnabled(id, on);
}

bool NumberSetDialog::TakeFields()
{
    // The texts are gathered here first and stored only when all seven pass, so a refused field
    // leaves the entry as it was.
    std::array<std::string, 7> texts;
    const int fieldIds[7] = {ids::EditorPrefix,     ids::EditorNumbers[0], ids::EditorNumbers[1], ids::EditorNumbers[2],
                             ids::EditorNumbers[3], ids::EditorNumbers[4], ids::EditorNumbers[5]};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto text = TypedTextOrRefuse(surface_, ui_, fieldIds[i]);
        if (!text)
            return false;
        if (text->size() > kTextLimit) {
            ui_.Message(TooLong());
            return false;
        }
        texts[i] = *text;
    }
    // The fields are checked even when there is no entry to store them in.
    if (current_ < 0)
        return true;
    SlottedPhoneBookEntry& e = data_.entries[static_cast<std::size_t>(current_)];
    e.prefix = texts[0];
    for (std::size_t k = 0; k < 6; ++k)
        e.numbers[k] = texts[k + 1];
    // These two come from the members, since the configuration control only displays the name.
    e.configuration = configuration_;
    e.slot = slot_;
    return true;
}

void NumberSetDialog::ShowEntry(int entry)
{
    current_ = entry;
    // Without an entry the fields keep what they show.
    if (entry < 0)
        return;
    const SlottedPhoneBookEntry& e = data_.entries[static_cast<std::size_t>(entry)];
    configuration_ = e.configuration;
    slot_ = e.slot;
    surface_.SetText(ids::EditorPrefix, e.prefix);
    for (std::size_t k = 0; k < 6; ++k)
        surface_.SetText(ids::EditorNumbers[k], e.numbers[k]);
    ShowFields();
}

void NumberSetDialog::ShowFields() { surface_.SetText(ids::NumbersConfig, configuration_); }

bool NumberSetDialog::OnSelectionChange()
{
    // The list already stands on the new item, while current_ still names the entry whose fields
    // must be taken.
    const int item = surface_.CurrentIndex(ids::NumbersList);
    if (!TakeFields()) {
        // After a refusal the list goes back to the entry still in the fields, so that the two do
        // not drift apart.
        surface_.SetCurrentIndex(ids::NumbersList, ItemOfEntry(current_));
        return false;
    }
    ShowEntry(EntryOfItem(item));
    return true;
}

void NumberSetDialog::OnEnabledCheck()
{
    // A refusal does not hold back the check box: the controls are switched either way, and the
    // entry keeps its earlier values.
    TakeFields();
    EnableDependants();
}

void NumberSetDialog::OnPhoneBook()
{
    PhoneBookDialogSetup setup;
    setup.view = PhoneBookView::Picker;
    setup.slotNames = data_.slotNames;
    setup.configs = data_.configs;
    setup.path = data_.phoneBookPath;
    PhoneBookDialogResult result;
    // Cancelled: fields, configuration and slot stay as they were.
    if (!phoneBook_.RunPhoneBookDialog(setup, result))
        return;
    // Fills only the controls; the entry itself gets the numbers at the next TakeFields.
    surface_.SetText(ids::EditorPrefix, result.chosen.prefix);
    for (std::size_t k = 0; k < 6; ++k)
        surface_.SetText(ids::EditorNumbers[k], result.chosen.numbers[k]);
    // 0 means no slot. The old slot belonged to the previous configuration and must not stay with
    // the new one.
    slot_ = 0;
    // Access entries carry no configuration, so one from the phone book is dropped.
    if (data_.mode != NumberSetDialogData::Ttl) {
        configuration_.clear();
        ShowFields();
        return;
    }
    // Converted to the display name, the form the comparison with the slot names below uses.
    configuration_ = DisplayNameOf(result.chosen.configuration, data_.configs);
    ShowFields();
    // An entry without a configuration needs no slot.
    if (configuration_.empty())
        return;
    for (std::size_t k = 0; k < data_.slotNames.size(); ++k) {
        if (data_.slotNames[k] == configuration_) {
            // Slots count from 1: a match at index 2 gives slot 3.
            slot_ = static_cast<int>(k) + 1;
            return;
        }
    }
    // The configuration is in none of the slots, so the operator is told and the slot choice opens
    // at once. Cancelling it leaves the name with slot 0.
    ui_.Warning(str::HintTitle, str::TtlConfigNotStored);
    OnChoose();
}

void NumberSetDialog::OnChoose()
{
    if (data_.mode != NumberSetDialogData::Ttl || current_ < 0)
        return;
    CallButtonChoice choice;
    choice.form = CallButtonChoice::Configuration;
    choice.checksActive = false;
    // Entries count from 0, TTL numbers from 1.
    choice.name = TtlItemText(current_ + 1);
    choice.configuration = DisplayNameOf(configuration_, data_.configs);
    choice.slot = slot_;
    choice.instruction = str::TtlSlotInstruction;
    choice.slotNames = data_.slotNames;
    // Taken from the controls, not from data_, because what was typed may not have been stored
    // yet.
    choice.entry.prefix = surface_.Text(ids::EditorPrefix);
    for (std::size_t k = 0; k < 6; ++k)
        choice.entry.numbers[k] = surface_.Text(ids::EditorNumbers[k]);
    if (!phoneBook_.RunCallButtonDialog(choice))
        return;
    // The list may come back changed, and later searches for a slot must use the new names.
    data_.slotNames = choice.slotNames;
    configuration_ = choice.configuration;
    slot_ = choice.slot;
    ShowFields();
}

bool NumberSetDialog::OnOk()
{
    // The last entry edited has had no selection change to store it, so it is taken here; a
    // refusal keeps the dialog's enabled flag unsaved.
    if (!TakeFields())
        return false;
    data_.enabled = surface_.IsChecked(ids::NumbersEnabled);
    return true;
}

} // namespace velin
