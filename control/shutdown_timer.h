#pragma once
// Timers 3, 4 and 5: the automatic shut-down, its countdown in the caption and the caption's
// alert blinking. The times are 64-bit so that no setting can overflow their sums.

#include <cstdint>

#include "control/frame_window.h"
#include "control/shutdown_countdown.h"
#include "control/ui_service.h"

namespace velin {

class ShutdownTimer {
public:
    ShutdownTimer(UiService& ui, FrameWindow& window) : ui_(ui), window_(window) {}

    // Starts the shut-down over with ms (taken as 0 ... INT_MAX); nothing while it is off.
    void Start(std::int64_t ms);
    // Starts it over with the time it last ran with.
    void Restart() { Start(time_); }
    void Stop();
    ShutdownSetting Setting() const { return {enabled_ != 0, time_}; }
    // Takes the new setting and the full time as remaining; a running countdown goes on.
    void ChangeSetting(const ShutdownSetting& setting);

    std::int64_t Time() const { return time_; }
    std::int64_t Remaining() const { return remaining_; }
    // What the caption's countdown bar shows: empty every other alert tick.
    std::int64_t CaptionRemaining() const { return captionBlank_ ? 0 : remaining_; }

    // ---- The timers' ticks
    void OnShutdown(); // the time ran out: the window is asked to close
    void OnCountdownStep();
    void OnAlertTick();
    void StartAlert();
    void StopAlert();

private:
    UiService& ui_;
    FrameWindow& window_;
    int enabled_ = 0;
    std::int64_t time_ = 60000;
    std::int64_t remaining_ = 60000;
    int blinkPhase_ = 0;
    int captionBlank_ = 0; // the alert shows the countdown bar empty
};

} // namespace velin
