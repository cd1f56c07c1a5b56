#pragma once
// The main frame's command "PC": the phone book dialog in the Partners view, and handing the
// chosen partner over for dialling.

namespace velin {

class CallButtons;
class ConfigurationSlots;
class ConfigurationSwitch;
class DevicePhoneBook;
class PartnerChoice;
class PhoneBookDialogs;
class ShutdownCountdown;
struct AppContext;
struct CodecStatus;

// What the command works with. The pointers may be null: without call buttons or device phone
// book their groups store nothing.
struct PcPhoneBookParts {
    ShutdownCountdown& countdown;
    PhoneBookDialogs& dialogs;
    const AppContext& app;
    const CodecStatus& status;
    PartnerChoice& calls;
    ConfigurationSwitch& configurations;
    const ConfigurationSlots* configSlots = nullptr;
    CallButtons* callButtons = nullptr;
    DevicePhoneBook* devicePhoneBook = nullptr;
};

void OpenPcPhoneBook(const PcPhoneBookParts& parts);

} // namespace velin
