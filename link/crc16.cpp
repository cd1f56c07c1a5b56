/*
 * Computes a 16-bit frame checksum one byte at a time, using a 256-entry table built at compile
 * time.
 */
#include "link/crc16.h"

#include <array>

namespace velin {
namespace {

constexpr std::array<std::uint16_t, 256> MakeTable()
{
    std::array<std::uint16_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
        std::uint16_t r = static_cast<std::uint16_t>(i);
        for (int k = 0; k < 8; ++k)
            r = (r & 1) ? static_cast<std::uint16_t>((r >> 1) ^ 0x8408) : static_cast<std::uint16_t>(r >> 1);
        t[i] = r;
    }
    return t;
}

constexpr auto kTable = MakeTable();

} // namespace

std::uint16_t Crc16X25(std::span<const std::uint8_t> data)
{
    std::uint16_t r = 0xFFFF;
    // The low byte of r XORed with b picks the table entry; an empty span skips the loop and
    // yields 0.
    for (std::uint8_t b : data)
        r = static_cast<std::uint16_t>((r >> 8) ^ kTable[(r ^ b) & 0xFF]);
    return static_cast<std::uint16_t>(~r);
}

} // namespace velin
