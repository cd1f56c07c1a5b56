#pragma once
// The codec's side of the settings dialogs as the simulator plays it: the exchange-line prefix,
// ISDN protocol, charges, EAZ/MSN numbers, standard slot and serial-interface mode telegrams,
// the level-monitoring extension telegram and the command-channel level text commands. Each
// changes the state the codec reports (status 29, 68, 80, 82, 107, extension report 80).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "link/telegram.h"
#include "sim/device_model.h"

namespace velin::sim {

// Status 107 byte 26 (device setting 19): the codec's serial-interface mode.
constexpr std::size_t kSerialModeSetting = 19;
constexpr std::uint8_t kSerialNormal = 13; // 19200 baud, no parity
constexpr std::uint8_t kSerialKeypad = 44; // 9600 baud, odd parity
// Status 107 byte 23: the standard configuration slot.
constexpr std::size_t kStandardSlotSetting = 16;

// Control codes 72, 83, 81, 79, 18 and [106, 19, mode, 0]; false for any other telegram.
bool RespondSettingsControl(DeviceState& s, const TelegrammTyp& t, std::size_t L);
// Extension [unit, 70, seconds, 0]; false for any other.
bool RespondSettingsExtension(DeviceState& s, const TelegrammTyp& t, std::size_t L);
// "SET_LEVEL_IN n" and "SET_LEVEL_OUT n,ms": the answer "OK <command>"; false for other texts.
bool RespondSettingsText(DeviceState& s, const std::string& text, std::vector<TelegrammTyp>& out);

// The line settings (baud, parity letter) the serial-interface mode needs; nothing for a mode
// that sets none.
std::optional<std::pair<int, char>> SerialModeLine(std::uint8_t mode);
// "serial interface normal (19200 N), standard slot 0" for the state dump.
std::string SettingsStateText(const DeviceState& s);

} // namespace velin::sim
