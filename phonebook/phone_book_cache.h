#pragma once
// The PC phone book as the call handling keeps it: read and sorted once, and read again only when
// the file changed (another device, inode, size, modification or change time), so naming the
// partner of every call reads no file while nothing changed.

#include <cstddef>
#include <ctime>
#include <string>
#include <sys/types.h>
#include <vector>

#include "phonebook/phone_book.h"

namespace velin {

class PhoneBookCache {
public:
    // The list as the file at path holds it now (empty for a missing or unreadable file).
    const PhoneBookList& List(const std::string& path);
    // The list as last read, without looking at the file (the entries behind a filled list box).
    const PhoneBookList& Current() const { return list_; }
    // Lends the list as the file at path holds it now to the phone book dialog, which shows and
    // edits it in place instead of reading a copy; until GiveBack it is not read again, and a
    // lookup reads the file itself (the dialog's changes are not in the file yet).
    PhoneBookList& Borrow(const std::string& path);
    // changed: the borrower changed the list, so the next use reads the file again.
    void GiveBack(bool changed);
    bool Lent() const { return lent_; }
    // FindNameByNumber over the list as the file holds it, in file order.
    PartnerLookup FindNameByNumber(const std::string& path, const std::string& number, bool wholeNumber);
    // How often the file has been read.
    int Loads() const { return loads_; }

private:
    // What tells that a file changed; exists false when it could not be looked at.
    struct Stamp {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
        bool operator==(const Stamp& other) const;
    };
    static Stamp StampOf(const std::string& path);
    void Refresh(const std::string& path);

    PhoneBookList list_;
    std::vector<std::size_t> filePositions_; // list index of each record in file order
    std::string path_;
    Stamp stamp_;
    bool loaded_ = false;
    bool lent_ = false;
    bool readAgain_ = false; // the file was fresh when read: its times may not show the next change
    int loads_ = 0;
};

} // namespace velin
