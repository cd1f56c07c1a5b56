#pragma once
// Sending a text command to the codec ("load /3"), for the subsystems that switch the codec's
// running configuration. The frame sends it through its link.

#include <cstdint>
#include <string>

namespace velin {

class CodecCommands {
public:
    // Queued after the given pause in ms; dropped while no link is open.
    virtual void SendCommand(const std::string& text, std::uint32_t pauseMs = 0) = 0;

protected:
    ~CodecCommands() = default;
};

} // namespace velin
