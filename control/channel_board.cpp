#include "control/channel_board.h"

#include "res/strings.h"

namespace velin {

void ChannelBoard::Take(const ChannelReport& r)
{
    const int c = r.channel;
    const bool newFormat = !r.oldFormat;
    switch (r.state) {
    case ChannelState::NotReady:
        if (newFormat)
            lineState_ = str::CallIsdnNotReady;
        break;
    case ChannelState::Idle:
        // The new format ends channel 1's call before it looks at the cause, the old one after.
        if (newFormat && c == 0) {
            lineState_ = str::CallNotConnected;
            callActive_ = false;
        }
        states_[c] = 0;
        if (callActive_ && r.cause > kLastOrderlyCause)
            if (const std::string text = CauseText(r.cause); !text.empty())
                lineState_ = text;
        if (!newFormat && c == 0) {
            callActive_ = false;
            lineState_ = str::CallNotConnected;
        }
        break;
    case ChannelState::SettingUp:
    case ChannelState::Connected: {
        const bool connected = r.state == ChannelState::Connected;
        callActive_ = callActive_ || c == 0;
        states_[c] = connected ? 2 : 1;
        lineState_ = connected ? str::CallConnected : str::CallSettingUp;
        break;
    }
    case ChannelState::Incoming:
        if (newFormat)
            lineState_ = str::CallIncoming;
        break;
    case ChannelState::Other: break;
    }
    if (r.chargeUnits)
        charges_[c] = *r.chargeUnits;
}

} // namespace velin
