#pragma once
#include <cstdint>
#include <span>

namespace velin {

// CRC-16/X-25 (HDLC frame check sequence): reflected 0x8408, init 0xFFFF, complemented.
std::uint16_t Crc16X25(std::span<const std::uint8_t> data);

} // namespace velin
