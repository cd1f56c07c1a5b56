/*
 * Prepares the slot dialog's data for a phone book entry, with the questions switched on and the
 * slot left at 0, so that the dialog finds a preselection by configuration name.
 */
#include "phonebook/call_button_choice.h"

#include "res/strings.h"

namespace velin {

CallButtonChoice EntrySlotChoice(int form, const PhoneBookEntry& entry, const settings::ConfigTables& configs,
                                 const std::array<std::string, 10>& slotNames)
{
    CallButtonChoice choice;
    choice.form = form;
    choice.name = entry.name;
    // An empty configuration stays empty, which the dialog takes as having nothing to store.
    choice.configuration =
        entry.configuration.empty() ? std::string() : ConfigurationDisplayName(entry.configuration, configs);
    choice.instruction = str::SlotInstruction;
    choice.slotNames = slotNames;
    choice.entry = entry;
    choice.checksActive = true;
    return choice;
}

} // namespace velin
