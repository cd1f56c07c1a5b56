/*
 * Turns the bytes of the line into telegrams, one byte and one arrival time per call. The state
 * moves from hunting to header to rest, and have_ and want_ track the progress within a telegram.
 * A finished telegram must be taken before further bytes are fed, because the next start byte
 * clears it. Its checksum is stored with it but not compared here.
 */
#include "link/telegram_assembler.h"

namespace velin {

bool TelegramAssembler::Expire(std::int64_t nowMs)
{
    // A byte that arrives exactly at the deadline is still in time.
    if (state_ != State::Hunting && nowMs > deadline_) {
        state_ = State::Hunting;
        return true;
    }
    return false;
}

std::optional<std::int64_t> TelegramAssembler::Deadline() const
{
    if (state_ == State::Hunting)
        return std::nullopt;
    return deadline_;
}

TelegramAssembler::Result TelegramAssembler::Feed(std::uint8_t byte, std::int64_t nowMs)
{
    // An overdue telegram is dropped before the byte is examined, so the same byte can already
    // start the next one.
    bool dropped = Expire(nowMs);
    switch (state_) {
    case State::Hunting:
        if (byte == kStartByte) {
            current_ = TelegrammTyp();
            have_ = 0;
            deadline_ = nowMs + headerMs_;
            state_ = State::Header;
        }
        break;
    case State::Header:
        current_.bytes[have_++] = byte;
        if (have_ == 5) {
            const int length = current_.bytes[4];
            // A length below 3 cannot hold its own checksum: such a telegram is dropped and
            // the search for the next start byte begins with the following byte.
            if (length < 3) {
                state_ = State::Hunting;
                return Result::Dropped;
            }
            want_ = static_cast<std::size_t>(length) + 2;
            deadline_ = nowMs + restMs_;
            state_ = State::Rest;
            // L = 3 wants 5 bytes, and those are already here; waiting in Rest would add a byte
            // too many.
            if (have_ == want_) {
                state_ = State::Hunting;
                return Result::Complete;
            }
        }
        break;
    case State::Rest:
        current_.bytes[have_++] = byte;
        if (have_ == want_) {
            state_ = State::Hunting;
            return Result::Complete;
        }
        break;
    }
    return dropped ? Result::Dropped : Result::None;
}

} // namespace velin
