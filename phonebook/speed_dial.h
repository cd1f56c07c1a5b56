#pragma once
// Speed-dial entries of the codec's phone book: names "*N name" carry the number N.

#include <array>
#include <optional>
#include <string>

#include "phonebook/phone_book.h"

namespace velin {

// N of a speed-dial name: the text up to the first blank is longer than one character, begins
// with "*" and a decimal number follows it; nullopt otherwise ("*abc", "*", "Bern").
std::optional<int> ParseSpeedDialNumber(const std::string& name);
// The smallest N in 1 ... 100 that no entry of the list uses; nullopt when all are used.
std::optional<int> FirstFreeSpeedDial(const PhoneBookList& list);
// "*N name".
std::string SpeedDialEntryName(int n, const std::string& name);
// For N = 0 ... 99 the name text from its first blank on (" Bern"), "" for a free number.
std::array<std::string, 100> SpeedDialNames(const PhoneBookList& list);

} // namespace velin
