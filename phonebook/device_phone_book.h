#pragma once
// The codec's own phone book as the frame keeps it: the list read with 'l', the detail entry of
// the last 'i' request, and the telegrams that fetch, store and delete entries. The device
// settings kept under reserved names (call buttons, access and TTL numbers, the backup number)
// are written through StoreDeviceEntry too. The menu commands "VELIN", "Kurzwahl" and
// "Makeln, Rufweiterleitungsnr." and storing a PC entry as speed-dial entry live here as well.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/settings.h"
#include "control/frame_observer.h"
#include "phonebook/phone_book.h"
#include "phonebook/phone_book_line.h"

namespace velin {

class CodecLink;
class ConfigurationSlots;
class ConfigurationSwitch;
class FrameWindow;
class LimitedWait;
class PartnerChoice;
class PhoneBookDialogs;
class ShutdownCountdown;
class TelegramSender;
class UiService;
struct PhoneBookDialogResult;

// What the device phone book works with. The pointers may be null: no configuration switching,
// no slot names and stores. A chosen entry goes to the call handling (partners).
struct DevicePhoneBookParts {
    TelegramSender& sender;
    LimitedWait& wait;
    UiService& ui;
    FrameWindow& window;
    ShutdownCountdown& countdown;
    PhoneBookDialogs& dialogs;
    PartnerChoice& partners;
    std::function<CodecLink*()> link; // the link telegrams go through now, null while none
    ConfigurationSwitch& configurations;
    ConfigurationSlots* configSlots = nullptr;
};

// The configuration of the list that a configuration text names: the first CfgName equal to it
// (case-insensitive; what the "Call Button Einstellungen" dialog shows), else the first CfgFile
// equal to it (what PC phone book entries carry). -1 when none does.
int ResolveConfiguration(const settings::ConfigTables& configs, const std::string& text);

class DevicePhoneBook : public FrameObserver {
public:
    explicit DevicePhoneBook(DevicePhoneBookParts parts) : p_(std::move(parts)) {}

    // A line the router gave the device phone book (list lines and the detail entry).
    void OnLine(const PhoneBookLine& line);

    // 'l' with the wait dialog; the end-of-list line opens the phone book dialog in view when
    // openDialog is set. Clears the list first.
    void RequestDevicePhoneBook(bool openDialog, std::optional<PhoneBookView> view);
    // Reads the list without a dialog, the main window disabled meanwhile: true when the end of
    // the list came within the limit.
    bool ReadDevicePhoneBook();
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

    // Menu commands "VELIN" (Device) and "Kurzwahl" (SpeedDial).
    void OnPhoneBookCommand(PhoneBookView view);
    // The phone book dialog on the device list, and what its OK writes back.
    void OpenDeviceDialog(PhoneBookView view);
    // "Makeln, Rufweiterleitungsnr.": the entry "M0" in the editor's Makeln layout.
    void EditMakeln();
    // "Speichern" of "Kurzwahlnr." in the Partners view: the pop-up menu of the numbers 0 ... 99,
    // then the slot choice, then the entry goes to the codec.
    void StoreAsSpeedDial(const PhoneBookEntry* selected, const settings::ConfigTables& configs);

    // The configuration step shared with the call buttons: when the configuration must go into
    // slot (1 ... 10) first, activate it, store it, and say what to restore afterwards.
    struct SlotPreparation {
        bool ok = true;       // false: not in the configuration list (the operator was told)
        int restore = -1;     // the configuration to activate again afterwards, or -1
    };
    SlotPreparation StoreConfigurationInSlot(int slot, const std::string& configuration, int activateWaitMs,
                                             std::uint32_t storePauseMs);
    void RestoreConfiguration(const SlotPreparation& prep);
    // '<' for the prefix and numbers 1 ... 6 of an entry about to be stored.
    void SendFields(const PhoneBookEntry& entry);

    // FrameObserver: the wait dialog's limit passed, so a pending list opens no dialog.
    void OnWaitLimitPassed() override;
    // FrameObserver: an entry being written holds back the poll cycle.
    bool HoldsBackPolling() const override { return busy; }

    PhoneBookList list;           // the device phone book, name and configuration only
    SlottedPhoneBookEntry detail; // the entry last requested
    bool detailComplete = false;
    bool listComplete = false;
    bool openWhenComplete = false;
    std::optional<PhoneBookView> openView;
    bool busy = false;            // an entry is being written: periodic traffic holds back

private:
    // '<' with the field index and its text.
    void SendField(int index, const std::string& text);
    void WriteBack(PhoneBookDialogResult& result);

    DevicePhoneBookParts p_;
};

} // namespace velin
