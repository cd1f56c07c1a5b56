#pragma once
// The "Call Button Einstellungen" dialog's data: which configuration slot an entry goes with.
// Call buttons, speed dial, the Makeln number and the TTL numbers open it in their forms.

#include <array>
#include <string>

#include "app/settings.h"
#include "phonebook/phone_book.h"

namespace velin {

struct CallButtonChoice {
    enum Form { Configuration = 2, CallButton = 3, SpeedDial = 4, Makeln = 7 };
    int form = CallButton;
    std::string name;          // "Name :"
    std::string configuration; // "Konfiguration :", the configuration's display name
    std::string instruction;   // the text above the slot list
    std::array<std::string, 10> slotNames;
    PhoneBookEntry entry;      // what "Nummern" shows
    int slot = 0;              // 0 = " keine speichern", 1 ... 10 = slot 0 ... 9
    bool mustStore = false;    // out: the configuration must be stored into the slot
    bool checksActive = false; // choosing a slot asks the questions
};

// The choice for putting a PC entry on a call button or a speed-dial number: its name, the
// display name of its configuration, the slot instruction, the codec's slot names, the questions on.
CallButtonChoice EntrySlotChoice(int form, const PhoneBookEntry& entry, const settings::ConfigTables& configs,
                                 const std::array<std::string, 10>& slotNames);

} // namespace velin
