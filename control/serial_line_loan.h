#pragma once
// Lending the serial line to the firmware download: while it is lent no telegram is read from
// it and a close waits for the download's end. Taking it back closes the program when a close
// came meanwhile, or starts polling again and sets the connection up anew.

namespace velin {

class SerialLineLoan {
public:
    virtual void LendSerialLine() = 0;
    virtual void TakeBackSerialLine() = 0;

protected:
    ~SerialLineLoan() = default;
};

} // namespace velin
