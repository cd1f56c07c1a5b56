#pragma once
// What the status decoding reads of the calls (the channels, their charges, whether a call is
// up) and the two marks it sets. The call handling implements it.

#include <array>

namespace velin {

class CallView {
public:
    // 0 idle, 1 being set up, 2 connected
    virtual int ChannelState(int channel) const = 0;
    bool Channel1Connected() const { return ChannelState(0) == 2; }
    // Charge units per channel, as last reported.
    virtual const std::array<int, 6>& ChannelCharges() const = 0;
    virtual bool CallActive() const = 0;
    // A complete parameter report came: a pending "&Verbinden" becomes a call attempt.
    virtual void ConfirmConnectRequest() = 0;
    // true when the channel's state changed since its LED last drew it; it counts as drawn now.
    virtual bool TakeLedChange(int channel) = 0;

protected:
    ~CallView() = default;
};

} // namespace velin
