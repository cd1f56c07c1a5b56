// The frame lends its serial line to the firmware download and takes it back.

#include "app/timing.h"
#include "frame/main_frame.h"
#include "res/ids.h"

namespace velin {

void CMainFrame::LendSerialLine() { connection.downloadActive = 1; }

void CMainFrame::TakeBackSerialLine()
{
    connection.downloadActive = 0;
    // A close during the download waited for its end.
    if (connection.closeAfterDownload) {
        connection.closeAfterDownload = 0;
        OnClose();
        return;
    }
    timers.timer1Period = Times().pollFast;
    ui_.SetTimer(ids::TimerPoll, timers.timer1Period);
    if (link())
        link()->ClearQueues();
    ConnectionSetUp();
}

} // namespace velin
