#include "control/config_slots.h"

#include <algorithm>

#include "app/latin1.h"
#include "app/settings.h"
#include "app/timing.h"
#include "control/configuration_switch.h"
#include "frame/main_frame.h"
#include "res/strings.h"

namespace velin {
namespace {

constexpr std::size_t kField = 13;

} // namespace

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
    for (int n = 0; n < 5; ++n)
        if (firstSlot + n >= 0 && firstSlot + n < 10)
            names[static_cast<std::size_t>(firstSlot + n)] = five[static_cast<std::size_t>(n)];
}

void ConfigurationSlots::Store(int slot, const std::string& name, std::uint32_t pauseMs)
{
    if (CodecLink* link = frame_.link())
        link->SendControlTelegram(StoreConfigurationData(slot, name), pauseMs);
}

void ConfigurationSlots::AlignConfigurationSlots(bool forceAsk, bool adoptDeviceNames)
{
    if (frame_.app().lvSwitch || frame_.timers.transferMark)
        return;
    constexpr int n = settings::kConfigCount;
    bool differs = false;
    if (adoptDeviceNames) {
        // The list in memory takes the codec's names; the settings file keeps the operator's,
        // so switching the adoption off brings them back.
        for (int i = 0; i < n; ++i)
            frame_.configState.configTables.names[static_cast<std::size_t>(i)] = names[static_cast<std::size_t>(i)];
        configurations_.FillConfigurationBox();
        answered = true;
    } else if (forceAsk) {
        answered = false;
        differs = true;
    } else {
        for (int i = 0; i < n && !differs; ++i)
            differs = !EqualsIgnoringCase(frame_.configState.configTables.names[static_cast<std::size_t>(i)],
                                        names[static_cast<std::size_t>(i)]);
    }
    frame_.configState.slotsAligned = differs ? 0 : 1;
    if (!differs || answered)
        return;
    if (!frame_.ui().Question(str::ConfigSlotsNotStored)) {
        answered = true;
        return;
    }

    frame_.timers.transferMark = 1;
    frame_.window().SetWindowEnabled(false);
    const int active = frame_.configState.currentConfiguration;
    for (int i = 0; i < n; ++i) {
        if (!configurations_.LoadConfiguration(i, LoadingMode::File))
            continue;
        frame_.ui().PumpFor(Times().slotActivateWait);
        Store(i, frame_.configState.configTables.names[static_cast<std::size_t>(i)], 0);
        frame_.ui().PumpFor(Times().slotStoreWait);
    }
    configurations_.LoadConfiguration(active, LoadingMode::Slot);
    frame_.window().SetWindowEnabled(true);
    frame_.timers.transferMark = 0;
    answered = true;
}

} // namespace velin
