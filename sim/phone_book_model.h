#pragma once
// The simulated codec's own phone book: named entries with prefix, six numbers and a slot, the
// reserved names that carry device settings among them. It answers 'l' (list lines, then the
// end line), 'i' (prefix and number lines, or the no-such-entry kind), 'm' (delete), '<' (one
// field of the entry about to be stored) and '=' (store under a name, or on a call button).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "link/telegram.h"

namespace velin::sim {

struct PhoneBookModelEntry {
    std::string name;
    std::string prefix;
    std::array<std::string, 6> numbers;
    std::uint8_t slotByte = 0; // slot + 1, 0 = none
};

struct PhoneBookModel {
    PhoneBookModel(); // reserved names, a few partners and speed-dial entries

    std::vector<PhoneBookModelEntry> entries;
    std::array<std::string, 7> pending; // '<' fields 0 (prefix) ... 6, taken by the next '='

    // Case-insensitive; null when there is none.
    PhoneBookModelEntry* Find(const std::string& name);
    const PhoneBookModelEntry* Find(const std::string& name) const;
    // Creates the entry when there is none.
    PhoneBookModelEntry& Put(const std::string& name);
    // The entry's name, or for a marker "*N" the speed-dial entry N. true when one went.
    bool Delete(const std::string& name);
};

// Status 105 lines for one request; false when the telegram is none of the phone book's.
bool RespondPhoneBook(PhoneBookModel& book, const TelegrammTyp& t, std::size_t L, std::vector<TelegrammTyp>& out);

// "name | prefix | numbers | slot" per entry, one a line.
std::string DescribePhoneBook(const PhoneBookModel& book);

} // namespace velin::sim
