/*
 * Keeps a local copy of what the codec's call buttons hold and writes new contents to them.
 * TakeLine builds the copy from incoming phone book lines. OnStore asks for a slot and hands the
 * result to StoreCallButton, which updates the copy and borrows DevicePhoneBook for the
 * configuration and the fields before sending its own store telegram. OnView shows the copy
 * without asking the codec.
 */
#include "phonebook/call_buttons.h"

#include "app/latin1.h"
#include "app/timing.h"
#include "control/configuration_switch.h"
#include "control/config_slots.h"
#include "control/frame_state.h"
#include "control/telegram_sender.h"
#include "phonebook/call_button_choice.h"
#include "phonebook/device_phone_book.h"
#include "phonebook/entry_editor.h"
#include "phonebook/phone_book_dialogs.h"
#include "res/strings.h"

namespace velin {

namespace {
constexpr std::size_t kButtonTextLimit = 20;
}

PhoneBookLineSink::Use CallButtons::TakeLine(const PhoneBookLine& line)
{
    int b = -1;
    // Button 0 answers to "1 key1", button 2 to "3 key3".
    for (int k = 0; k < 3; ++k)
        if (EqualsIgnoringCase(line.name, std::to_string(k + 1) + " key" + std::to_string(k + 1)))
            b = k;
    if (b < 0)
        return Use::NotMine;
    PhoneBookEntry& e = entries[static_cast<std::size_t>(b)];
    e.name = "Call Button " + std::to_string(b + 1);
    const std::string text = line.text.substr(0, kButtonTextLimit);
    if (line.kind == PhoneBookLine::kPrefix) {
        e.prefix = text;
    } else if (line.IsNumber()) {
        // Kinds count numbers from 1, the array from 0: kind 6 fills numbers[5].
        e.numbers[line.kind - 1] = text;
    } else {
        // Any other kind empties the button's entry, including the name just set.
        e = PhoneBookEntry();
        return Use::Only;
    }
    const int slot = line.SlotIndex();
    e.configuration = slot >= 0 && slots_ ? slots_->names[static_cast<std::size_t>(slot)] : std::string();
    buttonSlots[static_cast<std::size_t>(b)] = slot >= 0 ? line.slotByte : 0;
    return Use::Only;
}

bool CallButtons::StoreCallButton(int b, const PhoneBookEntry& entry, int slot, const std::string& configuration,
                                  bool mustStore)
{
    if (b < 0 || b > 2 || !book_)
        return false;
    entries[static_cast<std::size_t>(b)].CopyFrom(entry);
    buttonSlots[static_cast<std::size_t>(b)] = slot;
    DevicePhoneBook& book = *book_;
    // busy covers the whole sequence, so both ways out from here must clear it.
    book.busy = true;
    DevicePhoneBook::SlotPreparation prep;
    if (mustStore && slot >= 1 && slot <= 10) {
        prep = book.StoreConfigurationInSlot(slot, configuration, Times().buttonActivateWait, static_cast<std::uint32_t>(Times().buttonStorePause));
        if (!prep.ok) {
            book.busy = false;
            return false;
        }
    }
    // The fields go first; the store telegram then assigns them to the button. It names the button
    // by index instead of text: slot value 5 on the third button is sent as 3D 05 02 00.
    book.SendFields(entry);
    const std::uint8_t store[] = {0x3D, static_cast<std::uint8_t>(slot), static_cast<std::uint8_t>(b), 0};
    sender_.SendControlRaw(store, static_cast<std::uint32_t>(Times().buttonStorePause));
    // Comes after the store telegram, and acts only if storing the slot had replaced another
    // active configuration.
    book.RestoreConfiguration(prep);
    book.busy = false;
    return true;
}

void CallButtons::OnStore(int button, const PhoneBookEntry* selected, const settings::ConfigTables& configs)
{
    if (!selected || button < 1 || button > 3)
        return;
    // A copy, because selected may point into a list that changes while the dialog runs.
    const PhoneBookEntry entry = *selected;
    CallButtonChoice choice = EntrySlotChoice(CallButtonChoice::CallButton, entry, configs,
                                              slots_ ? slots_->names : std::array<std::string, 10>{});
    if (!dialogs_.RunCallButtonDialog(choice))
        return;
    // The dialog counts buttons from 1, StoreCallButton from 0.
    StoreCallButton(button - 1, entry, choice.slot, choice.configuration, choice.mustStore);
}

void CallButtons::OnView(int button)
{
    if (button < 1 || button > 3)
        return;
    EntryEditorInput input;
    input.entry = entries[static_cast<std::size_t>(button - 1)];
    input.readOnly = true;
    if (slots_)
        input.slotNames = slots_->names;
    input.configs = configurations_.Tables();
    EntryEditorResult ignored;
    dialogs_.RunEntryEditor(input, ignored);
}

} // namespace velin
