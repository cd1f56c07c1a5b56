/*
 * Turns codec reports into notifications by comparing each with what was seen before, so a lasting
 * condition is told once. OnChannelReport judges the raw status bytes, OnTelegramHandled the
 * frame's records after each telegram. Both pass their texts to Tell, which drops them while
 * alerts are off or no sink is set; the remembered state moves on even then.
 */
#include "control/desktop_alerts.h"

#include "app/settings.h"
#include "control/calls.h"
#include "control/main_frame.h"
#include "control/status_decoder.h"
#include "phonebook/phone_book.h"

namespace velin {
namespace {

constexpr std::uint8_t kNewFormat = 68;
constexpr std::uint8_t kOldFormat = 13;
constexpr int kLastOrderlyCause = 20;
const std::string kTitle = "VELIN Rozadediz";

} // namespace

DesktopAlerts::DesktopAlerts(CMainFrame& frame) : frame_(frame) { Reload(); }

void DesktopAlerts::SetSink(AlertSink* sink)
{
    sink_ = sink;
    if (sink_) {
        sink_->ShowTray(enabled_);
        // Later updates send only changes, so a new sink gets the present state here and tray_
        // must match it.
        tray_ = Current();
        sink_->SetTrayState(tray_);
    }
}

void DesktopAlerts::Reload()
{
    enabled_ = settings::NotifyEnabled(frame_.app().profile);
    if (sink_)
        sink_->ShowTray(enabled_);
}

TrayState DesktopAlerts::Current() const
{
    // Tested first, so channel states left over from a call cannot show Call without a link.
    if (!frame_.connection.pcConnected)
        return TrayState::NoLink;
    for (int s : frame_.call.channelState)
        if (s != 0)
            return TrayState::Call;
    return TrayState::Link;
}

void DesktopAlerts::Tell(const std::string& title, const std::string& body)
{
    if (enabled_ && sink_)
        sink_->Notify(title, body);
}

void DesktopAlerts::OnChannelReport(StatusBytes b)
{
    // Byte 9 is read below, so ten bytes are the minimum.
    if (b.size() < 10 || b[7] != 0 || (b[6] != kNewFormat && b[6] != kOldFormat))
        return;
    const bool isNew = b[6] == kNewFormat;
    const int state = b[8];
    const int cause = b[9];
    if (isNew ? state == 3 : state == 16) {
        if (ringing_)
            return; // the codec repeats the report while the caller waits
        ringing_ = true;
        const std::string number = isNew ? FieldText(b, 24, 25) : FieldText(b, 11, 25);
        const PartnerLookup found =
            FindNameByNumber(PhoneBookPath(frame_.app().profile, frame_.app().programDirectory), number, false);
        Tell("Ankommender Ruf", "Ankommender Ruf von " + (found.found ? found.name : number) + ".");
        return;
    }
    // Any state other than ringing lets the next incoming call be told again.
    ringing_ = false;
    const bool idle = state == 0 || state == 1;
    // Reported before the call handling clears the call, so callActive still tells a call ended.
    if (idle && frame_.call.callActive && cause > kLastOrderlyCause) {
        // Cause 20 stays silent, 21 is told; without a known text the message ends in "(Ursache
        // 21).".
        const std::string text = CallControl::CauseText(cause);
        Tell("Verbindung beendet",
             "Das Netz hat die Verbindung beendet (Ursache " + std::to_string(cause) + (text.empty() ? "" : ": " + text) +
                 ").");
    }
}

void DesktopAlerts::OnTelegramHandled()
{
    const int pc = frame_.connection.pcConnected;
    if (pc != lastPcConnected) {
        if (!pc && everConnected_) {
            lost_ = true;
            Tell("Codec-Verbindung verloren", "Der Codec antwortet nicht mehr (PC nicht verbunden).");
        } else if (pc && lost_) {
            // The first connection is silent, because lost_ is still false then.
            lost_ = false;
            Tell("Codec-Verbindung wieder da", "Der Codec antwortet wieder (PC verbunden).");
        }
        everConnected_ = everConnected_ || pc;
        lastPcConnected = pc;
    }
    const bool callUp = frame_.call.channelState[0] == 2;
    const bool inSync = frame_.status.sendSync && frame_.status.receiveSync;
    // Needs the call up on two telegrams running and sync seen on the earlier one, so a call still
    // synchronising raises nothing and a loss is told once.
    if (callUp && callUp_ && lastInSync_ && !inSync)
        Tell("Synchronisation verloren", "Die Synchronisation ist w\xE4hrend der Verbindung verloren gegangen.");
    callUp_ = callUp;
    // Reset to true outside a call, so one call's loss does not carry into the next.
    lastInSync_ = callUp ? inSync : true;
    const TrayState now = Current();
    if (now != tray_) {
        tray_ = now;
        if (sink_)
            sink_->SetTrayState(now);
    }
}

} // namespace velin
