/*
 * Lets the operator choose where an entry's configuration goes: to no slot or to one of ten. Open
 * works out the preselection, OnSlotChosen moves it and may take it back after a question, and
 * OnOk turns it into the slot, the configuration and the store flag of the caller's choice. They
 * share selected_, which counts from 1 for real slots, so a slot's name is found at selected_ - 1.
 */
#include "phonebook/call_button_dialog.h"

#include "app/latin1.h"
#include "control/control_surface.h"
#include "control/ui_service.h"
#include "phonebook/phone_book_dialogs.h"
#include "phonebook/entry_editor.h"
#include "res/ids.h"
#include "res/strings.h"

namespace velin {

namespace {

constexpr int kYes = 6;
constexpr int kNo = 7;
constexpr int kOverwrite = 1;
constexpr int kCancel = 2;

int RadioId(int slot) { return slot == 0 ? ids::ChoiceNoSlot : ids::ChoiceSlots[slot - 1]; }

} // namespace

std::string CallButtonDialogTitle(int form)
{
    switch (form) {
    case CallButtonChoice::Configuration:
        return str::ConfigurationChoiceTitle;
    case CallButtonChoice::SpeedDial:
        return str::SpeedDialChoiceTitle;
    case CallButtonChoice::Makeln:
        return str::MakelnChoiceTitle;
    default:
        return str::CallButtonTitle;
    }
}

CallButtonDialog::CallButtonDialog(ControlSurface& surface, UiService& ui, PhoneBookDialogs& phoneBook,
                                   CallButtonChoice& choice)
    : surface_(surface), ui_(ui), phoneBook_(phoneBook), choice_(choice)
{
}

void CallButtonDialog::Open()
{
    // A slot outside 0 ... 10 falls back to 0. A slot that already carries the configuration's
    // name takes precedence over the given one: a match at slotNames[2] selects 3, and nothing
    // needs storing. With duplicates the first match counts.
    selected_ = choice_.slot >= 0 && choice_.slot <= 10 ? choice_.slot : 0;
    const bool something = !choice_.configuration.empty();
    if (something)
        for (int k = 0; k < 10; ++k)
            if (EqualsIgnoringCase(choice_.slotNames[k], choice_.configuration)) {
                selected_ = k + 1;
                choice_.mustStore = false;
                break;
            }
    surface_.SetText(ids::ChoiceName, choice_.name);
    surface_.SetText(ids::ChoiceConfiguration, choice_.configuration);
    surface_.SetText(ids::ChoiceNoSlot, str::NoSlotItem);
    for (int k = 0; k < 10; ++k) {
        const std::string& name = choice_.slotNames[k];
        surface_.SetText(ids::ChoiceSlots[k], " " + std::to_string(k) + " : " + name);
        // An empty slot can only take something to store.
        surface_.SetEnabled(ids::ChoiceSlots[k], !name.empty() || something);
    }
    surface_.SetText(ids::ChoiceInstruction, choice_.instruction);
    surface_.SetVisible(ids::ChoiceNumbers, choice_.form != CallButtonChoice::Configuration);
    surface_.SetText(ids::ChoiceGroup, Title());
    ShowSelection();
}

void CallButtonDialog::OnSlotChosen(int slot)
{
    if (slot < 0 || slot > 10)
        return;
    const int previous = selected_;
    selected_ = slot;
    // Without a configuration there is nothing to discard or to overwrite with, so the click is
    // accepted unasked.
    if (choice_.checksActive && !choice_.configuration.empty()) {
        if (slot == 0) {
            const int answer = ui_.FreeButtonBox(str::QuestionTitle, str::DiscardConfigurationQuestion,
                                                 {{kYes, str::Yes}, {kNo, str::No}}, kYes, kNo);
            if (answer != kYes)
                selected_ = previous;
        } else if (!choice_.slotNames[slot - 1].empty()) {
            const int answer = ui_.FreeButtonBox(str::QuestionTitle, str::SlotOccupiedQuestion,
                                                 {{kOverwrite, str::OverwriteButton}, {kCancel, str::CancelButton}},
                                                 kOverwrite, kCancel);
            if (answer != kOverwrite)
                selected_ = previous;
        }
    }
    // Runs after a refusal as well, which puts the radio buttons back on the previous slot.
    ShowSelection();
}

void CallButtonDialog::OnOk()
{
    // An entry with a configuration either loses it (slot 0) or keeps it, and then needs a store
    // unless the slot's name is exactly equal. This comparison respects case, while the one in
    // Open does not.
    if (!choice_.configuration.empty()) {
        if (selected_ == 0) {
            choice_.configuration.clear();
            choice_.mustStore = false;
        } else {
            choice_.mustStore = choice_.configuration != choice_.slotNames[selected_ - 1];
        }
    } else if (selected_ > 0) {
        // An entry without a configuration adopts the one named in the slot. The codec already
        // holds it there, so no store follows.
        choice_.configuration = choice_.slotNames[selected_ - 1];
        choice_.mustStore = false;
    }
    choice_.slot = selected_;
}

void CallButtonDialog::OnNumbers()
{
    EntryEditorInput input;
    input.entry = choice_.entry;
    input.readOnly = true;
    input.slotNames = choice_.slotNames;
    EntryEditorResult ignored;
    phoneBook_.RunEntryEditor(input, ignored);
}

void CallButtonDialog::ShowSelection()
{
    // Sets all eleven buttons explicitly, so the one chosen before is cleared too.
    for (int s = 0; s <= 10; ++s)
        surface_.SetChecked(RadioId(s), s == selected_);
}

} // namespace velin
