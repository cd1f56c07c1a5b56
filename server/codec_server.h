#pragma once
// The unattended server as one object: the main frame (the composition root) over widget-free
// controls, services and window, in the server role on its own port, with the station's log
// on standard error and the service manager told of its state.

#include <QObject>

#include <functional>
#include <memory>

#include "app/app_context.h"
#include "app/clock.h"
#include "frame/main_frame.h"
#include "server/log_sink.h"
#include "server/memory_surface.h"
#include "server/quiet_window.h"
#include "server/service_notifier.h"
#include "server/station_log.h"
#include "server/unattended_ui.h"

namespace velin {

class CodecServer {
public:
    CodecServer(AppContext& app, LogSink& log, ServiceNotifier::Notify notify = NotifyServiceManager);
    ~CodecServer();
    CodecServer(const CodecServer&) = delete;
    CodecServer& operator=(const CodecServer&) = delete;

    // Opens the codec port (a missing one is awaited) and listens; false when it cannot listen.
    bool Start();
    // Ends in order: the admitted client gets the close message, the link closes, then onClosed
    // runs (it ends the event loop). A second call while closing does nothing.
    void Stop();
    void SetClosedHandler(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }
    bool stopping() const { return stopping_; }
    bool closed() const { return closed_; }

    CMainFrame& frame() { return *frame_; }

private:
    AppContext& app_;
    LogSink& log_;
    SteadyClock clock_;
    MemorySurface surface_;
    QuietWindow window_;
    UnattendedUi ui_;
    StationLog stationLog_;
    ServiceNotifier notifier_;
    QObject context_; // the link's posts are queued to it
    std::unique_ptr<CMainFrame> frame_;
    std::function<void()> onClosed_;
    bool stopping_ = false;
    bool closed_ = false;
};

} // namespace velin
