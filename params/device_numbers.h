#pragma once
// What the stores of the reserved device entries share: the fetch telegram of one entry, a
// phone book line put into an entry, and the texts of the dialog's list.

#include <cstdint>
#include <string>
#include <vector>

#include "app/settings.h"
#include "phonebook/phone_book.h"
#include "phonebook/phone_book_line.h"

namespace velin {

// 'i', the name and zero bytes: nine data bytes (a longer name is cut so one zero stays).
std::vector<std::uint8_t> FetchEntryData(const std::string& name);

// Kind 0 sets the prefix, kinds 1 ... 6 that number, any other kind empties the entry's
// prefix and numbers. maxChars 0 takes the text as it is.
void ApplyLine(PhoneBookEntry& entry, const PhoneBookLine& line, std::size_t maxChars = 0);

// The entry's position in names (compared without regard to case), or -1.
int ReservedIndex(const std::string& name, const std::vector<std::string>& names);

// CfgName of the configuration whose CfgFile it is (case-insensitive), else the text itself.
std::string DisplayNameOf(const std::string& configuration, const settings::ConfigTables& configs);

// "Nummer %d (User-I/O Pin %2d)" of TTL number n (1 ... 8); pin 5 is not used.
std::string TtlItemText(int n);
int TtlPin(int n);

} // namespace velin
