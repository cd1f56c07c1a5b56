#pragma once
// What the call handling shows besides its partner list: the line-state text of the status
// bar, the channel LEDs and the charges. The frame draws them from its records.

#include <string>

namespace velin {

class CallPanel {
public:
    virtual void SetLineStateText(const std::string& text) = 0;
    // The LEDs of the channels whose state changed since they were last drawn.
    virtual void RedrawChangedLeds() = 0;
    // All six LEDs, as after a failed call.
    virtual void RedrawAllLeds() = 0;
    // The charges text, when there is something to show.
    virtual void ShowCharges() = 0;

protected:
    ~CallPanel() = default;
};

} // namespace velin
