#pragma once
// The line state and the channels as the call handling shows them, followed from the channel
// reports alone: for a reader of the codec's reports that runs no call handling (no dialogs,
// timers, partner names or call attempts).

#include <array>
#include <string>

#include "control/channel_report.h"

namespace velin {

class ChannelBoard {
public:
    // What a report changed, for a reader that acts on it.
    struct Change {
        bool namesLineState = false;  // lineState() is the report's
        bool becameConnected = false; // the channel was not connected before
        bool callEnded = false;       // channel 1 went idle with a call up
        bool callFailed = false;      // a channel went idle in a call, for a failure cause
    };
    Change Take(const ChannelReport& r);
    bool CallActive() const { return callActive_; }
    // The status bar's line state; "" before any report that names one.
    const std::string& lineState() const { return lineState_; }
    // 0 idle, 1 being set up, 2 connected
    int channelState(int channel) const { return states_[channel]; }
    bool Channel1Connected() const { return states_[0] == 2; }
    // Charge units per channel, as last reported.
    const std::array<int, 6>& charges() const { return charges_; }

private:
    std::array<int, 6> states_{};
    std::array<int, 6> charges_{};
    bool callActive_ = false;
    std::string lineState_;
};

} // namespace velin
