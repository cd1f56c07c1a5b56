#pragma once
// The download telegrams of the Codec, Encoder, Decoder and S0 boards, built from file
// contents: bytes 0 ... L-1, ready for CCodecLink::SendTelegram.

#include <cstdint>
#include <span>
#include <vector>

namespace velin {

using TelegramBytes = std::vector<std::uint8_t>;

constexpr std::size_t kCodecPiece = 84;     // data bytes per Codec download telegram
constexpr std::size_t kS0Piece = 99;        // image bytes per S0 data telegram
constexpr std::size_t kS0HeaderBytes = 20;  // of the "ch" file
constexpr std::size_t kDirectoryEntrySize = 16;

// Codec download operations (byte 8); the directory operations are OR-ed with the group.
namespace codecop {
constexpr std::uint8_t Start = 7;
constexpr std::uint8_t PreStart = 8;
constexpr std::uint8_t Entry = 1;
constexpr std::uint8_t Data = 2;
constexpr std::uint8_t End = 3;
constexpr std::uint8_t ControllerStart = 4;
constexpr std::uint8_t ControllerData = 5;
constexpr std::uint8_t ControllerEnd = 6;
} // namespace codecop

// 5, 0, 3, 0, L, 0xA4, 0xFF, 0, operation, data...
TelegramBytes CodecTelegram(std::uint8_t operation, std::span<const std::uint8_t> data = {});
TelegramBytes DirectoryEntryTelegram(std::uint8_t mode, std::span<const std::uint8_t> entry);
TelegramBytes DirectoryDataTelegram(std::uint8_t mode, std::span<const std::uint8_t> data);
TelegramBytes DirectoryEndTelegram(std::uint8_t mode, std::span<const std::uint8_t> trailer);
// Length and checksum go out as their low 16 bits, most significant byte first.
TelegramBytes ControllerStartTelegram(std::uint64_t length);
TelegramBytes ControllerDataTelegram(std::span<const std::uint8_t> data);
TelegramBytes ControllerEndTelegram(std::uint64_t sum);

// S0 board: 9, 0, 3, 0, L, type, ...
constexpr std::uint8_t kS0Image1tr6 = 0x40;
constexpr std::uint8_t kS0ImageEdss1 = 0x42;
TelegramBytes S0StartTelegram();
TelegramBytes S0EndTelegram();
TelegramBytes S0HeaderTelegram(std::span<const std::uint8_t> header); // first 20 bytes at most
TelegramBytes S0ImageTelegram(std::uint8_t slot, std::uint8_t imageCode, std::uint32_t address,
                              std::span<const std::uint8_t> data);

// The answers the codec sends during a download.
constexpr std::uint8_t kCodecAnswerPlus = 0x2B;   // type 'l', byte 6
constexpr std::uint8_t kS0AnswerType = 0x81;      // byte 6 code, byte 7 value

} // namespace velin
