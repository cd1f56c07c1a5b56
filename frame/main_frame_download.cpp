// The frame lends its serial line to the firmware download and takes it back.

#include "frame/main_frame.h"

namespace velin {

void CMainFrame::LendSerialLine() { connection_.LendLine(); }

void CMainFrame::TakeBackSerialLine()
{
    // A close during the download waited for its end.
    if (connection_.TakeBackLine()) {
        OnClose();
        return;
    }
    poll_.Resume();
    if (link())
        link()->ClearQueues();
    ConnectionSetUp();
}

} // namespace velin
