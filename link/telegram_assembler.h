#pragma once
// Reassembles telegrams from the byte stream of the line. Shared by the link's receive thread,
// the codec simulator and the fuzz target, so all three resynchronise the same way:
// bytes outside a telegram are skipped until a start byte, the five header bytes must arrive
// within the header deadline, the rest and the checksum within a new rest deadline.

#include <cstdint>
#include <optional>

#include "link/telegram.h"

namespace velin {

class TelegramAssembler {
public:
    enum class Result { None, Complete, Dropped };

    TelegramAssembler(int headerDeadlineMs, int restDeadlineMs)
        : headerMs_(headerDeadlineMs), restMs_(restDeadlineMs) {}

    // One byte that arrived at nowMs. On Complete, Take() returns the telegram.
    Result Feed(std::uint8_t byte, std::int64_t nowMs);
    // Drops a telegram whose deadline has passed; true when one was dropped.
    bool Expire(std::int64_t nowMs);
    // Deadline of the telegram being received, if any: the longest a reader may wait.
    std::optional<std::int64_t> Deadline() const;
    bool Idle() const { return state_ == State::Hunting; }

    TelegrammTyp Take() { return std::move(current_); }
    void Reset() { state_ = State::Hunting; }

private:
    enum class State { Hunting, Header, Rest };

    int headerMs_;
    int restMs_;
    State state_ = State::Hunting;
    std::int64_t deadline_ = 0;
    std::size_t have_ = 0;
    std::size_t want_ = 0;
    TelegrammTyp current_;
};

} // namespace velin
