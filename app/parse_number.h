#pragma once
// Numbers from files, command lines, the simulator's console and the line: parsed without
// exceptions and checked against their range. A caller turns nullopt into its own message or
// default; nothing here throws or aborts.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace velin {

// The whole text as an integer in [lo, hi]. Base 0 takes a "0x"/"0X" prefix as hex, else decimal.
// A leading '+' or '-' is allowed; anything else left over, an empty text or an overflow gives
// nullopt.
inline std::optional<std::int64_t> ParseInt(std::string_view text, std::int64_t lo, std::int64_t hi, int base = 10)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (base == 0) {
        base = 10;
        if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
            base = 16;
            text.remove_prefix(2);
        }
    }
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    constexpr std::uint64_t kMaxMagnitude = std::uint64_t(INT64_MAX) + 1;
    if (magnitude > kMaxMagnitude || (!negative && magnitude == kMaxMagnitude))
        return std::nullopt;
    const std::int64_t value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    if (value < lo || value > hi)
        return std::nullopt;
    return value;
}

// The leading decimal number of a text, as the settings file reads its values: optional spaces
// and sign, then digits; what follows is ignored. nullopt without digits or outside [lo, hi].
inline std::optional<std::int64_t> ParseLeadingInt(std::string_view text, std::int64_t lo, std::int64_t hi)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    std::size_t n = (!text.empty() && (text.front() == '+' || text.front() == '-')) ? 1 : 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9')
        ++n;
    return ParseInt(text.substr(0, n), lo, hi);
}

// The whole text as a finite decimal number in [lo, hi].
inline std::optional<double> ParseDouble(std::string_view text, double lo, double hi)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !(value >= lo && value <= hi))
        return std::nullopt;
    return value;
}

// Bytes written as hex words ("04 0x1F a"): one or two hex digits each, "0x" optional. nullopt
// when a word is no byte.
inline std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::string_view text)
{
    std::vector<std::uint8_t> out;
    while (true) {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        if (text.empty())
            return out;
        std::size_t n = 0;
        while (n < text.size() && text[n] != ' ' && text[n] != '\t')
            ++n;
        std::string_view word = text.substr(0, n);
        text.remove_prefix(n);
        if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X'))
            word.remove_prefix(2);
        if (word.size() > 2 || word.front() == '+' || word.front() == '-')
            return std::nullopt;
        const auto v = ParseInt(word, 0, 0xFF, 16);
        if (!v)
            return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(*v));
    }
}

// "0x1F": the form the simulator and velinctl print bytes and flags in.
inline std::string HexText(unsigned value)
{
    char buf[16];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, 16);
    (void)ec;
    std::string digits(buf, end);
    for (char& c : digits)
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    if (digits.size() < 2)
        digits.insert(0, 2 - digits.size(), '0');
    return "0x" + digits;
}

} // namespace velin
