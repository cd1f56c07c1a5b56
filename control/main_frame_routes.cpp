// The routing table: every command, notification and timer of the main frame.
#include "control/main_frame.h"
#include "control/poll_cycle.h"
#include "control/telegram_dispatch.h"
#include "res/ids.h"

namespace velin {

void CMainFrame::RegisterRoutes()
{
    using K = RouteKind;
    AddRoute(K::Command, ids::NotifyTelegrams, {[this] { OnTelegram(*this); }, {}});
    AddRoute(K::Command, ids::ExpandCheck, {[this] { Expand(); }, {}});

    AddRoute(K::Timer, ids::TimerPoll, {[this] { OnPollTimer(*this); }, {}});
    AddRoute(K::Timer, ids::TimerShutdown, {[this] { OnShutdownTimer(*this); }, {}});
    AddRoute(K::Timer, ids::TimerCountdown, {[this] { OnCountdownTimer(*this); }, {}});
    AddRoute(K::Timer, ids::TimerCaptionAlert, {[this] { OnAlertTimer(*this); }, {}});
}

} // namespace velin
