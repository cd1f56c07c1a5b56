#pragma once
// The codec's own phone book as the frame keeps it: the list read with 'l', the detail entry of
// the last 'i' request, and the telegrams that fetch, store and delete entries. The device
// settings kept under reserved names (call buttons, access and TTL numbers, the backup number)
// are written through StoreDeviceEntry too.

#include <cstdint>
#include <string>

#include "phonebook/phone_book.h"
#include "phonebook/phone_book_line.h"

namespace velin {

class CMainFrame;

class DevicePhoneBook {
public:
    explicit DevicePhoneBook(CMainFrame& frame);

    // A line the router gave the device phone book (list lines and the detail entry).
    void OnLine(const PhoneBookLine& line);

    // Fetches the fields of one entry: 'i', waits (window disabled, events pumped) until the
    // entry is complete or the limit passes; returns what arrived (empty after a time-out).
    SlottedPhoneBookEntry FetchDeviceEntry(const std::string& name);
    // Writes one entry into the codec ('<' for prefix and numbers 1 ... 6, then '='), storing
    // the configuration into the slot first when that is needed or forced. false when nothing
    // was written (the configuration is not in the configuration list).
    bool StoreDeviceEntry(const std::string& name, const PhoneBookEntry& entry, int slot,
                          const std::string& configuration, bool force);
    // 'm': deletes an entry; a speed-dial name "*N ..." is sent as its marker "*N".
    void DeleteDeviceEntry(const std::string& name);

    PhoneBookList list;           // the device phone book, name and configuration only
    SlottedPhoneBookEntry detail; // the entry last requested
    bool detailComplete = false;
    bool listComplete = false;
    bool busy = false;            // an entry is being written: periodic traffic holds back

private:
    // '<' with the field index and its text.
    void SendField(int index, const std::string& text);

    CMainFrame& frame_;
};

} // namespace velin
