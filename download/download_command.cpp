#include "download/download_command.h"

#include "app/timing.h"
#include "frame/main_frame.h"
#include "download/download_job.h"
#include "res/strings.h"
#include "res/ids.h"
#include "download/download_dialogs.h"

namespace velin {

void OpenDownloadDialog(CMainFrame& frame)
{
    // The download works on the serial line itself.
    CCodecLink* link = frame.serialLink();
    if (!link) {
        frame.ui().Message(str::NoComPort);
        return;
    }
    const int flags = frame.status.deviceFlags;
    DownloadDevice device;
    device.pcConnected = frame.connection.pcConnected != 0;
    device.flag10 = (flags & 0x10) != 0;
    device.flag28 = (flags & 0x28) != 0;
    device.flag02 = (flags & 0x02) != 0;
    device.flag01 = (flags & 0x01) != 0;
    device.versionByte = frame.status.codecUnitVersion;

    frame.connection.downloadActive = 1;
    link->ClearQueues();
    frame.downloadDialogs().RunDownloadDialog(*link, device);
    frame.connection.downloadActive = 0;
    if (frame.connection.closeAfterDownload) {
        frame.connection.closeAfterDownload = 0;
        frame.OnClose();
        return;
    }
    frame.timers.timer1Period = Times().pollFast;
    frame.ui().SetTimer(ids::TimerPoll, frame.timers.timer1Period);
    if (frame.link())
        frame.link()->ClearQueues();
    frame.ConnectionSetUp();
}

bool DownloadMenuEnabled(const CMainFrame& frame) { return frame.connection.networkRole == NetworkRole::Local; }

} // namespace velin
