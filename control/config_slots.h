#pragma once
// The codec's ten configuration slots: their names as the codec reports them, the telegram
// that stores the running configuration into a slot, and keeping the slots aligned with the
// program's configuration list.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "control/frame_observer.h"
#include "link/telegram.h"

namespace velin {

class CMainFrame;
class ConfigurationSwitch;

// Data bytes of the store telegram: 0x05, slot, the name in a 13-byte zero-terminated field.
std::vector<std::uint8_t> StoreConfigurationData(int slot, const std::string& name);

class ConfigurationSlots : public FrameObserver {
public:
    ConfigurationSlots(CMainFrame& frame, ConfigurationSwitch& configurations)
        : frame_(frame), configurations_(configurations) {}

    // Five names from status 54 (first slot 0) or 55 (first slot 5), as the decoder read them.
    void SetNames(int firstSlot, const std::array<std::string, 5>& five);
    void Store(int slot, const std::string& name, std::uint32_t pauseMs);
    // Returns at once while an alignment (or printing) holds the transfer mark: its waits pump
    // the event loop, and a link that drops and returns meanwhile must not start a second one.
    void AlignConfigurationSlots(bool forceAsk, bool adoptDeviceNames);

    // FrameObserver
    void OnSlotNames(int firstSlot, const std::array<std::string, 5>& five) override { SetNames(firstSlot, five); }
    void OnConfigurationCheck(bool adoptDeviceNames) override { AlignConfigurationSlots(false, adoptDeviceNames); }

    std::array<std::string, 10> names;
    bool answered = false;

private:
    CMainFrame& frame_;
    ConfigurationSwitch& configurations_;
};

} // namespace velin
