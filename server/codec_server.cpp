/*
 * Runs the main frame without a display and turns its life into log lines and service manager
 * messages. Start opens the frame and reports ready only if there is a network link; Stop
 * announces the end and asks the frame to close, and the close handler then records it and runs
 * the owner's callback. Posted commands and timer ticks reach the frame through handlers that
 * first test that it exists.
 */
#include "server/codec_server.h"

#include <QCoreApplication>
#include <QPointer>

#include "link/codec_link.h"
#include "res/strings.h"
#include "server/server_texts.h"
#include "sharing/network_sharing.h"

namespace velin {

CodecServer::CodecServer(AppContext& app, LogSink& log, ServiceNotifier::Notify notify)
    : app_(app), log_(log), ui_(log), stationLog_(log), notifier_(std::move(notify))
{
    // The link calls this from its threads: the id reaches the frame as a queued call.
    const QPointer<QObject> guard(&context_);
    auto post = [this, guard](int id) {
        QMetaObject::invokeMethod(
            &context_,
            [this, guard, id] {
                // Tested when the queued call runs, not when it is posted: frame_ may have been
                // reset in between.
                if (guard && frame_)
                    frame_->OnCommand(id);
            },
            Qt::QueuedConnection);
    };
    frame_ = std::make_unique<CMainFrame>(app_, surface_, ui_, window_, clock_, post);
    frame_->RunUnattended();
    frame_->AddObserver(stationLog_);
    frame_->AddObserver(notifier_);
    ui_.SetTimerHandler([this](int id) {
        if (frame_)
            frame_->OnTimer(id);
    });
    ui_.SetCloseRequestHandler([this] { Stop(); });
    ui_.SetCloseHandler([this] {
        if (closed_)
            return;
        // Set before the callback, so a repeated or nested close cannot run onClosed_ twice.
        closed_ = true;
        // The frame may close without Stop; a later Stop then returns at once.
        stopping_ = true;
        if (onClosed_)
            onClosed_();
    });
}

CodecServer::~CodecServer()
{
    // The frame goes first: it closes the link, whose threads post here.
    frame_.reset();
}

bool CodecServer::Start()
{
    frame_->OnCreate();
    CNetworkLink* net = frame_->sharing().network();
    if (!net)
        return false; // the reason is logged already
    log_.Write(LogPriority::Info, str::Fill(server_text::Listening, net->port()));
    // A lost serial port is only a warning: Start still reports ready and returns true.
    if (const CCodecLink* serial = frame_->serialLink(); serial && serial->PortLost())
        log_.Write(LogPriority::Warning, str::Fill(server_text::PortAwaited, serial->devicePath()));
    notifier_.Ready(WatchdogPingMs());
    return true;
}

void CodecServer::Stop()
{
    if (stopping_)
        return;
    // Set before OnClose, so a close request raised while closing finds it and returns.
    stopping_ = true;
    log_.Write(LogPriority::Info, server_text::Stopping);
    notifier_.Stopping();
    frame_->OnClose();
}

} // namespace velin
