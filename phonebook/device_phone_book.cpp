/*
 * Reads, edits and rewrites the phone book kept in the codec. Requests go out as telegrams and the
 * answers return through OnLine, which fills either list or the single entry detail and sets the
 * matching completion flag. ReadDevicePhoneBook and FetchDeviceEntry pump messages until their
 * flag is set or the time limit passes; the menu command instead returns at once and lets the
 * end-of-list line open the dialog. Writing follows a fixed order: put the configuration into its
 * slot if needed, send the fields, send the store telegram, then reload the configuration that was
 * active before.
 */
#include "phonebook/device_phone_book.h"
#include "phonebook/partner_choice.h"

#include <vector>

#include "app/latin1.h"
#include "app/timing.h"
#include "control/config_slots.h"
#include "control/configuration_switch.h"
#include "control/frame_state.h"
#include "control/frame_window.h"
#include "control/limited_wait.h"
#include "control/shutdown_countdown.h"
#include "control/telegram_sender.h"
#include "control/ui_service.h"
#include "link/codec_link.h"
#include "phonebook/call_button_choice.h"
#include "phonebook/entry_editor.h"
#include "phonebook/phone_book_dialog.h"
#include "phonebook/speed_dial.h"
#include "res/ids.h"
#include "res/strings.h"
#include "phonebook/phone_book_dialogs.h"

