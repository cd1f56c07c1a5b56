#pragma once
// Desktop alerts for an operator whose window is behind others: a notification for an incoming
// call, a call the network ended with a cause, the codec link lost and found again, and lost
// synchronisation during a call; and the state for a tray icon (grey: no link, green: link, blue:
// call). Switched by Notify=1 in [Extended]; dormant otherwise. The desktop side (freedesktop
// notifications, the tray icon) implements AlertSink.

#include <string>

#include "app/app_context.h"
#include "control/call_view.h"
#include "control/frame_observer.h"
#include "control/codec_connection.h"
#include "control/frame_state.h"
#include "control/status_record.h"

namespace velin {

enum class TrayState { NoLink, Link, Call };

class AlertSink {
public:
    virtual ~AlertSink() = default;
    // Title and body are Latin-1.
    virtual void Notify(const std::string& title, const std::string& body) = 0;
    virtual void ShowTray(bool visible) = 0;
    virtual void SetTrayState(TrayState state) = 0;
};

class DesktopAlerts : public FrameObserver {
public:
    // Watches the link state, the channels and the codec's synchronisation.
    DesktopAlerts(AppContext& app, const CodecConnection& connection, const CallView& calls, const CodecStatus& status);

    // The window gives its sink once it exists; null takes it away.
    void SetSink(AlertSink* sink);
    // Reads Notify from the settings again (after the settings dialog).
    void Reload();
    bool enabled() const { return enabled_; }

    void OnChannelReport(const ChannelReport& report) override;
    void OnTelegramHandled() override;

private:
    TrayState Current() const;
    void Tell(const std::string& title, const std::string& body);

    AppContext& app_;
    const CodecConnection& connection_;
    const CallView& calls_;
    const CodecStatus& status_;
    AlertSink* sink_ = nullptr;
    bool enabled_ = false;
    int lastPcConnected = 0;
    bool everConnected_ = false; // "found again" only after it was lost
    bool lost_ = false;
    bool lastInSync_ = true;
    bool callUp_ = false;        // channel 1 connected as last seen
    bool ringing_ = false;       // told of the incoming call already
    TrayState tray_ = TrayState::NoLink;
};

} // namespace velin
