#pragma once
// The codec's identity as the About box shows it: type name and software version lines.

#include <cstdint>
#include <string>

namespace velin {

// The device identity values the About box copies from the main frame when it opens.
struct AboutBoxValues {
    int deviceFlags = 0;
    std::uint8_t versionIfeMajor = 0;
    std::uint8_t versionIfeMinor = 0;
    std::uint8_t versionS0Major = 0;
    std::uint8_t versionS0Minor = 0;
    std::string codecSoftware;  // Latin-1, as the codec reported it
};

// "VELIN COMPACT 7kHz", "VELIN COMPACT I2", "VELIN COMPACT", "VELIN ISDN" or "VELIN 2MBit".
std::string DeviceTypeName(int deviceFlags);
// "Software Version IFE: 03.1A"
std::string IfeVersionLine(std::uint8_t major, std::uint8_t minor);
// "Software Version S0: 00.01", or a single blank for a device without S0 interface (0.0).
std::string S0VersionLine(std::uint8_t major, std::uint8_t minor);
// "Codec Software: " followed by the name.
std::string CodecSoftwareLine(const std::string& codecSoftware);

} // namespace velin
