/*
 * Holds the wait text and times as plain values; the caller passes in the current time, so no
 * clock is read here.
 */
#include "ui/wait_state.h"

namespace velin {

void WaitState::Show(const std::string& text, int limitMs, std::int64_t now)
{
    text_ = text.empty() ? str::WaitDefault : text;
    limitMs_ = limitMs;
    shownAt_ = now;
    shown_ = true;
}

void WaitState::Close()
{
    shown_ = false;
    shownAt_ = 0;
}

bool WaitState::LimitPassed(std::int64_t now) const
{
    // Shown at 1000 with limit 500, it passes at 1501, not at 1500.
    return shown_ && limitMs_ > 0 && now - shownAt_ > limitMs_;
}

} // namespace velin
