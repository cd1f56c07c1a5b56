/*
 * Turns a raw telegram into a PhoneBookLine and passes it on: OnPhoneBookLine drops what does not
 * parse, and Route offers the line to the sinks in turn before the device handler gets what is
 * left.
 */
#include "phonebook/phone_book_line.h"

#include <algorithm>

namespace velin {

namespace {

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

std::optional<PhoneBookLine> ParsePhoneBookLine(StatusBytes b)
{
    // The size test comes first, since bytes 6 to 8 are read without further checks; a telegram of
    // exactly 9 bytes passes and gives an empty name.
    if (b.size() < 9 || b[6] != 0x69)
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

void PhoneBookLineRouter::AddSink(PhoneBookLineSink& sink)
{
    if (std::find(sinks_.begin(), sinks_.end(), &sink) == sinks_.end())
        sinks_.push_back(&sink);
}

void PhoneBookLineRouter::RemoveSink(PhoneBookLineSink& sink)
{
    // Removing a sink that was not added changes nothing.
    sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), &sink), sinks_.end());
}

void PhoneBookLineRouter::Route(const PhoneBookLine& line)
{
    if (line.kind != PhoneBookLine::kListEntry && line.kind != PhoneBookLine::kEndOfList) {
        // Loops over a copy, so a sink may add or remove sinks from within TakeLine without
        // upsetting the loop; the change counts from the next line on.
        for (PhoneBookLineSink* sink : std::vector<PhoneBookLineSink*>(sinks_)) {
            const PhoneBookLineSink::Use use = sink->TakeLine(line);
            if (use == PhoneBookLineSink::Use::Only)
                return;
            if (use == PhoneBookLineSink::Use::AlsoDetail)
                break;
        }
    }
    if (device_)
        device_(line);
}

void PhoneBookLineRouter::OnPhoneBookLine(StatusBytes b)
{
    if (const auto line = ParsePhoneBookLine(b))
        Route(*line);
}

} // namespace velin
