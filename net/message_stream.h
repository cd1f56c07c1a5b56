#pragma once
// Network messages on a byte stream: one TelegrammTyp in the archive encoding after the other,
// with no framing beyond the fields. The reader buffers what arrives until a whole message is
// there, so a message split over packets is read whole and two in one packet are both read.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "link/telegram.h"

namespace velin {

// The longest text a message may carry; a longer declared length is a format error, so a
// hostile prefix can make us neither allocate nor wait for more.
constexpr std::size_t kMaxMessageText = 65536;

std::vector<std::uint8_t> EncodeMessage(const TelegrammTyp& m);

class MessageReader {
public:
    enum class Result { Message, NeedMore, FormatError };

    void Append(std::span<const std::uint8_t> bytes);
    // The next whole message, or NeedMore; after a FormatError the stream is useless and every
    // further call says so again.
    Result Next(std::unique_ptr<TelegrammTyp>& out);
    // Bytes received but not yet decoded.
    std::size_t Buffered() const { return buffer_.size() - start_; }

private:
    std::vector<std::uint8_t> buffer_;
    std::size_t start_ = 0;
    bool broken_ = false;
};

} // namespace velin
