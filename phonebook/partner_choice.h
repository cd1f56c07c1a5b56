#pragma once
// What the phone books need of the call handling: the partner list's phone book, choosing a
// partner, and sending the numbers of the slots.

#include "phonebook/phone_book.h"
#include "phonebook/phone_book_cache.h"

namespace velin {

class PartnerChoice {
public:
    // Fills the partner name and the number slots from an entry and sends the numbers.
    virtual void SelectPartner(const PhoneBookEntry& entry) = 0;
    // Takes the name and the entry's numbers (prefix before each) into the slots; sends nothing.
    virtual void TakePartnerNumbers(const std::string& name, const PhoneBookEntry& entry) = 0;
    // One number telegram per slot; nothing behind a gap.
    virtual void SendPartnerNumbers() = 0;
    // The PC phone book behind the partner list.
    virtual PhoneBookCache& PhoneBook() = 0;

protected:
    ~PartnerChoice() = default;
};

} // namespace velin
