#pragma once
// Status 105, decoded once: one line of the codec's phone book. The line is read within the
// telegram only, so a name or text without its zero ends at the telegram's end.

#include <cstdint>
#include <optional>
#include <string>

#include "control/status_record.h"

namespace velin {

struct PhoneBookLine {
    static constexpr std::uint8_t kListEntry = 7;
    static constexpr std::uint8_t kEndOfList = 8;
    static constexpr std::uint8_t kPrefix = 0;   // 1 ... 6: number 1 ... 6

    std::uint8_t kind = 0;     // byte 7; a value other than 0 ... 8 means "no such entry"
    std::uint8_t slotByte = 0; // byte 8: slot + 1 (1 ... 10), 0 = no slot
    std::string name;          // Latin-1, from byte 9 up to its zero
    std::string text;          // after the name's zero: the prefix or number (kinds 0 ... 6)

    bool IsNumber() const { return kind >= 1 && kind <= 6; }
    bool IsField() const { return kind <= 6; }
    // The configuration slot 0 ... 9 the line names, or -1 (byte 8 outside 1 ... 10).
    int SlotIndex() const { return slotByte >= 1 && slotByte <= 10 ? slotByte - 1 : -1; }
};

// nullopt for a telegram shorter than 9 bytes or one whose byte 6 is not 105.
std::optional<PhoneBookLine> DecodePhoneBookLine(StatusBytes b);

} // namespace velin
