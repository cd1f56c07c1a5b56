#pragma once
// Sending telegrams to the codec, for the subsystems that only send: control telegrams ('l')
// and extension requests. The frame sends them through its link.

#include <cstdint>
#include <span>

namespace velin {

class TelegramSender {
public:
    // [code, a, b, c] after the given pause in ms.
    virtual void SendControl(std::uint8_t code, std::uint8_t a, std::uint8_t b, std::uint8_t c,
                             std::uint32_t pause = 0) = 0;
    virtual void SendControlRaw(std::span<const std::uint8_t> data, std::uint32_t pause = 0) = 0;
    virtual void SendExtension(std::uint8_t a, std::uint8_t b, std::uint8_t c) = 0;

protected:
    ~TelegramSender() = default;
};

} // namespace velin
