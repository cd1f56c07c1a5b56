#pragma once
// Brings the call handling into a state the way the codec and the phone book do: a channel
// report, or a partner taken into the number slots.

#include <array>
#include <optional>
#include <string>

#include "calls/calls.h"
#include "control/channel_report.h"

namespace velin::testing {

// A new-format channel report, as the codec sends it.
inline ChannelReport ChannelReportOf(int channel, ChannelState state, std::optional<int> chargeUnits = {})
{
    ChannelReport r;
    r.channel = channel;
    r.state = state;
    r.chargeUnits = chargeUnits;
    return r;
}

inline void ReportChannel(CallControl& calls, int channel, ChannelState state, std::optional<int> chargeUnits = {})
{
    calls.OnChannelReport(ChannelReportOf(channel, state, chargeUnits));
}

inline void TakePartner(CallControl& calls, const std::string& name, const std::array<std::string, 6>& numbers)
{
    PhoneBookEntry entry;
    entry.numbers = numbers;
    calls.TakePartnerNumbers(name, entry);
}

} // namespace velin::testing
