#pragma once
// TelegrammTyp: one telegram of the codec protocol, and the helpers that compose and frame it.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velin {

// Telegram types (header byte 5).
namespace tt {
constexpr std::uint8_t Control = 'l';
constexpr std::uint8_t Text = 'p';
constexpr std::uint8_t Answer = 'r';
constexpr std::uint8_t Line = '0';
constexpr std::uint8_t Ack = 'x';
constexpr std::uint8_t Extension = 0xA4;
constexpr std::uint8_t ExtensionReport = 0xA5;
constexpr std::uint8_t Unit9 = 0xC4;
constexpr std::uint8_t QueueMarker = '!';
constexpr std::uint8_t Echo = '"';
} // namespace tt

// What a telegram carries between server and client: a codec telegram, a control message of
// the link, or an information text.
enum class MsgKind : std::int32_t { Control = 0, Telegram = 1, Information = 2 };

constexpr std::uint8_t kStartByte = 0xFE;
constexpr std::size_t kTelegramBufferSize = 300;
constexpr std::size_t kMaxControlData = 194;   // control and unit-9 telegrams
constexpr std::size_t kMaxExtensionData = 193; // after the unit address
constexpr std::size_t kMaxCommandText = 193;

// A telegram and the fields the network messages add to it (their archive encoding: net/msg.h).
class TelegrammTyp {
public:
    TelegrammTyp() { bytes.fill(0); }
    TelegrammTyp(const TelegrammTyp& o);
    TelegrammTyp& operator=(const TelegrammTyp& o);

    // From bytes 0 ... L-1 (L taken from byte 4 of the given bytes, bounded by their size).
    static TelegrammTyp FromBytes(std::span<const std::uint8_t> telegram, std::uint32_t pauseMs = 0);

    std::uint8_t length() const { return bytes[4]; }
    std::uint8_t type() const { return bytes[5]; }
    // Bytes 0 ... L-1, for writing to the line.
    std::span<const std::uint8_t> telegram() const { return {bytes.data(), length()}; }

    std::string text;          // Latin-1
    int closeFlag = 0;
    std::int32_t kind = 0;
    std::uint32_t pause = 0;
    std::array<std::uint8_t, kTelegramBufferSize> bytes;
};

// Composing: every composed telegram is at most 200 bytes; counts above the limits are cut.
TelegrammTyp MakeControlTelegram(std::span<const std::uint8_t> data, std::uint32_t pauseMs = 0);
TelegrammTyp MakeExtensionTelegram(std::uint8_t unit, std::span<const std::uint8_t> data, std::uint32_t pauseMs = 0);
TelegrammTyp MakeUnit9Telegram(std::span<const std::uint8_t> data, std::uint32_t pauseMs = 0);
TelegrammTyp MakeTextCommand(const std::string& text, std::uint32_t pauseMs = 0);
TelegrammTyp MakeLinkStateTelegram(int state);
TelegrammTyp MakeQueueMarker();
TelegrammTyp MakeQueueEcho();
// A telegram as the codec would send it (unit 3 to the PC's 7), for the simulator and tests.
TelegrammTyp MakeCodecTelegram(std::uint8_t type, std::span<const std::uint8_t> data);

// Wire image: start byte, telegram bytes 0 ... L-1, checksum low byte, high byte.
std::vector<std::uint8_t> EncodeWire(std::span<const std::uint8_t> telegram);
inline std::vector<std::uint8_t> EncodeWire(const TelegrammTyp& t) { return EncodeWire(t.telegram()); }

// The status of an acknowledgement (type 'x', byte 6); nullopt for any other telegram and for
// an 'x' too short to carry byte 6 (L below 7), which acknowledges nothing.
std::optional<std::uint8_t> AcknowledgementStatus(const TelegrammTyp& t);

// For monitors and logs: "l 10 04 00 00 00" plus the text of text telegrams.
std::string DescribeTelegram(const TelegrammTyp& t);
// Text carried by a text telegram (bytes 6 ... L-1, up to the first zero).
std::string TelegramText(const TelegrammTyp& t);

} // namespace velin
