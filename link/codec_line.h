#pragma once
// CodecLine: direct access to the serial line for the firmware download, beside the queue and
// its acknowledgements: raw writes and byte waits, the receive thread paused, temporary line
// settings and thread priorities.

#include <cstdint>
#include <span>

namespace velin {

struct LineSettings {
    int baud = 9600;
    char parity = 'N'; // 'N', 'O', 'E' or 'M'
};

class CodecLine {
public:
    virtual ~CodecLine() = default;

    // Writes a telegram at once, bypassing the queue and acknowledgements.
    virtual void WriteTelegram(std::span<const std::uint8_t> telegram) = 0;
    // 1 when the byte was written.
    virtual int WriteByte(std::uint8_t b) = 0;
    // Discards what the port holds in both directions, sent or received.
    virtual void PurgePort() = 0;
    // Waits up to timeoutMs for a byte; false on time-out.
    virtual bool WaitByte(std::uint8_t& b, int timeoutMs) = 0;
    // WaitByte that echoes a boot character ('A', 'B', 'S') back at once.
    virtual bool WaitByteEcho(std::uint8_t& b, int timeoutMs) = 0;
    // Blocks until the receive queue holds a telegram or timeoutMs pass; true when one waits.
    virtual bool WaitReceived(int timeoutMs) = 0;
    // The rate and parity last set (always 8 data bits and 1 stop bit), so that a temporary
    // change can be undone exactly.
    virtual LineSettings GetLineSettings() const = 0;
    virtual bool SetLineSettings(const LineSettings& s) = 0;
    // Cooperative pause of the receive thread; returns once the thread has stopped reading.
    virtual void PauseReceive() = 0;
    virtual void ResumeReceive() = 0;
    // Priorities on the Windows scale (0 normal, 2 highest, 15 time-critical), taken by the
    // link's threads when they next run their loops; the swap back restores the old ones.
    virtual void RequestPrioritySwap(int priority) = 0;
    virtual void RequestPrioritySwapBack() = 0;
};

} // namespace velin
