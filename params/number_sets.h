#pragma once
// The access protection numbers ("_inc1" ... "_inc6", "_incS") and the TTL numbers ("_ttl1" ...
// "_ttl8"): fetched from the codec's phone book, edited in the dialog "Zugriffsschutz" in its
// mode, and written back entry by entry, with the switch in configuration setting 4.

#include <string>
#include <vector>

#include "control/frame_observer.h"
#include "params/device_parameter_parts.h"
#include "phonebook/phone_book.h"
#include "phonebook/phone_book_line.h"

namespace velin {

class ConfigurationSlots;

class NumberSetStore : public FrameObserver, public PhoneBookLineSink {
public:
    enum class Kind { Access, Ttl };

    // The TTL numbers name their entries' configurations from the slots (none: no names).
    NumberSetStore(const DeviceParameterParts& parts, Kind kind, const ConfigurationSlots* configSlots);

    // The menu command: fetches every entry and waits; the last one's line opens the dialog.
    void Fetch();
    bool MenuEnabled() const;
    // The reserved names in their order.
    const std::vector<std::string>& Names() const;

    Use TakeLine(const PhoneBookLine& line) override;
    void OnWaitLimitPassed() override { fetchWaiting = false; }

    std::vector<SlottedPhoneBookEntry> entries; // 7 access or 8 TTL entries
    bool fetchWaiting = false;

private:
    void OpenDialog();
    // The bit of configuration setting 4 that switches this function.
    std::uint8_t SwitchBit() const { return kind_ == Kind::Access ? 0x02 : 0x04; }

    DeviceParameterParts parts_;
    Kind kind_;
    const ConfigurationSlots* configSlots_;
};

} // namespace velin
