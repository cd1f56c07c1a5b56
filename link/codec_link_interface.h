#pragma once
// CodecLink: the link to the codec as the frame and the features use it. Telegrams are queued
// and return at once; what the codec sends back waits in a queue the owner is told of.
// Implemented by the serial link (CCodecLink) and by the sharing client (ClientLink).

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "link/telegram.h"

namespace velin {

// What a link counts over its life, for a station's monitoring.
struct LinkCounters {
    std::uint64_t losses = 0;      // the codec stopped acknowledging, or the port went away
    std::uint64_t retries = 0;     // a telegram sent again after a time-out or a negative answer
    std::uint64_t ackTimeouts = 0; // an attempt the codec did not acknowledge in time
};

class CodecLink {
public:
    // How Close spends its waits: until done() holds or ms have passed. The window passes one
    // that keeps its event loop running; the default blocks.
    using Waiter = std::function<void(const std::function<bool()>& done, int ms)>;

    virtual ~CodecLink() = default;

    // Takes the telegram for sending; returns at once.
    virtual void Queue(std::unique_ptr<TelegrammTyp> t) = 0;
    // Takes the oldest received telegram; false when none waits.
    virtual bool FetchReceived(std::unique_ptr<TelegrammTyp>& out) = 0;
    // Drops what waits to be sent and what waits to be fetched.
    virtual void ClearQueues() = 0;
    virtual void Close(const Waiter& waiter = {}) = 0;
    // 1 while the codec acknowledges what is sent.
    virtual int linkUp() const = 0;
    // Thread-safe; a link without a serial line of its own counts nothing.
    virtual LinkCounters counters() const { return {}; }

    // The telegram forms, built and queued.
    void SendTelegram(std::span<const std::uint8_t> telegram, std::uint32_t pauseMs = 0);
    void SendControlTelegram(std::span<const std::uint8_t> data, std::uint32_t pauseMs = 0);
    void SendExtensionTelegram(std::uint8_t unit, std::span<const std::uint8_t> data, std::uint32_t pauseMs = 0);
    void SendUnit9Telegram(std::span<const std::uint8_t> data, std::uint32_t pauseMs = 0);
    void SendCommand(const std::string& text, std::uint32_t pauseMs = 0);
    void SendQueueMarker();
};

} // namespace velin
