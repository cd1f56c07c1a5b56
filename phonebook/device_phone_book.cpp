#include "phonebook/device_phone_book.h"
#include "phonebook/partner_choice.h"

#include <vector>

#include "app/latin1.h"
#include "app/timing.h"
#include "control/config_slots.h"
#include "control/configuration_switch.h"
#include "frame/main_frame.h"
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

DevicePhoneBook::DevicePhoneBook(CMainFrame& frame, PartnerChoice* partners) : frame_(frame), partners_(partners) {}

void DevicePhoneBook::OnLine(const PhoneBookLine& line)
{
    const std::string slotName =
        line.SlotIndex() >= 0 && frame_.configSlots ? frame_.configSlots->names[line.SlotIndex()] : std::string();
    if (line.kind == PhoneBookLine::kListEntry) {
        auto e = std::make_unique<PhoneBookEntry>();
        e->name = line.name;
        e->configuration = slotName;
        list.InsertSorted(std::move(e));
        return;
    }
    if (line.kind == PhoneBookLine::kEndOfList) {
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
    detail.name = line.name;
    if (line.kind == PhoneBookLine::kPrefix) {
        detail.prefix = line.text;
    } else if (line.IsNumber()) {
        detail.numbers[line.kind - 1] = line.text;
    } else {
        detail = SlottedPhoneBookEntry();
        detailComplete = true;
    }
    detail.configuration = slotName;
    detail.slot = line.SlotIndex() >= 0 ? line.slotByte : 0;
    if (line.kind == 6)
        detailComplete = true;
}

void DevicePhoneBook::OnWaitLimitPassed()
{
    openWhenComplete = false;
    openView.reset();
    listComplete = false;
}

void DevicePhoneBook::RequestDevicePhoneBook(bool openDialog, std::optional<PhoneBookView> view)
{
    list.Clear();
    openWhenComplete = openDialog;
    openView = view;
    listComplete = false;
    const std::uint8_t d[] = {kList, 0, 0, 0};
    frame_.SendControlRaw(d, 0);
    frame_.ShowWait(str::DeviceListWait, Times().deviceEntryWait);
}

bool DevicePhoneBook::ReadDevicePhoneBook()
{
    frame_.window().SetWindowEnabled(false);
    RequestDevicePhoneBook(false, std::nullopt);
    frame_.ui().PumpUntil([this] { return listComplete; }, Times().deviceEntryWait);
    frame_.window().SetWindowEnabled(true);
    frame_.CloseWait();
    return listComplete;
}

SlottedPhoneBookEntry DevicePhoneBook::FetchDeviceEntry(const std::string& name)
{
    detailComplete = false;
    frame_.SendControlRaw(TextTelegram(kFetch, {}, name, false), static_cast<std::uint32_t>(Times().entryFetchPause));
    frame_.ShowWait(str::DeviceListWait, Times().deviceEntryWait);
    frame_.window().SetWindowEnabled(false);
    frame_.ui().PumpUntil([this] { return detailComplete; }, Times().deviceEntryWait);
    frame_.window().SetWindowEnabled(true);
    frame_.CloseWait();
    detailComplete = false;
    return detail;
}

DevicePhoneBook::SlotPreparation DevicePhoneBook::StoreConfigurationInSlot(int slot, const std::string& configuration,
                                                                          int activateWaitMs, std::uint32_t storePauseMs)
{
    SlotPreparation prep;
    const int active = frame_.configState.currentConfiguration;
    const int index = ResolveConfiguration(frame_.configState.configTables, configuration);
    if (index < 0) {
        frame_.ui().Message(str::Fill(str::ConfigurationNotInIni, configuration));
        prep.ok = false;
        return prep;
    }
    if (index != active && frame_.configurations) {
        // Taken from its file: the slot is about to receive it, so it may not hold it yet.
        const LoadingMode mode = frame_.configurations->loadingMode;
        frame_.configurations->LoadConfiguration(index, LoadingMode::File);
        frame_.configurations->loadingMode = mode;
        frame_.ui().PumpFor(activateWaitMs);
        if (active >= 0)
            prep.restore = active;
    }
    if (frame_.configSlots)
        frame_.configSlots->Store(slot - 1, configuration, storePauseMs);
    return prep;
}

void DevicePhoneBook::RestoreConfiguration(const SlotPreparation& prep)
{
    if (prep.restore < 0 || !frame_.configurations)
        return;
    const LoadingMode mode = frame_.configurations->loadingMode;
    frame_.configurations->LoadConfiguration(prep.restore, LoadingMode::File);
    frame_.configurations->loadingMode = mode;
}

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
    const std::string held = frame_.configSlots && storable ? frame_.configSlots->names[slot - 1] : std::string();
    const bool needed = storable && (force || configuration != held);
    SlotPreparation prep;
    if (needed) {
        prep = StoreConfigurationInSlot(slot, configuration, Times().entryActivateWait, static_cast<std::uint32_t>(Times().entrySlotStorePause));
        if (!prep.ok) {
            busy = false;
            return false;
        }
    }
    SendFields(entry);
    frame_.SendControlRaw(TextTelegram(kStore, {static_cast<std::uint8_t>(slot)}, name, true),
                        static_cast<std::uint32_t>(Times().entryStorePause));
    RestoreConfiguration(prep);
    busy = false;
    return true;
}

