#include "download/download_command.h"

#include "control/current_link.h"
#include "control/codec_connection.h"
#include "control/frame_state.h"
#include "control/serial_line_loan.h"
#include "control/status_record.h"
#include "control/ui_service.h"
#include "download/download_dialogs.h"
#include "download/download_job.h"
#include "link/codec_link.h"
#include "res/strings.h"

namespace velin {

void OpenDownloadDialog(const DownloadCommandParts& parts)
{
    // The download works on the serial line itself.
    CCodecLink* link = parts.links.serialLink();
    if (!link) {
        parts.boxes.Message(str::NoComPort);
        return;
    }
    const int flags = parts.status.deviceFlags;
    DownloadDevice device;
    device.pcConnected = parts.connection.PcConnected();
    device.flag10 = (flags & 0x10) != 0;
    device.flag28 = (flags & 0x28) != 0;
    device.flag02 = (flags & 0x02) != 0;
    device.flag01 = (flags & 0x01) != 0;
    device.versionByte = parts.status.codecUnitVersion;

    parts.loan.LendSerialLine();
    link->ClearQueues();
    parts.dialogs.RunDownloadDialog(*link, device);
    parts.loan.TakeBackSerialLine();
}

bool DownloadMenuEnabled(const CodecConnection& connection) { return connection.Role() == NetworkRole::Local; }

} // namespace velin
