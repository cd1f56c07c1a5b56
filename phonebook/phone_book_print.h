#pragma once
// The menu command "Drucken": the slot names, the codec's speed-dial list and phone book and the
// PC phone book, printed as plain lines on the printer the operator chooses.

#include <string>

namespace velin {

class ConfigurationSlots;
class DevicePhoneBook;
class PollHold;
class PhoneBookDialogs;
struct AppContext;

// printf-style formats of the printout, with Latin-1 texts.
std::string FormatSpeedDialLine(int number, const std::string& name, const std::string& configuration);
std::string FormatPhoneBookLine(const std::string& name, const std::string& configuration);

// Holds back the poll cycle while it prints; nothing without a device phone book.
void PrintPhoneBooks(PhoneBookDialogs& dialogs, PollHold& poll, const AppContext& app, const ConfigurationSlots* configSlots,
                     DevicePhoneBook* book);

} // namespace velin
