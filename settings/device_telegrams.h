#pragma once
// The data bytes of the control telegrams and text commands with which the settings dialogs
// change the codec's own settings.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velin {

// [72, the exchange-line prefix in 6 bytes, zero-padded].
std::vector<std::uint8_t> PrefixData(const std::string& prefix);
// [83, 1] for DSS1 (protocol 1), [83, 0] for 1TR6 (protocol 2).
std::vector<std::uint8_t> ProtocolData(int protocol);
// The charge unit (hundredths) of a charge factor: the integer part of (factor + 0.005) x 100.
int ChargeUnitOf(double factor);
// [81, unit low, unit high, currency in 3 bytes (zero where shorter), 0].
std::vector<std::uint8_t> ChargesData(int unit, const std::string& currency);
// [79, the six EAZ/MSN numbers in 9-byte fields, zero-padded].
std::vector<std::uint8_t> NumbersData(const std::array<std::string, 6>& numbers);
// [5, slot, the name, zero bytes]: min(L, 11) + 4 bytes, so a name of up to 11 characters is
// followed by two zero bytes and one of 12 by one.
std::vector<std::uint8_t> StoreIntoSlotData(int slot, const std::string& name);
// [18, slot]: the codec's standard configuration slot.
std::vector<std::uint8_t> StandardSlotData(int slot);
// "SET_LEVEL_IN 0|3|6|9" and "SET_LEVEL_OUT 0|3|6|9,500" for list index 0 ... 3; nothing for
// any other index.
std::optional<std::string> LevelInCommand(int index);
std::optional<std::string> LevelOutCommand(int index);

} // namespace velin
