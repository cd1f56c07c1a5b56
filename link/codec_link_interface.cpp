/*
 * Builds each telegram form with its Make function or FromBytes and passes ownership of the result
 * to the virtual Queue, so every implementation of the link shares these senders. No result comes
 * back, and data above a form's limit is cut without notice.
 */
#include "link/codec_link_interface.h"

namespace velin {

void CodecLink::SendTelegram(std::span<const std::uint8_t> telegram, std::uint32_t pauseMs)
{
    // Byte 4 of the given bytes sets how many are taken; it is not recomputed.
    Queue(std::make_unique<TelegrammTyp>(TelegrammTyp::FromBytes(telegram, pauseMs)));
}

void CodecLink::SendControlTelegram(std::span<const std::uint8_t> data, std::uint32_t pauseMs)
{
    Queue(std::make_unique<TelegrammTyp>(MakeControlTelegram(data, pauseMs)));
}

void CodecLink::SendExtensionTelegram(std::uint8_t unit, std::span<const std::uint8_t> data, std::uint32_t pauseMs)
{
    Queue(std::make_unique<TelegrammTyp>(MakeExtensionTelegram(unit, data, pauseMs)));
}

void CodecLink::SendUnit9Telegram(std::span<const std::uint8_t> data, std::uint32_t pauseMs)
{
    Queue(std::make_unique<TelegrammTyp>(MakeUnit9Telegram(data, pauseMs)));
}

void CodecLink::SendCommand(const std::string& text, std::uint32_t pauseMs)
{
    Queue(std::make_unique<TelegrammTyp>(MakeTextCommand(text, pauseMs)));
}

void CodecLink::SendQueueMarker()
{
    // Queued as an object: with L = 1 its type byte lies beyond the telegram bytes.
    Queue(std::make_unique<TelegrammTyp>(MakeQueueMarker()));
}

} // namespace velin
