#pragma once
// The VELIN device types the simulator can play, each with what it has. The simulator answers
// from this table: the type byte of its status 28 and the S0 version that only a device with an
// S0 board reports. The flags column holds the device flags each type stands for, written out
// per device rather than computed from the type byte, so that the program's reading of the byte
// can be checked against it.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velin::sim {

enum class LineInterface { IsdnS0, TwoMbit, X21 };

struct DeviceType {
    const char* key;       // what the "type" command takes, e.g. "i2"
    const char* name;      // the name the program shows for it, e.g. "VELIN COMPACT I2"
    LineInterface line;
    int bChannels;         // ISDN B channels; 0 on a leased line
    bool s0Board;          // an S0 board with software of its own (version, charges)
    bool cmdChannel;       // a CMD channel beside the audio
    bool callButtons;      // three call buttons on the front panel
    std::uint8_t typeByte; // status 28 byte 12
    int flags;             // the device flags this type stands for
};

std::span<const DeviceType> DeviceTypes();
// nullptr when no device type has this key (case ignored) or byte.
const DeviceType* DeviceTypeByKey(std::string_view key);
const DeviceType* DeviceTypeOfByte(std::uint8_t typeByte);

std::string LineInterfaceName(LineInterface line);
// "ISDN S0, 4 B channels, S0 board, CMD channel, call buttons"
std::string DescribeEquipment(const DeviceType& type);

} // namespace velin::sim
