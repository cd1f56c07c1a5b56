#include "control/shutdown_timer.h"

#include <algorithm>
#include <climits>

#include "app/timing.h"
#include "res/ids.h"

namespace velin {
namespace {

// No window timer runs longer than an int of milliseconds; a longer time would never end.
std::int64_t ClampedTime(std::int64_t ms) { return std::clamp<std::int64_t>(ms, 0, INT_MAX); }

// A window timer's period: at least 1 ms, at most what an int of milliseconds holds.
int TimerPeriod(std::int64_t ms) { return static_cast<int>(std::clamp<std::int64_t>(ms, 1, INT_MAX)); }

} // namespace

void ShutdownTimer::Start(std::int64_t ms)
{
    if (!enabled_)
        return;
    time_ = remaining_ = ClampedTime(ms);
    // The shut-down comes one countdown step after the bar has run empty.
    ui_.SetTimer(ids::TimerShutdown, TimerPeriod(time_ + Times().countdownStep));
    ui_.SetTimer(ids::TimerCountdown, Times().countdownStep);
}

void ShutdownTimer::Stop()
{
    ui_.KillTimer(ids::TimerShutdown);
    ui_.KillTimer(ids::TimerCountdown);
    remaining_ = time_;
    window_.RefreshCaption();
}

void ShutdownTimer::ChangeSetting(const ShutdownSetting& setting)
{
    enabled_ = setting.enabled ? 1 : 0;
    time_ = remaining_ = setting.timeMs;
}

void ShutdownTimer::OnShutdown()
{
    Stop();
    ui_.PostCloseRequest();
}

void ShutdownTimer::OnCountdownStep()
{
    remaining_ -= Times().countdownStep;
    window_.RefreshCaption();
}

void ShutdownTimer::OnAlertTick()
{
    captionBlank_ = blinkPhase_;
    window_.RefreshCaption();
    blinkPhase_ = !blinkPhase_;
}

void ShutdownTimer::StartAlert()
{
    ui_.SetTimer(ids::TimerCaptionAlert, Times().alertPeriod);
    window_.RefreshCaption();
}

void ShutdownTimer::StopAlert()
{
    ui_.KillTimer(ids::TimerCaptionAlert);
    blinkPhase_ = 0;
    captionBlank_ = 0;
    window_.RefreshCaption();
}

} // namespace velin
