#pragma once
// Holding back the poll cycle while a subsystem keeps the codec busy with a long exchange of its
// own (printing fetches every phone book entry): no status requests and no wait limit meanwhile.

namespace velin {

class PollHold {
public:
    virtual void HoldBack(bool on) = 0;
    // true while a subsystem holds it back.
    virtual bool HeldBack() const = 0;

protected:
    ~PollHold() = default;
};

} // namespace velin
