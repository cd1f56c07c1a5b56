#include "phonebook/device_phone_book.h"

#include <vector>

#include "app/timing.h"
#include "control/config_slots.h"
#include "control/main_frame.h"

namespace velin {

namespace {

constexpr std::uint8_t kFetch = 0x69;  // 'i'
constexpr std::uint8_t kDelete = 0x6D; // 'm'
constexpr std::uint8_t kField = 0x3C;  // '<'
constexpr std::uint8_t kStore = 0x3D;  // '='

// code, text, zero, and a filler byte when asked.
std::vector<std::uint8_t> TextTelegram(std::uint8_t code, std::initializer_list<std::uint8_t> lead,
                                       const std::string& text, bool filler)
{
    std::vector<std::uint8_t> d{code};
    d.insert(d.end(), lead.begin(), lead.end());
    d.insert(d.end(), text.begin(), text.end());
    d.push_back(0);
    if (filler)
        d.push_back(0);
    return d;
}

} // namespace

DevicePhoneBook::DevicePhoneBook(CMainFrame& frame) : frame_(frame) {}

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

SlottedPhoneBookEntry DevicePhoneBook::FetchDeviceEntry(const std::string& name)
{
    detailComplete = false;
    const auto d = TextTelegram(kFetch, {}, name, false);
    frame_.SendControlRaw(d, 500);
    frame_.ShowWait("Bitte warten.\nDie Telefonbucheintr\xE4ge\nwerden eingelesen.", Times().deviceEntryWait);
    frame_.window().SetWindowEnabled(false);
    frame_.ui().PumpUntil([this] { return detailComplete; }, Times().deviceEntryWait);
    frame_.window().SetWindowEnabled(true);
    frame_.CloseWait();
    detailComplete = false;
    return detail;
}

bool DevicePhoneBook::StoreDeviceEntry(const std::string& name, const PhoneBookEntry& entry, int slot,
                                       const std::string& configuration, bool force)
{
    (void)configuration;
    (void)force;
    busy = true;
    SendField(0, entry.prefix);
    for (int i = 0; i < 6; ++i)
        SendField(i + 1, entry.numbers[i]);
    frame_.SendControlRaw(TextTelegram(kStore, {static_cast<std::uint8_t>(slot)}, name, true), 1500);
    busy = false;
    return true;
}

void DevicePhoneBook::DeleteDeviceEntry(const std::string& name)
{
    std::string sent = name;
    if (name.size() > 1 && name[0] == '*' && name[1] >= '0' && name[1] <= '9')
        sent = name.substr(0, name.find(' '));
    frame_.SendControlRaw(TextTelegram(kDelete, {}, sent, false), 2000);
}

void DevicePhoneBook::SendField(int index, const std::string& text)
{
    // An empty text goes as two zero bytes, like any text with its zero and filler.
    frame_.SendControlRaw(TextTelegram(kField, {static_cast<std::uint8_t>(index)}, text, true), 0);
}

} // namespace velin
