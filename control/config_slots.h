#pragma once
// The codec's ten configuration slots: their names as the codec reports them, the telegram
// that stores the running configuration into a slot, and keeping the slots aligned with the
// program's configuration list.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "control/frame_observer.h"
#include "control/frame_state.h"
#include "control/frame_window.h"
#include "control/poll_hold.h"
#include "control/telegram_sender.h"
#include "control/ui_service.h"
#include "link/telegram.h"

namespace velin {

class ConfigurationSwitch;

// Data bytes of the store telegram: 0x05, slot, the name in a 13-byte zero-terminated field.
std::vector<std::uint8_t> StoreConfigurationData(int slot, const std::string& name);

class ConfigurationSlots : public FrameObserver {
public:
    // What the alignment works with: it holds back the poll cycle and disables the window
    // while it stores the configurations one by one.
    struct Parts {
        const AppContext& app;
        UiService& ui;
        FrameWindow& window;
        PollHold& poll;
        TelegramSender& sender;
        ConfigurationSwitch& configurations;
    };
    explicit ConfigurationSlots(const Parts& parts) : p_(parts) {}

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
    Parts p_;
};

} // namespace velin
