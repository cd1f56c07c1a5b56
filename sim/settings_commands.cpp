/*
 * Plays the codec's part for settings telegrams and level texts by writing into DeviceState. Each
 * Respond function returns true when it claims the input and false when the input isn't its own; a
 * claimed input may still change nothing, such as a level out of range. Only the text commands put
 * a reply into out, while telegrams show their effect through the changed state. SettingsStateText
 * reads that state back and uses SerialModeLine to name the line settings.
 */
#include "sim/settings_commands.h"

#include <algorithm>
#include <cctype>

#include "app/parse_number.h"

namespace velin::sim {
namespace {

// The text of a zero-padded field of width bytes from byte `at`, never past the telegram.
std::string Field(const TelegrammTyp& t, std::size_t L, std::size_t at, std::size_t width)
{
    std::string text;
    for (std::size_t i = at; i < std::min(L, at + width) && t.bytes[i] != 0; ++i)
        text.push_back(static_cast<char>(t.bytes[i]));
    return text;
}

// A level as the codec reports it in status 107 bytes 7 and 8 for 0, 3, 6 or 9 dBu.
std::optional<std::uint8_t> LevelByte(std::string_view dbu)
{
    const auto v = ParseInt(dbu, 0, 9);
    if (!v || *v % 3 != 0)
        return std::nullopt;
    // 0, 3, 6 and 9 dBu become 6, 4, 2 and 0; for 6 dBu it is 6 - 2 * 2 = 2.
    return static_cast<std::uint8_t>(6 - 2 * (*v / 3));
}

void Answer(std::vector<TelegrammTyp>& out, const std::string& text)
{
    out.push_back(MakeCodecTelegram(tt::Answer, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
}

} // namespace

bool RespondSettingsControl(DeviceState& s, const TelegrammTyp& t, std::size_t L)
{
    // Bytes from L on read as 0, so data left behind the telegram's end isn't taken for a value.
    auto at = [&](std::size_t i) -> std::uint8_t { return i < L ? t.bytes[i] : 0; };
    switch (t.bytes[6]) {
    case 72: // [72, prefix in 6 bytes]
        s.prefix = Field(t, L, 7, 6);
        return true;
    case 83: // [83, 1 DSS1 / 0 1TR6]
        // A telegram without the value byte is still claimed but leaves the protocol as it was.
        if (L >= 8)
            s.isdnProtocol = at(7) == 1 ? 1 : 2;
        return true;
    case 81: // [81, unit low, unit high, currency in 3 bytes, 0]
        if (L >= 9) {
            s.chargesSetUp = true;
            // Low byte first: 0x2C, 0x01 gives 44 + 256 = 300.
            s.chargeUnit = at(7) + 256 * at(8);
            s.currency = Field(t, L, 9, 3);
        }
        return true;
    case 79: // [79, six numbers in 9-byte fields]
        for (std::size_t k = 0; k < s.numbers.size(); ++k)
            s.numbers[k] = Field(t, L, 7 + 9 * k, 9);
        return true;
    case 18: // [18, slot]: 0xFF = none
        if (L >= 8)
            s.backup[kStandardSlotSetting] = at(7);
        return true;
    case 106: // [106, 19, mode, 0]: the serial interface
        if (L < 9 || at(7) != kSerialModeSetting)
            return false;
        s.backup[kSerialModeSetting] = at(8);
        return true;
    default:
        return false;
    }
}

bool RespondSettingsExtension(DeviceState& s, const TelegrammTyp& t, std::size_t L)
{
    if (L < 9 || t.bytes[7] != 70)
        return false;
    s.extensionByte10 = t.bytes[8];
    return true;
}

bool RespondSettingsText(DeviceState& s, const std::string& text, std::vector<TelegrammTyp>& out)
{
    const auto sp = text.find(' ');
    if (sp == std::string::npos)
        return false;
    std::string word = text.substr(0, sp);
    for (char& c : word)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string arg = text.substr(sp + 1);
    std::size_t index = 0;
    if (word == "SET_LEVEL_IN") {
        index = 0;
    } else if (word == "SET_LEVEL_OUT") {
        index = 1;
        // "6,200" becomes "6"; without a comma find gives npos and the whole text stays.
        arg = arg.substr(0, arg.find(',')); // the ramp time after the comma
    } else {
        return false;
    }
    const auto level = LevelByte(arg);
    if (!level) {
        // The text is claimed with an error answer, and backup keeps the old level.
        Answer(out, "ERROR " + text);
        return true;
    }
    // Settings 0 and 1 are the input and output levels, reported in status 107 bytes 7 and 8.
    s.backup[index] = *level;
    Answer(out, "OK " + text);
    return true;
}

std::optional<std::pair<int, char>> SerialModeLine(std::uint8_t mode)
{
    if (mode == kSerialNormal)
        return std::pair{19200, 'N'};
    if (mode == kSerialKeypad)
        return std::pair{9600, 'O'};
    return std::nullopt;
}

std::string SettingsStateText(const DeviceState& s)
{
    const std::uint8_t mode = s.backup[kSerialModeSetting];
    std::string text = "serial interface ";
    if (const auto line = SerialModeLine(mode))
        text += std::string(mode == kSerialNormal ? "normal" : "keypad") + " (" + std::to_string(line->first) + " " +
                line->second + ")";
    else
        text += "as set up (" + std::to_string(mode) + ")";
    return text + ", standard slot " + std::to_string(s.backup[kStandardSlotSetting]);
}

} // namespace velin::sim
