#pragma once
// What a firmware download worker needs besides the link: the device facts copied when the
// dialog opened, and the dialog it reports to. Workers run on their own thread; the reporter's
// calls are safe from it (the dialog forwards them to its own thread).

#include <cstdint>
#include <string>

namespace velin {

class CodecLink;
class CodecLine;

// Copies taken when the download dialog opens.
struct DownloadDevice {
    bool pcConnected = false;
    bool flag10 = false;          // deviceFlags bit 0x10
    bool flag28 = false;          // deviceFlags bit 0x08 or 0x20: an S0 interface
    bool flag02 = false;          // deviceFlags bit 0x02
    bool flag01 = false;          // deviceFlags bit 0x01
    std::uint8_t versionByte = 0; // comes with the codec software name (extension report 56)
};

class DownloadReporter {
public:
    virtual ~DownloadReporter() = default;
    // One line for the message list (Latin-1).
    virtual void Message(const std::string& text) = 0;
    // Progress bar 0 ... 2 to 0 ... 100.
    virtual void Progress(int bar, int percent) = 0;
    // The "CRC Errors" field.
    virtual void CrcErrors(int count) = 0;
    // False once "Abbruch Download" was pressed.
    virtual bool Running() const = 0;
    // A message box with an OK button (Latin-1), answered on the dialog's thread; the worker
    // waits until the operator has closed it. Without a dialog it is a line of the message list.
    virtual void Alert(const std::string& text) { Message(text); }
    // A Yes/No question to the operator, answered on the dialog's thread; true for Yes.
    virtual bool Ask(const std::string& question) = 0;
};

// The boards of the dialog, in the order of its radio buttons.
enum class Board { Ife = 0, Codec = 1, Encoder = 2, Decoder = 3, S0 = 4 };

} // namespace velin
