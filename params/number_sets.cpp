/*
 * Takes a set of reserved phone book entries from the codec, has them edited in one dialog and
 * sends the changed ones back. Fetch asks for the names in order and opens the wait; the answers
 * come in through TakeLine, which fills entries and, on the closing line of the last name, calls
 * OpenDialog. That compares the dialog's result with a snapshot, stores what differs and then
 * updates the switch bit. kind_ selects the names, the bit and the treatment of slots, while
 * fetchWaiting ties the dialog to a request that is still awaited.
 */
#include "params/number_sets.h"

#include "app/timing.h"
#include "control/configuration_switch.h"
#include "control/config_slots.h"
#include "app/app_context.h"
#include "control/current_link.h"
#include "control/frame_state.h"
#include "control/limited_wait.h"
#include "control/sent_settings.h"
#include "control/telegram_sender.h"
#include "link/codec_link_interface.h"
#include "control/status_decoder.h"
#include "params/backup_parameters.h"
#include "params/device_numbers.h"
#include "params/number_set_dialog.h"
#include "phonebook/device_phone_book.h"
#include "res/strings.h"
#include "params/params_dialogs.h"

namespace velin {

namespace {

const std::vector<std::string> kAccessNames = {"_inc1", "_inc2", "_inc3", "_inc4", "_inc5", "_inc6", "_incS"};
const std::vector<std::string> kTtlNames = {"_ttl1", "_ttl2", "_ttl3", "_ttl4", "_ttl5", "_ttl6", "_ttl7", "_ttl8"};

constexpr int kFlagsAccess = 0x08 | 0x20; // either bit: the codec keeps access numbers
constexpr int kFlagsBoth = 0x10 | 0x20;   // both bits: TTL numbers (and backup parameters)

} // namespace

NumberSetStore::NumberSetStore(const DeviceParameterParts& parts, Kind kind, const ConfigurationSlots* configSlots)
    : parts_(parts), kind_(kind), configSlots_(configSlots)
{
    entries.resize(Names().size());
}

const std::vector<std::string>& NumberSetStore::Names() const { return kind_ == Kind::Access ? kAccessNames : kTtlNames; }

bool NumberSetStore::MenuEnabled() const
{
    if (!parts_.app.fullMenu)
        return false;
    const BackupParameterReport& r = parts_.status.backupReport;
    const int flags = parts_.status.deviceFlags;
    // The two functions exclude each other: while one is reported on, the other's menu command
    // stays off. Flags 0x20 alone satisfy the access test, but not the TTL test, which also needs
    // 0x10.
    if (kind_ == Kind::Access)
        return !r.ttlDialling && (flags & kFlagsAccess) != 0;
    return !r.accessProtection && (flags & kFlagsBoth) == kFlagsBoth;
}

void NumberSetStore::Fetch()
{
    // Lines that arrive without this flag still update entries, but open no dialog.
    fetchWaiting = true;
    for (const std::string& name : Names())
        parts_.sender.SendControlRaw(FetchEntryData(name), 0);
    if (kind_ == Kind::Access)
        parts_.wait.ShowWait(str::AccessFetchWait, Times().accessFetchLimit);
    else
        parts_.wait.ShowWait(str::TtlFetchWait, Times().ttlFetchLimit);
}

PhoneBookLineSink::Use NumberSetStore::TakeLine(const PhoneBookLine& line)
{
    const int k = ReservedIndex(line.name, Names());
    if (k < 0)
        return Use::NotMine;
    SlottedPhoneBookEntry& e = entries[static_cast<std::size_t>(k)];
    ApplyLine(e, line);
    if (kind_ == Kind::Ttl) {
        const int slot = line.SlotIndex();
        e.configuration = slot >= 0 && configSlots_ ? configSlots_->names[static_cast<std::size_t>(slot)]
                                                          : std::string();
        e.slot = slot >= 0 ? line.slotByte : 0;
    }
    const bool last = k + 1 == static_cast<int>(Names().size());
    // The requests went out in the order of Names(), so the last name's closing line stands for
    // the end of the whole set. Its earlier kinds just fill their fields.
    if (fetchWaiting && last && (line.kind == 6 || line.kind == 0xFF))
        OpenDialog();
    return Use::Only;
}

void NumberSetStore::OpenDialog()
{
    // The wait and the flag go before the modal dialog runs; a repeated last line meanwhile must
    // not open a second one.
    parts_.wait.CloseWait();
    fetchWaiting = false;

    const BackupParameterReport& report = parts_.status.backupReport;
    const bool access = kind_ == Kind::Access;
    NumberSetDialogData data;
    data.mode = access ? NumberSetDialogData::Access : NumberSetDialogData::Ttl;
    data.enabled = access ? report.accessProtection != 0 : report.ttlDialling != 0;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        data.entries[k] = entries[k];
        if (access)
            data.entries[k].slot = 0;
    }
    // Taken after the access slots were zeroed, so that this reset does not count as an edit. The
    // array has 8 places, of which access uses 7.
    const std::vector<SlottedPhoneBookEntry> before(data.entries.begin(), data.entries.begin() + entries.size());
    const int flags = parts_.status.deviceFlags;
    // Bit 0x10 is tested first: flags 0x18 give 4 items, 0x08 gives 6, and 0x20 alone gives 0,
    // which leaves the service item.
    data.count = !access ? 8 : (flags & 0x10) ? 4 : (flags & 0x08) ? 6 : 0;
    if (configSlots_)
        data.slotNames = configSlots_->names;
    data.configs = parts_.configurations.Tables();
    data.phoneBookPath = PhoneBookPath(parts_.app.profile, parts_.app.programDirectory);

    if (!parts_.dialogs.RunNumberSetDialog(data))
        return;

    for (std::size_t k = 0; k < entries.size(); ++k) {
        SlottedPhoneBookEntry& e = entries[k];
        e = data.entries[k];
        if (access)
            e.prefix.clear();
        const bool changed = e.Differs(before[k]) || (!access && e.slot != before[k].slot);
        if (!changed)
            continue;
        if (access)
            parts_.devicePhoneBook.StoreDeviceEntry(Names()[k], e, 0, std::string(), false);
        else
            parts_.devicePhoneBook.StoreDeviceEntry(Names()[k], e, e.slot, e.configuration, false);
    }

    // report is a reference, so the byte is read as it stands after the dialog. Just this
    // function's bit changes: 0x05 with access switched on becomes 0x07; switched off it stays
    // 0x05 and no telegram is sent.
    const std::uint8_t oldB = report.bootModeByte1;
    const auto newB = static_cast<std::uint8_t>(data.enabled ? oldB | SwitchBit() : oldB & ~SwitchBit());
    parts_.sent.NoteBootModeBytes(report.bootModeByte0, newB, report.bootModeByte2);
    if (newB != oldB)
        parts_.sender.SendControl(106, 4, newB, 0, static_cast<std::uint32_t>(Times().numberSwitchPause));

    if (CodecLink* link = parts_.links.link()) {
        link->SendQueueMarker();
        parts_.wait.ShowWait(str::ParamsWriting, Times().paramsWriteLimit);
    }
}

} // namespace velin
