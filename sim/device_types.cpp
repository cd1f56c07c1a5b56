#include "sim/device_types.h"

#include <algorithm>
#include <cctype>

namespace velin::sim {
namespace {

// In the flags, 0x04 goes with the CMD channel, 0x08 or 0x20 with an S0 board, 0x10 with the I2
// (four B channels, call buttons) and 0x02 with the COMPACT housing; no flags at all is the
// COMPACT 7kHz.
constexpr DeviceType kTypes[] = {
    {"compact7", "VELIN COMPACT 7kHz", LineInterface::IsdnS0, 1, false, false, false, 0x04, 0x00},
    {"compact", "VELIN COMPACT", LineInterface::IsdnS0, 2, true, true, false, 0x0A, 0x0E},
    {"isdn", "VELIN ISDN", LineInterface::IsdnS0, 6, true, true, false, 0x08, 0x0C},
    {"2mbit", "VELIN 2MBit", LineInterface::TwoMbit, 0, false, true, false, 0x00, 0x04},
    {"x21", "VELIN 2MBit", LineInterface::X21, 0, false, true, false, 0x01, 0x05},
    {"i2", "VELIN COMPACT I2", LineInterface::IsdnS0, 4, true, false, true, 0x14, 0x70},
};

bool SameKey(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::span<const DeviceType> DeviceTypes() { return kTypes; }

const DeviceType* DeviceTypeByKey(std::string_view key)
{
    for (const DeviceType& t : kTypes)
        if (SameKey(t.key, key))
            return &t;
    return nullptr;
}

const DeviceType* DeviceTypeOfByte(std::uint8_t typeByte)
{
    for (const DeviceType& t : kTypes)
        if (t.typeByte == typeByte)
            return &t;
    return nullptr;
}

std::string LineInterfaceName(LineInterface line)
{
    switch (line) {
    case LineInterface::IsdnS0: return "ISDN S0";
    case LineInterface::TwoMbit: return "2 Mbit/s";
    case LineInterface::X21: return "X.21";
    }
    return "?";
}

std::string DescribeEquipment(const DeviceType& type)
{
    std::string s = LineInterfaceName(type.line);
    if (type.bChannels > 0)
        s += ", " + std::to_string(type.bChannels) + (type.bChannels == 1 ? " B channel" : " B channels");
    if (type.s0Board)
        s += ", S0 board";
    if (type.cmdChannel)
        s += ", CMD channel";
    if (type.callButtons)
        s += ", call buttons";
    return s;
}

} // namespace velin::sim