namespace velin {

namespace {

constexpr std::uint8_t kList = 0x6C;   // 'l'
constexpr std::uint8_t kFetch = 0x69;  // 'i'
constexpr std::uint8_t kDelete = 0x6D; // 'm'
constexpr std::uint8_t kField = 0x3C;  // '<'
constexpr std::uint8_t kStore = 0x3D;  // '='

// code, text, zero, and a filler byte when asked.
std::vector<std::uint8_t> TextTelegram(std::uint8_t code, std::initializer_list<std::uint8_t> lead,
                                       const std::string& text, bool filler)
{
    // With code 0x3D, lead 3, text "Abc" and the filler, the result is 3D 03 41 62 63 00 00. That
    // is 3 + 1 + 3 bytes, the reserved size; without the filler one byte stays unused.
    std::vector<std::uint8_t> d;
    d.reserve(3 + lead.size() + text.size());
    d.push_back(code);
    d.insert(d.end(), lead.begin(), lead.end());
    for (char c : text)
        d.push_back(static_cast<std::uint8_t>(c));
    d.push_back(0);
    if (filler)
        d.push_back(0);
    return d;
}

} // namespace

// Returns the index in the configuration list, or -1 for an empty or unknown text. All display
// names are tried before the first file name, so a text that is one configuration's name and
// another's file resolves to the name. Unused table places are skipped.
int ResolveConfiguration(const settings::ConfigTables& configs, const std::string& text)
{
    if (text.empty())
        return -1;
    for (int i = 0; i < settings::kConfigCount; ++i)
        if (!configs.names[static_cast<std::size_t>(i)].empty() &&
            EqualsIgnoringCase(configs.names[static_cast<std::size_t>(i)], text))
            return i;
    for (int i = 0; i < settings::kConfigCount; ++i)
        if (!configs.files[static_cast<std::size_t>(i)].empty() &&
            EqualsIgnoringCase(configs.files[static_cast<std::size_t>(i)], text))
            return i;
    return -1;
}

// Three sorts of line arrive here: a list entry adds to list, the end of the list completes it,
// and the rest belong to the entry gathered in detail. List entries bring just a name and a slot;
// prefix and numbers come with the detail lines.
void DevicePhoneBook::OnLine(const PhoneBookLine& line)
{
    const std::string slotName =
        line.SlotIndex() >= 0 && p_.configSlots ? p_.configSlots->names[line.SlotIndex()] : std::string();
    if (line.kind == PhoneBookLine::kListEntry) {
        auto e = std::make_unique<PhoneBookEntry>();
        e->name = line.name;
        e->configuration = slotName;
        list.InsertSorted(std::move(e));
        return;
    }
    if (line.kind == PhoneBookLine::kEndOfList) {
        // Set before the dialog may open, and also the condition on which ReadDevicePhoneBook
        // stops pumping.
        listComplete = true;
        if (openWhenComplete) {
            const PhoneBookView view = openView.value_or(PhoneBookView::Device);
            // Cleared before the dialog runs: a second end-of-list meanwhile opens nothing.
            openWhenComplete = false;
            openView.reset();
            OpenDeviceDialog(view);
        }
        return;
    }
    // An entry arrives as several lines, each adding one field, so detail must survive from line
    // to line until kind 6 completes it.
    detail.name = line.name;
    if (line.kind == PhoneBookLine::kPrefix) {
        detail.prefix = line.text;
    } else if (line.IsNumber()) {
        detail.numbers[line.kind - 1] = line.text;
    } else {
        // A kind that is neither prefix nor number leaves an empty entry and completes it at once,
        // so FetchDeviceEntry need not sit out its time limit.
        detail = SlottedPhoneBookEntry();
        detailComplete = true;
    }
    detail.configuration = slotName;
    detail.slot = line.SlotIndex() >= 0 ? line.slotByte : 0;
    if (line.kind == 6)
        detailComplete = true;
}

// Once the limit has passed, a late end-of-list line finds openWhenComplete cleared and opens
// nothing.
void DevicePhoneBook::OnWaitLimitPassed()
{
    openWhenComplete = false;
    openView.reset();
    listComplete = false;
}

// The old list and flags are reset before the telegram goes out, so that the entries received next
// belong to this request. The function does not wait for them; OnLine carries on from there.
void DevicePhoneBook::RequestDevicePhoneBook(bool openDialog, std::optional<PhoneBookView> view)
{
    list.Clear();
    openWhenComplete = openDialog;
    openView = view;
    listComplete = false;
    const std::uint8_t d[] = {kList, 0, 0, 0};
    p_.sender.SendControlRaw(d, 0);
    p_.wait.ShowWait(str::DeviceListWait, Times().deviceEntryWait);
}

// The waiting form of the request. The main window is disabled while messages are pumped, because
// the operator could otherwise start another command inside this one. false means that the end of
// the list did not arrive within the limit.
bool DevicePhoneBook::ReadDevicePhoneBook()
{
    p_.window.SetWindowEnabled(false);
    RequestDevicePhoneBook(false, std::nullopt);
    p_.ui.PumpUntil([this] { return listComplete; }, Times().deviceEntryWait);
    p_.window.SetWindowEnabled(true);
    p_.wait.CloseWait();
    return listComplete;
}

SlottedPhoneBookEntry DevicePhoneBook::FetchDeviceEntry(const std::string& name)
{
    // Cleared before sending, since detail lines set this flag even when nobody waits for them; a
    // leftover true would end the pump at once.
    detailComplete = false;
    p_.sender.SendControlRaw(TextTelegram(kFetch, {}, name, false), static_cast<std::uint32_t>(Times().entryFetchPause));
    p_.wait.ShowWait(str::DeviceListWait, Times().deviceEntryWait);
    p_.window.SetWindowEnabled(false);
    p_.ui.PumpUntil([this] { return detailComplete; }, Times().deviceEntryWait);
    p_.window.SetWindowEnabled(true);
    p_.wait.CloseWait();
    detailComplete = false;
    return detail;
}

// Makes the configuration active first and then stores it under the slot. The slot counts from 1
// here, while Store and the names count from 0: slot 3 becomes index 2. The result tells the
// caller whether to go on and which configuration to reload, so a successful call must be followed
// by RestoreConfiguration once the entry is written.
DevicePhoneBook::SlotPreparation DevicePhoneBook::StoreConfigurationInSlot(int slot, const std::string& configuration,
                                                                          int activateWaitMs, std::uint32_t storePauseMs)
{
    SlotPreparation prep;
    const int active = p_.configurations.Current();
    const int index = ResolveConfiguration(p_.configurations.Tables(), configuration);
    // An unknown configuration ends the attempt before anything is loaded or stored.
    if (index < 0) {
        p_.ui.Message(str::Fill(str::ConfigurationNotInIni, configuration));
        prep.ok = false;
        return prep;
    }
    // If the configuration is already active, neither the load nor the waiting time is needed, and
    // there is nothing to go back to.
    if (index != active) {
        // Taken from its file: the slot is about to receive it, so it may not hold it yet.
        const LoadingMode mode = p_.configurations.loadingMode;
        p_.configurations.LoadConfiguration(index, LoadingMode::File);
        // Puts the caller's loading mode back, whatever the load left in it; WriteBack counts on
        // its Slot mode lasting over several stores.
        p_.configurations.loadingMode = mode;
        // Leaves the activation time to take effect before the slot is stored, with messages still
        // handled meanwhile.
        p_.ui.PumpFor(activateWaitMs);
        if (active >= 0)
            prep.restore = active;
    }
    if (p_.configSlots)
        p_.configSlots->Store(slot - 1, configuration, storePauseMs);
    return prep;
}

void DevicePhoneBook::RestoreConfiguration(const SlotPreparation& prep)
{
    if (prep.restore < 0)
        return;
    const LoadingMode mode = p_.configurations.loadingMode;
    p_.configurations.LoadConfiguration(prep.restore, LoadingMode::File);
    p_.configurations.loadingMode = mode;
}

// Index 0 is the prefix, 1 ... 6 are the numbers. Empty ones are sent too, so the store telegram
// that follows finds a complete set of fields.
void DevicePhoneBook::SendFields(const PhoneBookEntry& entry)
{
    SendField(0, entry.prefix);
    for (int i = 0; i < 6; ++i)
        SendField(i + 1, entry.numbers[i]);
}

bool DevicePhoneBook::StoreDeviceEntry(const std::string& name, const PhoneBookEntry& entry, int slot,
                                       const std::string& configuration, bool force)
{
    busy = true;
    // Only a slot 0 ... 9 can take a configuration, and only a named one.
    const bool storable = slot >= 1 && slot <= 10 && !configuration.empty();
    // held is what the slot carries now. Slot value 3 with "Music" at names[2] needs no transfer
    // for "Music" unless force is set. Without slot data held stays empty, and any storable
    // configuration is transferred.
    const std::string held = p_.configSlots && storable ? p_.configSlots->names[slot - 1] : std::string();
    const bool needed = storable && (force || configuration != held);
    SlotPreparation prep;
    if (needed) {
        prep = StoreConfigurationInSlot(slot, configuration, Times().entryActivateWait, static_cast<std::uint32_t>(Times().entrySlotStorePause));
        if (!prep.ok) {
            // Nothing has been sent for the entry itself yet, so the codec's entry stays as it
            // was.
            busy = false;
            return false;
        }
    }
    SendFields(entry);
    // Must follow the fields: this telegram gives them their name and slot. The slot value is sent
    // even when no configuration was transferred; 0 stands for none.
    p_.sender.SendControlRaw(TextTelegram(kStore, {static_cast<std::uint8_t>(slot)}, name, true),
                        static_cast<std::uint32_t>(Times().entryStorePause));
    RestoreConfiguration(prep);
    busy = false;
    return true;
}

void DevicePhoneBook::DeleteDeviceEntry(const std::string& name)
{
    // Speed-dial entries are deleted by their number alone: "*12 Studio" is sent as "*12". Without
    // a space find returns npos and the whole name goes out, as does a name that does not start
    // with '*' and a digit.
    std::string sent = name;
    if (name.size() > 1 && name[0] == '*' && name[1] >= '0' && name[1] <= '9')
        sent = name.substr(0, name.find(' '));
    p_.sender.SendControlRaw(TextTelegram(kDelete, {}, sent, false), static_cast<std::uint32_t>(Times().entryDeletePause));
}

void DevicePhoneBook::SendField(int index, const std::string& text)
{
    // An empty text goes as two zero bytes, like any text with its zero and filler.
    p_.sender.SendControlRaw(TextTelegram(kField, {static_cast<std::uint8_t>(index)}, text, true), 0);
}

void DevicePhoneBook::OnPhoneBookCommand(PhoneBookView view)
{
    // The dialog does not open here but in OnLine, when the end of the list has come in.
    p_.countdown.RestartShutdownCountdown();
    RequestDevicePhoneBook(true, view);
}

void DevicePhoneBook::OpenDeviceDialog(PhoneBookView view)
{
    p_.wait.CloseWait();
    PhoneBookDialogSetup setup;
    setup.view = view;
    setup.callButtons = false;
    if (p_.configSlots)
        setup.slotNames = p_.configSlots->names;
    setup.configs = p_.configurations.Tables();
    setup.deviceList = &list;
    // The list holds no numbers, so the dialog fetches an entry's details when it needs them. The
    // call pumps messages until the answer or the limit, and leaves the entry's name alone.
    setup.fetchFromDevice = [this](PhoneBookEntry& entry) {
        const SlottedPhoneBookEntry fetched = FetchDeviceEntry(entry.name);
        entry.prefix = fetched.prefix;
        entry.numbers = fetched.numbers;
        entry.configuration = fetched.configuration;
    };
    setup.firstFreeSpeedDial = [this] { return FirstFreeSpeedDial(list); };

    PhoneBookDialogResult result;
    if (p_.dialogs.RunPhoneBookDialog(setup, result))
        WriteBack(result);
    // The dialog works on list through a pointer, so it may be emptied only now. StoreAsSpeedDial
    // takes an empty list as the sign to read again.
    list.Clear();
}

void DevicePhoneBook::WriteBack(PhoneBookDialogResult& result)
{
    // Set ahead of the stores and still in force at RequestConfiguration below, because the loads
    // in between restore the mode.
    p_.configurations.loadingMode = LoadingMode::Slot;
    // Deletions go before stores: a name that is both deleted and stored again must still exist at
    // the end.
    for (const auto& gone : result.deleted)
        DeleteDeviceEntry(gone->name);
    for (const SlottedPhoneBookEntry& changed : result.changed)
        StoreDeviceEntry(changed.name, changed, changed.slot, changed.configuration, false);
    if (CodecLink* link = p_.link())
        link->SendQueueMarker();
    p_.wait.ShowWait(str::DeviceWriteWait, Times().deviceWriteBackWait);

    const PhoneBookEntry& chosen = result.chosen;
    // The numbers are taken over before the configuration is requested and sent to the codec after
    // it.
    p_.partners.TakePartnerNumbers(result.text, chosen);
    // Slot i holds configuration i of the list.
    p_.configurations.RequestConfiguration(chosen.configuration.empty() ? -1 : result.slot - 1);
    p_.partners.SendPartnerNumbers();
}

// The number is kept in the codec under the reserved name "M0", of which the prefix and the first
// number are used.
void DevicePhoneBook::EditMakeln()
{
    const SlottedPhoneBookEntry fetched = FetchDeviceEntry("M0");
    EntryEditorInput input;
    input.entry.prefix = fetched.prefix;
    input.entry.numbers[0] = fetched.numbers[0];
    input.makeln = true;
    input.configs = p_.configurations.Tables();
    if (p_.configSlots)
        input.slotNames = p_.configSlots->names;
    EntryEditorResult edited;
    if (!p_.dialogs.RunEntryEditor(input, edited))
        return;
    // Both sides are built from the two editable fields alone, so other fetched contents cannot
    // pass for an edit. Without a difference nothing is written.
    PhoneBookEntry before;
    before.prefix = fetched.prefix;
    before.numbers[0] = fetched.numbers[0];
    PhoneBookEntry after;
    after.prefix = edited.entry.prefix;
    after.numbers[0] = edited.entry.numbers[0];
    if (after.Differs(before))
        StoreDeviceEntry("M0", after, 0, std::string(), false);
}

void DevicePhoneBook::StoreAsSpeedDial(const PhoneBookEntry* selected, const settings::ConfigTables& configs)
{
    // The names are needed for the menu. An empty list is read first, and the command ends if that
    // reading does not complete.
    if (list.empty() && !ReadDevicePhoneBook())
        return;
    const std::array<std::string, 100> names = SpeedDialNames(list);
    std::vector<PopupSubmenu> menu;
    for (int tens = 0; tens < 10; ++tens) {
        PopupSubmenu sub;
        sub.text = "Nr " + std::to_string(tens * 10) + " - " + std::to_string(tens * 10 + 9);
        // The command id carries the number: entry 37 stands in "Nr 30 - 39" with the id
        // SpeedDialMenuFirst + 37, and subtracting the base below gives 37 again.
        for (int n = tens * 10; n < tens * 10 + 10; ++n)
            sub.items.push_back({ids::SpeedDialMenuFirst + n, std::to_string(n) + " :" + names[static_cast<std::size_t>(n)]});
        menu.push_back(std::move(sub));
    }
    const int id = p_.dialogs.RunPopupMenu(menu);
    // An id outside the hundred numbers, such as that of a menu closed without a choice, ends the
    // command, as does a missing selection.
    if (id < ids::SpeedDialMenuFirst || id >= ids::SpeedDialMenuFirst + 100 || !selected)
        return;
    const int n = id - ids::SpeedDialMenuFirst;
    // The entry may live in a list that a dialog refills; work on a copy.
    const PhoneBookEntry entry = *selected;

    CallButtonChoice choice = EntrySlotChoice(CallButtonChoice::SpeedDial, entry, configs,
                                              p_.configSlots ? p_.configSlots->names : std::array<std::string, 10>{});
    if (!p_.dialogs.RunCallButtonDialog(choice))
        return;

    const std::string name = SpeedDialEntryName(n, entry.name);
    // An entry that did not reach the codec stays out of the list.
    if (!StoreDeviceEntry(name, entry, choice.slot, choice.configuration, choice.mustStore))
        return;
    // The list receives its own copy under the speed-dial name, so the next menu shows the number
    // as taken without another reading.
    auto copy = std::make_unique<PhoneBookEntry>(entry);
    copy->name = name;
    list.Append(std::move(copy));
}

} // namespace velin
