#pragma once
// The codec's three call buttons, kept as the reserved entries "1 key1" ... "3 key3": filled
// from their phone book lines, and written with StoreCallButton. The phone book dialog's group
// "Call Buttons" stores a PC entry on a button and shows what a button holds.

#include <array>
#include <string>

#include "phonebook/phone_book.h"
#include "phonebook/phone_book_line.h"

namespace velin {

class ConfigurationSlots;
class DevicePhoneBook;
class TelegramSender;
class PhoneBookDialogs;
class ConfigurationSwitch;

class CallButtons : public PhoneBookLineSink {
public:
    // configSlots and book may be null: no slot names, and no button is written.
    CallButtons(TelegramSender& sender, PhoneBookDialogs& dialogs, const ConfigurationSwitch& configurations,
                const ConfigurationSlots* configSlots, DevicePhoneBook* book)
        : sender_(sender), dialogs_(dialogs), configurations_(configurations), slots_(configSlots), book_(book)
    {
    }

    // Lines of "1 key1", "2 key2", "3 key3" (any case) fill button 0, 1, 2.
    Use TakeLine(const PhoneBookLine& line) override;

    // Copies the entry onto button b (0 ... 2) and writes it into the codec, storing the
    // configuration into the slot first when mustStore is set. false when the codec was not
    // written (the configuration is not in the configuration list; the copy is kept).
    bool StoreCallButton(int b, const PhoneBookEntry& entry, int slot, const std::string& configuration, bool mustStore);

    // The phone book dialog's "Speichern" (button 1 ... 3, 0 = none checked) and "Betrachten".
    void OnStore(int button, const PhoneBookEntry* selected, const settings::ConfigTables& configs);
    void OnView(int button);

    std::array<PhoneBookEntry, 3> entries;
    std::array<int, 3> buttonSlots{}; // 0 = no configuration, 1 ... 10 = slot 0 ... 9

private:
    TelegramSender& sender_;
    PhoneBookDialogs& dialogs_;
    const ConfigurationSwitch& configurations_;
    const ConfigurationSlots* slots_;
    DevicePhoneBook* book_;
};

} // namespace velin
