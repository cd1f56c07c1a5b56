#pragma once
// Pieces of the status record that are more than a single field of the main frame.

#include <cstdint>
#include <span>

namespace velin {

// A received telegram as its decoders see it: bytes 0 ... L-1, so that index = byte number and
// size() = L. Nothing beyond the telegram is reachable through it.
using StatusBytes = std::span<const std::uint8_t>;

// The backup-parameter report (status 107): byte 7 + n carries device parameter n. The backup,
// access-number, TTL, boot-mode and configuration dialogs show and edit these values.
struct BackupParameterReport {
    std::uint8_t reportByteA = 0;   // byte 14: boot-mode byte 0; bits 0x44 = 2 Mbit/s backup
    std::uint8_t reportByteB = 0;   // byte 11 (0xFF read as 0): boot-mode byte 1; bits 0..2 below
    std::uint8_t reportByteC = 0;   // byte 30 (0xFF read as 0): boot-mode byte 2; bit 1 = X.21 backup
    std::uint8_t reportByteD = 0;   // byte 23: the standard configuration slot
    std::uint8_t reportBytes1 = 0;  // byte 21: maximum backup time, hours
    std::uint8_t reportBytes2 = 0;  // byte 22: alarm check interval, seconds
    std::uint8_t reportBytes3 = 0;  // byte 9 (0xFF read as 0): ISDN set-up delay, seconds
    std::uint8_t reportBytes4 = 0;  // byte 10: lock time before a new backup, minutes
    std::uint8_t reportBytes5 = 0;  // byte 12: maximum number of backup attempts
    int inputLevelCode1 = -1;       // byte 7: command-channel input level as list index, -1 unknown
    int inputLevelCode2 = -1;       // byte 8: command-channel output level
    int flag1 = 0;                  // access protection on (bit 1 of reportByteB)
    int flag2 = 0;                  // backup mode on (TTL, 2 Mbit/s or X.21)
    int flag3 = 0;                  // TTL dialling on (bit 2 of reportByteB)
};

} // namespace velin
