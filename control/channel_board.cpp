/*
 * Keeps a running picture of the six channels by applying decoded reports one at a time. Take
 * updates the states, charges, call mark and line text together and returns what this one report
 * changed. Reports must come in the order they were received, with a channel from 0 to 5, because
 * the channel indexes the arrays unchecked.
 */
#include "control/channel_board.h"

#include "res/strings.h"

namespace velin {

ChannelBoard::Change ChannelBoard::Take(const ChannelReport& r)
{
    const int c = r.channel;
    const bool newFormat = !r.oldFormat;
    const bool wasActive = callActive_;
    Change change;
    auto name = [&](const std::string& text) {
        lineState_ = text;
        change.namesLineState = true;
    };
    switch (r.state) {
    case ChannelState::NotReady:
        if (newFormat)
            name(str::CallIsdnNotReady);
        break;
    case ChannelState::Idle:
        // The new format ends channel 1's call before it looks at the cause, the old one after.
        if (newFormat && c == 0) {
            name(str::CallNotConnected);
            callActive_ = false;
        }
        states_[c] = 0;
        // With the old format channel 0 can still set callFailed here. Its line state then ends as
        // CallNotConnected, since the last name() wins.
        if (callActive_ && r.cause > kLastOrderlyCause) {
            change.callFailed = true;
            if (const std::string text = CauseText(r.cause); !text.empty())
                name(text);
        }
        if (!newFormat && c == 0) {
            callActive_ = false;
            name(str::CallNotConnected);
        }
        change.callEnded = wasActive && !callActive_;
        break;
    case ChannelState::SettingUp:
    case ChannelState::Connected: {
        const bool connected = r.state == ChannelState::Connected;
        callActive_ = callActive_ || c == 0;
        // Compared before the new state is stored, so a repeated connected report gives false.
        change.becameConnected = connected && states_[c] != 2;
        states_[c] = connected ? 2 : 1;
        name(connected ? str::CallConnected : str::CallSettingUp);
        break;
    }
    case ChannelState::Incoming:
        if (newFormat)
            name(str::CallIncoming);
        break;
    case ChannelState::Other: break;
    }
    if (r.chargeUnits)
        charges_[c] = *r.chargeUnits;
    return change;
}

} // namespace velin
