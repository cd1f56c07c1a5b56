#pragma once
// The firmware download's dialog as the logic runs it. The widgets implement it; tests script
// it. It does nothing unless overridden.

namespace velin {

class CCodecLink;
struct DownloadDevice;

class DownloadDialogs {
public:
    virtual ~DownloadDialogs() = default;

    // Runs the "Software Download" dialog (modal) on the link with the device facts copied.
    virtual void RunDownloadDialog(CCodecLink& /*link*/, const DownloadDevice& /*device*/) {}
    // The program closes: the open download dialog stops its worker (as "Abbruch Download"
    // would, without questions) and ends once the worker's end steps are done.
    virtual void StopDownload() {}
};

} // namespace velin
