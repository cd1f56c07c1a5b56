#include "control/poll_cycle.h"

#include "control/main_frame.h"
#include "res/ids.h"

namespace velin {

void OnPollTimer(CMainFrame& frame)
{
    frame.ui().KillTimer(ids::TimerPoll);
    if (frame.closing)
        return;
    frame.ui().SetTimer(ids::TimerPoll, frame.timer1Period);
}

void RestartPollCycle(CMainFrame& frame)
{
    frame.timer1Period = 200;
    frame.requestSequence = 100;
}

} // namespace velin
