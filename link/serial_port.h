#pragma once
// POSIX termios access to a serial port: exclusive open, line settings, bounded writes.

#include <cstdint>
#include <span>
#include <string>

#include "link/codec_link.h"

namespace velin {

struct SerialOpenResult {
    int fd = -1;
    OpenError error = OpenError::None;
    std::string reason; // the system's text
};

// Opens the device for reading and writing, non-blocking, without becoming its controlling
// terminal, and locks it exclusively so a second program or link sees it as busy.
SerialOpenResult OpenSerial(const std::string& path);
struct SerialConfigResult {
    OpenError error = OpenError::None; // BadRate or LineSettings when the settings did not take
    std::string reason;
    bool ok() const { return error == OpenError::None; }
};

// Raw mode, 8 data bits, 1 stop bit, parity 'N', 'O', 'E' or 'M', no flow control. A rate the
// port has no speed code for, a refused tcsetattr or settings that read back different fail.
SerialConfigResult ConfigureSerial(int fd, int baud, char parity);
bool IsSupportedBaud(int baud);
bool IsPseudoTerminal(int fd);
void SetDtr(int fd, bool on);
void CloseSerial(int fd); // drops DTR, discards pending data, closes
// Writes everything or gives up after timeoutMs; false when the port refused.
bool WriteSerial(int fd, std::span<const std::uint8_t> data, int timeoutMs);
// errno after a failed open, as the link reports it.
OpenError ClassifyOpenErrno(int err);

} // namespace velin
