// The direction of the call being set up. It lives in the codec status, which the codec's device
// report refreshes; the call handling marks it as soon as it dials or hears a call come in.
#pragma once

namespace velin {

class SetUpDirection {
public:
    virtual void MarkSetUpDirection(bool outgoing) = 0;

protected:
    ~SetUpDirection() = default;
};

} // namespace velin
