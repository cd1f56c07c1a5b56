#include "net/message_stream.h"
#include "net/msg.h"

namespace velin {

std::vector<std::uint8_t> EncodeMessage(const TelegrammTyp& m)
{
    ArchiveWriter w;
    SerializeMsg(w, m);
    return w.Take();
}

void MessageReader::Append(std::span<const std::uint8_t> bytes)
{
    if (broken_)
        return;
    // Decoded bytes are dropped before new ones come in, so the buffer holds at most one
    // partial message beside what has just arrived.
    if (start_ > 0) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
        start_ = 0;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

MessageReader::Result MessageReader::Next(std::unique_ptr<TelegrammTyp>& out)
{
    if (broken_)
        return Result::FormatError;
    ArchiveReader ar(std::span<const std::uint8_t>(buffer_).subspan(start_), kMaxMessageText);
    auto m = std::make_unique<TelegrammTyp>();
    if (DeserializeMsg(ar, *m)) {
        start_ += ar.position();
        out = std::move(m);
        return Result::Message;
    }
    if (ar.status() == ArchiveReader::Status::NeedMore)
        return Result::NeedMore;
    broken_ = true;
    buffer_.clear();
    start_ = 0;
    return Result::FormatError;
}

} // namespace velin
