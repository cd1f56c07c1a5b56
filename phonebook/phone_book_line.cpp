/*
 * Hands each field line of the codec's phone book to the sinks in turn and, unless one keeps it,
 * to the device handler, which gets list lines directly.
 */
#include "phonebook/phone_book_line.h"

#include <algorithm>

namespace velin {

void PhoneBookLineRouter::AddSink(PhoneBookLineSink& sink)
{
    if (std::find(sinks_.begin(), sinks_.end(), &sink) == sinks_.end())
        sinks_.push_back(&sink);
}

void PhoneBookLineRouter::RemoveSink(PhoneBookLineSink& sink)
{
    sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), &sink), sinks_.end());
}

void PhoneBookLineRouter::Route(const PhoneBookLine& line)
{
    if (line.kind != PhoneBookLine::kListEntry && line.kind != PhoneBookLine::kEndOfList) {
        // Loops over a copy, so a sink may add or remove sinks inside TakeLine without
        // invalidating the iteration.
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

} // namespace velin
