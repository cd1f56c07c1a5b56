/*
 * Builds the identity lines of the About box from the device flags, the version bytes and the
 * codec's software name.
 */
#include "app/device_type.h"

#include <cstdio>

#include "res/strings.h"

namespace velin {

std::string DeviceTypeName(int deviceFlags)
{
    // First matching rule wins: an I2 device also carries the COMPACT bit.
    if (deviceFlags == 0)
        return "VELIN COMPACT 7kHz";
    // Flags 0x12 match here and give I2; tested after 0x02 they would read as plain COMPACT.
    if (deviceFlags & 0x10)
        return "VELIN COMPACT I2";
    if (deviceFlags & 0x02)
        return "VELIN COMPACT";
    if (deviceFlags & 0x08)
        return "VELIN ISDN";
    return "VELIN 2MBit";
}

static std::string VersionLine(const char* label, std::uint8_t major, std::uint8_t minor)
{
    char buf[64];
    // Both bytes print as two hexadecimal digits: 3 and 0x1A give "03.1A".
    std::snprintf(buf, sizeof buf, "%s%02X.%02X", label, unsigned(major), unsigned(minor));
    return buf;
}

std::string IfeVersionLine(std::uint8_t major, std::uint8_t minor)
{
    return VersionLine(str::IfeVersionLabel.c_str(), major, minor);
}

std::string S0VersionLine(std::uint8_t major, std::uint8_t minor)
{
    // The sum is formed as int, so 0xFF + 0x01 is 256 and does not wrap to 0.
    if (major + minor == 0)
        return " ";
    return VersionLine(str::S0VersionLabel.c_str(), major, minor);
}

std::string CodecSoftwareLine(const std::string& codecSoftware)
{
    return str::CodecSoftwareLabel + codecSoftware;
}

} // namespace velin
