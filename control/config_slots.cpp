/*
 * Compares the configuration names stored in the codec's slots with the PC's and, if the operator
 * agrees, writes the PC's configurations into the codec. SetNames supplies the codec's names, five
 * at a time, and has to run before AlignConfigurationSlots can compare them. The answered mark
 * keeps the question from coming back.
 */
#include "control/config_slots.h"

#include <algorithm>

#include "app/latin1.h"
#include "app/settings.h"
#include "app/timing.h"
#include "control/configuration_switch.h"
#include "res/strings.h"

namespace velin {
namespace {

constexpr std::size_t kField = 13;

} // namespace

// Builds 15 bytes: the command, the slot and a 13-byte name field padded with zeros. At most 12
// characters are copied, so a zero always ends the name; "Studio" leaves seven.
std::vector<std::uint8_t> StoreConfigurationData(int slot, const std::string& name)
{
    std::vector<std::uint8_t> data(2 + kField, 0);
    data[0] = 0x05;
    data[1] = static_cast<std::uint8_t>(slot);
    for (std::size_t i = 0; i < name.size() && i < kField - 1; ++i)
        data[2 + i] = static_cast<std::uint8_t>(name[i]);
    return data;
}

void ConfigurationSlots::SetNames(int firstSlot, const std::array<std::string, 5>& five)
{
    // A block starting at 5 fills slots 5 to 9; places outside 0 to 9 are skipped.
    for (int n = 0; n < 5; ++n)
        if (firstSlot + n >= 0 && firstSlot + n < 10)
            names[static_cast<std::size_t>(firstSlot + n)] = five[static_cast<std::size_t>(n)];
}

void ConfigurationSlots::Store(int slot, const std::string& name, std::uint32_t pauseMs)
{
    p_.sender.SendControlRaw(StoreConfigurationData(slot, name), pauseMs);
}

void ConfigurationSlots::AlignConfigurationSlots(bool forceAsk, bool adoptDeviceNames)
{
    // Also stops a second run from starting while the waits below pump events, since the poll is
    // held back then.
    if (p_.app.lvSwitch || p_.poll.HeldBack())
        return;
    constexpr int n = settings::kConfigCount;
    bool differs = false;
    if (adoptDeviceNames) {
        // The list in memory takes the codec's names; the settings file keeps the operator's,
        // so switching the adoption off brings them back.
        settings::ConfigTables tables = p_.configurations.Tables();
        for (int i = 0; i < n; ++i)
            tables.names[static_cast<std::size_t>(i)] = names[static_cast<std::size_t>(i)];
        p_.configurations.SetTables(tables);
        p_.configurations.FillConfigurationBox();
        answered = true;
    } else if (forceAsk) {
        // Forgets an earlier answer and asks even when the names agree.
        answered = false;
        differs = true;
    } else {
        for (int i = 0; i < n && !differs; ++i)
            differs = !EqualsIgnoringCase(p_.configurations.Tables().names[static_cast<std::size_t>(i)],
                                        names[static_cast<std::size_t>(i)]);
    }
    p_.configurations.SetSlotsAligned(!differs);
    if (!differs || answered)
        return;
    if (!p_.ui.Question(str::ConfigSlotsNotStored)) {
        answered = true;
        return;
    }

    p_.poll.HoldBack(true);
    p_.window.SetWindowEnabled(false);
    // Remembered so the configuration in use can be loaded again after the loop.
    const int active = p_.configurations.Current();
    for (int i = 0; i < n; ++i) {
        if (!p_.configurations.LoadConfiguration(i, LoadingMode::File))
            continue;
        // The codec gets time to activate the loaded configuration before it is told to store it
        // under slot i. A configuration that fails to load is skipped, and its slot is not
        // written.
        p_.ui.PumpFor(Times().slotActivateWait);
        Store(i, p_.configurations.Tables().names[static_cast<std::size_t>(i)], 0);
        p_.ui.PumpFor(Times().slotStoreWait);
    }
    p_.configurations.LoadConfiguration(active, LoadingMode::Slot);
    p_.window.SetWindowEnabled(true);
    p_.poll.HoldBack(false);
    answered = true;
}

} // namespace velin
