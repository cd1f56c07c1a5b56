/*
 * Composes, copies, frames and prints telegrams kept in a fixed buffer, where byte 4 holds the
 * length L and byte 5 the type. Most Make functions go through Compose, which writes the six
 * header bytes, cuts the data to the caller's limit and derives L from what was really stored.
 * Start byte and checksum are added only by EncodeWire, so L counts neither. The functions that
 * read a telegram back take L as the end of its data.
 */
#include "link/telegram.h"

#include <algorithm>
#include <cstdio>

#include "link/crc16.h"

namespace velin {

// A copy carries the message part, the pause and the telegram with its checksum
// (bytes 0 ... L+1); the rest of the buffer stays zero.
TelegrammTyp::TelegrammTyp(const TelegrammTyp& o) : text(o.text), closeFlag(o.closeFlag), kind(o.kind)
{
    // The array has no initialiser here, so bytes beyond the copied part would be indeterminate
    // without this.
    bytes.fill(0);
    pause = o.pause;
    // At least the six header bytes: the queue marker's L of 1 does not cover its type byte.
    const std::size_t n = std::min<std::size_t>(std::max(6u, o.bytes[4] + 2u), kTelegramBufferSize);
    // L = 10 copies 12 bytes and L = 1 copies 6; the largest L, 255, gives 257 and still fits.
    std::copy_n(o.bytes.begin(), n, bytes.begin());
}

TelegrammTyp& TelegrammTyp::operator=(const TelegrammTyp& o)
{
    if (this != &o) {
        // Going through the copy constructor applies the same cut, so no bytes of the old telegram
        // survive behind a shorter new one.
        TelegrammTyp copy(o);
        text = copy.text;
        closeFlag = copy.closeFlag;
        kind = copy.kind;
        pause = copy.pause;
        bytes = copy.bytes;
    }
    return *this;
}

TelegrammTyp TelegrammTyp::FromBytes(std::span<const std::uint8_t> telegram, std::uint32_t pauseMs)
{
    TelegrammTyp t;
    t.pause = pauseMs;
    // Five or more bytes include a length byte, so 12 bytes with L = 10 yield 10, without the
    // checksum. Shorter input is taken whole and leaves L at 0. The second bound stops an L larger
    // than the input from reading past its end.
    std::size_t n = telegram.size() > 4 ? telegram[4] : telegram.size();
    n = std::min(n, telegram.size());
    std::copy_n(telegram.begin(), n, t.bytes.begin());
    return t;
}

namespace {

TelegrammTyp Compose(std::uint8_t unit, std::uint8_t type, std::span<const std::uint8_t> prefix,
                     std::span<const std::uint8_t> data, std::size_t maxData, std::uint32_t pauseMs)
{
    TelegrammTyp t;
    t.pause = pauseMs;
    t.bytes[0] = unit;
    t.bytes[1] = 0;
    t.bytes[2] = 3;
    t.bytes[3] = 0;
    t.bytes[5] = type;
    std::size_t pos = 6;
    for (std::uint8_t b : prefix)
        t.bytes[pos++] = b;
    const std::size_t n = std::min(data.size(), maxData);
    std::copy_n(data.begin(), n, t.bytes.begin() + static_cast<std::ptrdiff_t>(pos));
    // L counts header, prefix and data: 4 control bytes give 6 + 4 = 10, a full extension telegram
    // 6 + 1 + 193 = 200. Callers must choose maxData so that the sum stays within 255, or the cast
    // would wrap.
    t.bytes[4] = static_cast<std::uint8_t>(pos + n);
    return t;
}

} // namespace

TelegrammTyp MakeControlTelegram(std::span<const std::uint8_t> data, std::uint32_t pauseMs)
{
    return Compose(7, tt::Control, {}, data, kMaxControlData, pauseMs);
}

TelegrammTyp MakeExtensionTelegram(std::uint8_t unit, std::span<const std::uint8_t> data, std::uint32_t pauseMs)
{
    const std::uint8_t prefix[] = {unit};
    return Compose(7, tt::Extension, prefix, data, kMaxExtensionData, pauseMs);
}

TelegrammTyp MakeUnit9Telegram(std::span<const std::uint8_t> data, std::uint32_t pauseMs)
{
    return Compose(9, tt::Unit9, {}, data, kMaxControlData, pauseMs);
}

TelegrammTyp MakeTextCommand(const std::string& text, std::uint32_t pauseMs)
{
    // The text ends at its first zero, is cut to 193 characters and is sent with its terminator.
    std::string s = text.substr(0, text.find('\0'));
    // Cutting before the zero is appended keeps the terminator: at most 193 + 1 bytes reach
    // Compose, exactly its limit.
    s.resize(std::min(s.size(), kMaxCommandText));
    std::vector<std::uint8_t> data(s.begin(), s.end());
    data.push_back(0);
    return Compose(7, tt::Text, {}, data, kMaxCommandText + 1, pauseMs);
}

TelegrammTyp MakeLinkStateTelegram(int state)
{
    const std::uint8_t data[] = {static_cast<std::uint8_t>(state ? 1 : 0)};
    TelegrammTyp t = Compose(7, tt::Control, {}, data, 1, 0);
    // Compose leaves kind at 0, which means a control message of the link.
    t.kind = static_cast<std::int32_t>(MsgKind::Telegram);
    return t;
}

TelegrammTyp MakeQueueMarker()
{
    TelegrammTyp t;
    // Set by hand because Compose would make L at least 6.
    t.bytes[4] = 1;
    t.bytes[5] = tt::QueueMarker;
    return t;
}

TelegrammTyp MakeQueueEcho()
{
    TelegrammTyp t = Compose(7, tt::Echo, {}, {}, 0, 0);
    return t;
}

TelegrammTyp MakeCodecTelegram(std::uint8_t type, std::span<const std::uint8_t> data)
{
    // The length byte counts at most 255 bytes: 6 header bytes and 249 data bytes.
    TelegrammTyp t = Compose(3, type, {}, data, 255 - 6, 0);
    // Compose put 3 here, as for telegrams to the codec; this direction swaps the two units.
    t.bytes[2] = 7;
    return t;
}

std::vector<std::uint8_t> EncodeWire(std::span<const std::uint8_t> telegram)
{
    std::vector<std::uint8_t> wire;
    wire.reserve(telegram.size() + 3);
    wire.push_back(kStartByte);
    wire.insert(wire.end(), telegram.begin(), telegram.end());
    // The checksum covers the telegram bytes but not the start byte, and goes out low byte first:
    // 0x1234 is sent as 34 12.
    const std::uint16_t crc = Crc16X25(telegram);
    wire.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    wire.push_back(static_cast<std::uint8_t>(crc >> 8));
    return wire;
}

std::optional<std::uint8_t> AcknowledgementStatus(const TelegrammTyp& t)
{
    if (t.type() != tt::Ack || t.length() < 7)
        return std::nullopt;
    return t.bytes[6];
}

std::string TelegramText(const TelegrammTyp& t)
{
    std::string s;
    for (std::size_t i = 6; i < t.length() && i < kTelegramBufferSize && t.bytes[i] != 0; ++i)
        s.push_back(static_cast<char>(t.bytes[i]));
    return s;
}

std::string DescribeTelegram(const TelegrammTyp& t)
{
    char buf[8];
    std::string s;
    const std::uint8_t type = t.type();
    // Printable types appear as their character, others as two hex digits: 0xA4 becomes "A4".
    if (type >= 0x20 && type < 0x7F) {
        s.push_back(static_cast<char>(type));
    } else {
        std::snprintf(buf, sizeof buf, "%02X", type);
        s += buf;
    }
    s += ' ' + std::to_string(t.length());
    // An L of 6 or less lists no bytes, so the queue marker reads "! 1".
    for (std::size_t i = 6; i < t.length(); ++i) {
        std::snprintf(buf, sizeof buf, " %02X", t.bytes[i]);
        s += buf;
    }
    if (type == tt::Text || type == tt::Answer || type == tt::Line)
        s += "  \"" + TelegramText(t) + "\"";
    return s;
}

} // namespace velin
