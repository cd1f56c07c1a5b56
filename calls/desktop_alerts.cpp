#include "calls/desktop_alerts.h"

#include "app/settings.h"
#include "calls/calls.h"
#include "control/status_decoder.h"
#include "phonebook/phone_book.h"
#include "res/strings.h"

namespace velin {
namespace {

const std::string kTitle = "VELIN Rozadediz";

} // namespace

DesktopAlerts::DesktopAlerts(AppContext& app, const CodecConnection& connection, const CallView& calls,
                             const CodecStatus& status)
    : app_(app), connection_(connection), calls_(calls), status_(status)
{
    Reload();
}

void DesktopAlerts::SetSink(AlertSink* sink)
{
    sink_ = sink;
    if (sink_) {
        sink_->ShowTray(enabled_);
        tray_ = Current();
        sink_->SetTrayState(tray_);
    }
}

void DesktopAlerts::Reload()
{
    enabled_ = settings::NotifyEnabled(app_.profile);
    if (sink_)
        sink_->ShowTray(enabled_);
}

TrayState DesktopAlerts::Current() const
{
    if (!connection_.PcConnected())
        return TrayState::NoLink;
    for (int c = 0; c < 6; ++c)
        if (calls_.ChannelState(c) != 0)
            return TrayState::Call;
    return TrayState::Link;
}

void DesktopAlerts::Tell(const std::string& title, const std::string& body)
{
    if (enabled_ && sink_)
        sink_->Notify(title, body);
}

void DesktopAlerts::OnChannelReport(const ChannelReport& r)
{
    if (r.channel != 0)
        return;
    if (r.state == ChannelState::Incoming) {
        if (ringing_)
            return; // the codec repeats the report while the caller waits
        ringing_ = true;
        const std::string& number = r.number;
        const PartnerLookup found =
            FindNameByNumber(PhoneBookPath(app_.profile, app_.programDirectory), number, false);
        Tell(str::IncomingTitle, str::Fill(str::IncomingText, found.found ? found.name : number));
        return;
    }
    ringing_ = false;
    const int cause = r.cause;
    // Reported before the call handling clears the call, so callActive still tells a call ended.
    if (r.state == ChannelState::Idle && calls_.CallActive() && cause > kLastOrderlyCause) {
        const std::string text = CauseText(cause);
        Tell(str::AlertCallEndedTitle, str::Fill(str::AlertCallEnded, {cause, text.empty() ? "" : ": " + text}));
    }
}

void DesktopAlerts::OnTelegramHandled()
{
    const int pc = connection_.PcConnected() ? 1 : 0;
    if (pc != lastPcConnected) {
        if (!pc && everConnected_) {
            lost_ = true;
            Tell(str::AlertCodecLostTitle, str::AlertCodecLost);
        } else if (pc && lost_) {
            lost_ = false;
            Tell(str::AlertCodecBackTitle, str::AlertCodecBack);
        }
        everConnected_ = everConnected_ || pc;
        lastPcConnected = pc;
    }
    const bool callUp = calls_.Channel1Connected();
    const bool inSync = status_.sendSync && status_.receiveSync;
    if (callUp && callUp_ && lastInSync_ && !inSync)
        Tell(str::AlertSyncLostTitle, str::AlertSyncLost);
    callUp_ = callUp;
    lastInSync_ = callUp ? inSync : true;
    const TrayState now = Current();
    if (now != tray_) {
        tray_ = now;
        if (sink_)
            sink_->SetTrayState(now);
    }
}

} // namespace velin
