#pragma once
// The firmware download's dialog on Qt, modal over the window.

#include <QPointer>

#include "download/download_dialogs.h"

class QWidget;

namespace velin {

class DownloadDialog;
class UiService;

class QtDownloadDialogs : public DownloadDialogs {
public:
    // window: the owner of the dialog; ui: the messages and waits it shows. Both must outlive this.
    QtDownloadDialogs(QWidget* window, UiService& ui) : window_(window), ui_(ui) {}

    void RunDownloadDialog(CCodecLink& link, const DownloadDevice& device) override;
    void StopDownload() override;

private:
    QPointer<QWidget> window_;
    UiService& ui_;
    DownloadDialog* active_ = nullptr; // while RunDownloadDialog shows one
};

} // namespace velin
