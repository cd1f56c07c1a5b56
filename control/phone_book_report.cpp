#include "control/phone_book_report.h"

namespace velin {
namespace {

constexpr std::uint8_t kPhoneBookLine = 105;

// The zero-terminated text from pos, within the telegram; pos moves past its zero.
std::string TakeText(StatusBytes b, std::size_t& pos)
{
    std::string s;
    while (pos < b.size() && b[pos] != 0)
        s.push_back(static_cast<char>(b[pos++]));
    if (pos < b.size())
        ++pos;
    return s;
}

} // namespace

std::optional<PhoneBookLine> DecodePhoneBookLine(StatusBytes b)
{
    if (b.size() < 9 || b[6] != kPhoneBookLine)
        return std::nullopt;
    PhoneBookLine line;
    line.kind = b[7];
    line.slotByte = b[8];
    std::size_t pos = 9;
    line.name = TakeText(b, pos);
    if (line.IsField())
        line.text = TakeText(b, pos);
    return line;
}

} // namespace velin
