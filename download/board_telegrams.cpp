/*
 * Builds each download telegram in the same steps: Header lays down six bytes with a zero in the
 * length place, the builder appends its payload, and Close fills in the length. The Codec builders
 * all pass through CodecTelegram, which adds 0xFF, 0 and the operation and caps the data, while
 * the S0 builders use Header directly. Data beyond a cap is dropped without notice, so callers
 * have to split longer data themselves.
 */
#include "download/board_telegrams.h"

#include <algorithm>

namespace velin {
namespace {

constexpr std::uint8_t kCodecType = 0xA4;
constexpr std::uint8_t kS0Control = 0xC4;
constexpr std::uint8_t kS0Header = ',';
constexpr std::uint8_t kS0Data = '$';

TelegramBytes Header(std::uint8_t destination, std::uint8_t type)
{
    return {destination, 0, 3, 0, 0, type};
}

// Has to come last, since byte 4 counts the whole telegram, header included. The caps keep the
// size within one byte: the longest is an S0 image telegram with 6 + 7 + 99 = 112 bytes.
void Close(TelegramBytes& t) { t[4] = static_cast<std::uint8_t>(t.size()); }

} // namespace

TelegramBytes CodecTelegram(std::uint8_t operation, std::span<const std::uint8_t> data)
{
    TelegramBytes t = Header(5, kCodecType);
    t.insert(t.end(), {0xFF, 0, operation});
    t.insert(t.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(std::min(data.size(), kCodecPiece)));
    Close(t);
    return t;
}

TelegramBytes DirectoryEntryTelegram(std::uint8_t mode, std::span<const std::uint8_t> entry)
{
    return CodecTelegram(mode | codecop::Entry, entry.first(std::min(entry.size(), kDirectoryEntrySize)));
}

TelegramBytes DirectoryDataTelegram(std::uint8_t mode, std::span<const std::uint8_t> data)
{
    return CodecTelegram(mode | codecop::Data, data);
}

TelegramBytes DirectoryEndTelegram(std::uint8_t mode, std::span<const std::uint8_t> trailer)
{
    return CodecTelegram(mode | codecop::End, trailer.first(std::min<std::size_t>(trailer.size(), 2)));
}

namespace {
// Bits above the lowest 16 are lost: a length of 70000 (0x11170) goes out as 0x11, 0x70.
TelegramBytes Word16(std::uint8_t operation, std::uint64_t value)
{
    const std::uint8_t v[] = {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    return CodecTelegram(operation, v);
}
} // namespace

TelegramBytes ControllerStartTelegram(std::uint64_t length) { return Word16(codecop::ControllerStart, length); }
TelegramBytes ControllerDataTelegram(std::span<const std::uint8_t> data)
{
    return CodecTelegram(codecop::ControllerData, data);
}
TelegramBytes ControllerEndTelegram(std::uint64_t sum) { return Word16(codecop::ControllerEnd, sum); }

TelegramBytes S0StartTelegram()
{
    TelegramBytes t = Header(9, kS0Control);
    t.push_back(0xC0);
    Close(t);
    return t;
}

TelegramBytes S0EndTelegram()
{
    TelegramBytes t = Header(9, kS0Control);
    t.push_back(0xC1);
    Close(t);
    return t;
}

TelegramBytes S0HeaderTelegram(std::span<const std::uint8_t> header)
{
    TelegramBytes t = Header(9, kS0Header);
    const auto n = static_cast<std::ptrdiff_t>(std::min(header.size(), kS0HeaderBytes));
    t.insert(t.end(), header.begin(), header.begin() + n);
    Close(t);
    return t;
}

TelegramBytes S0ImageTelegram(std::uint8_t slot, std::uint8_t imageCode, std::uint32_t address,
                              std::span<const std::uint8_t> data)
{
    TelegramBytes t = Header(9, kS0Data);
    // The address goes out least significant byte first, the reverse of Word16: 0x00012345 becomes
    // 0x45, 0x23, 0x01, 0x00. The image bytes start at byte 13.
    t.insert(t.end(), {slot, imageCode, 0, static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(address >> 8),
                       static_cast<std::uint8_t>(address >> 16), static_cast<std::uint8_t>(address >> 24)});
    const auto n = static_cast<std::ptrdiff_t>(std::min(data.size(), kS0Piece));
    t.insert(t.end(), data.begin(), data.begin() + n);
    Close(t);
    return t;
}

} // namespace velin
