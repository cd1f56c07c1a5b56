#include "ui/qt_download_dialogs.h"

#include "ui/download_dialog.h"

namespace velin {

void QtDownloadDialogs::RunDownloadDialog(CCodecLink& link, const DownloadDevice& device)
{
    DownloadDialog dialog(ui_, link, device, window_);
    active_ = &dialog;
    dialog.exec();
    // Its destructor still waits for a worker that a forced end of the dialog left running.
    active_ = nullptr;
}

void QtDownloadDialogs::StopDownload()
{
    if (active_)
        active_->CloseWhenStopped();
}

} // namespace velin