void DevicePhoneBook::DeleteDeviceEntry(const std::string& name)
{
    std::string sent = name;
    if (name.size() > 1 && name[0] == '*' && name[1] >= '0' && name[1] <= '9')
        sent = name.substr(0, name.find(' '));
    frame_.SendControlRaw(TextTelegram(kDelete, {}, sent, false), static_cast<std::uint32_t>(Times().entryDeletePause));
}

void DevicePhoneBook::SendField(int index, const std::string& text)
{
    // An empty text goes as two zero bytes, like any text with its zero and filler.
    frame_.SendControlRaw(TextTelegram(kField, {static_cast<std::uint8_t>(index)}, text, true), 0);
}

void DevicePhoneBook::OnPhoneBookCommand(PhoneBookView view)
{
    frame_.StartShutdownTimer(frame_.timers.shutdownTime);
    RequestDevicePhoneBook(true, view);
}

void DevicePhoneBook::OpenDeviceDialog(PhoneBookView view)
{
    frame_.CloseWait();
    PhoneBookDialogSetup setup;
    setup.view = view;
    setup.callButtons = false;
    if (frame_.configSlots)
        setup.slotNames = frame_.configSlots->names;
    setup.configs = frame_.configState.configTables;
    setup.deviceList = &list;
    setup.fetchFromDevice = [this](PhoneBookEntry& entry) {
        const SlottedPhoneBookEntry fetched = FetchDeviceEntry(entry.name);
        entry.prefix = fetched.prefix;
        entry.numbers = fetched.numbers;
        entry.configuration = fetched.configuration;
    };
    setup.firstFreeSpeedDial = [this] { return FirstFreeSpeedDial(list); };

    PhoneBookDialogResult result;
    if (frame_.phoneBookDialogs().RunPhoneBookDialog(setup, result))
        WriteBack(result);
    list.Clear();
}

void DevicePhoneBook::WriteBack(PhoneBookDialogResult& result)
{
    if (frame_.configurations)
        frame_.configurations->loadingMode = LoadingMode::Slot;
    for (const auto& gone : result.deleted)
        DeleteDeviceEntry(gone->name);
    for (const SlottedPhoneBookEntry& changed : result.changed)
        StoreDeviceEntry(changed.name, changed, changed.slot, changed.configuration, false);
    if (CodecLink* link = frame_.link())
        link->SendQueueMarker();
    frame_.ShowWait(str::DeviceWriteWait, Times().deviceWriteBackWait);

    CallState& call = frame_.call;
    for (std::string& slot : call.numberSlots)
        slot.clear();
    call.partnerName = result.text;
    const PhoneBookEntry& chosen = result.chosen;
    for (std::size_t k = 0; k < 6; ++k)
        if (!chosen.numbers[k].empty())
            call.numberSlots[k] = chosen.prefix + chosen.numbers[k];
    // Slot i holds configuration i of the list.
    frame_.configState.requestedConfiguration = chosen.configuration.empty() ? -1 : result.slot - 1;
    if (partners_)
        partners_->SendPartnerNumbers();
}

void DevicePhoneBook::EditMakeln()
{
    const SlottedPhoneBookEntry fetched = FetchDeviceEntry("M0");
    EntryEditorInput input;
    input.entry.prefix = fetched.prefix;
    input.entry.numbers[0] = fetched.numbers[0];
    input.makeln = true;
    input.configs = frame_.configState.configTables;
    if (frame_.configSlots)
        input.slotNames = frame_.configSlots->names;
    EntryEditorResult edited;
    if (!frame_.phoneBookDialogs().RunEntryEditor(input, edited))
        return;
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
    if (list.empty() && !ReadDevicePhoneBook())
        return;
    const std::array<std::string, 100> names = SpeedDialNames(list);
    std::vector<PopupSubmenu> menu;
    for (int tens = 0; tens < 10; ++tens) {
        PopupSubmenu sub;
        sub.text = "Nr " + std::to_string(tens * 10) + " - " + std::to_string(tens * 10 + 9);
        for (int n = tens * 10; n < tens * 10 + 10; ++n)
            sub.items.push_back({ids::SpeedDialMenuFirst + n, std::to_string(n) + " :" + names[static_cast<std::size_t>(n)]});
        menu.push_back(std::move(sub));
    }
    const int id = frame_.phoneBookDialogs().RunPopupMenu(menu);
    if (id < ids::SpeedDialMenuFirst || id >= ids::SpeedDialMenuFirst + 100 || !selected)
        return;
    const int n = id - ids::SpeedDialMenuFirst;
    // The entry may live in a list that a dialog refills; work on a copy.
    const PhoneBookEntry entry = *selected;

    CallButtonChoice choice = EntrySlotChoice(CallButtonChoice::SpeedDial, entry, configs,
                                              frame_.configSlots ? frame_.configSlots->names : std::array<std::string, 10>{});
    if (!frame_.phoneBookDialogs().RunCallButtonDialog(choice))
        return;

    const std::string name = SpeedDialEntryName(n, entry.name);
    // An entry that did not reach the codec stays out of the list.
    if (!StoreDeviceEntry(name, entry, choice.slot, choice.configuration, choice.mustStore))
        return;
    auto copy = std::make_unique<PhoneBookEntry>(entry);
    copy->name = name;
    list.Append(std::move(copy));
}

} // namespace velin
