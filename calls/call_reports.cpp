// Calls: the codec's channel reports (status 68, the new format, and 13, the old one), the
// causes of failed calls, naming the partner, and the incoming-call dialog.
#include <array>
#include <utility>

#include "app/text.h"
#include "app/timing.h"
#include "calls/calls.h"
#include "link/codec_link_interface.h"
#include "res/strings.h"

namespace velin {
namespace {

// The answers to an incoming call: unit-9 telegrams of one byte.
constexpr std::uint8_t kAccept = 0xC2;
constexpr std::uint8_t kReject = 0xC3;
// The incoming-call dialog's buttons.
constexpr int kAnswerAccept = 1;
constexpr int kAnswerReject = 2;
constexpr int kAnswerIgnore = 5;

} // namespace

std::string CallControl::CauseText(int cause) { return velin::CauseText(cause); }

void CallControl::OnChannelReport(const ChannelReport& report)
{
    if (report.oldFormat)
        OnOldFormatReport(report);
    else
        OnNewFormatReport(report);
}

void CallControl::OnNewFormatReport(const ChannelReport& r)
{
    CallState& call = call_;
    const int c = r.channel;
    // Copied now: the incoming-call dialog runs other reports before this one is done.
    const std::string number = r.number;
    bool incoming = false;
    switch (r.state) {
    case ChannelState::NotReady:
        p_.panel.SetLineStateText(str::CallIsdnNotReady);
        break;
    case ChannelState::Idle:
        if (c == 0) {
            if (call.callAttempt) {
                call.callAttempt = 0;
                RestartCountdown();
            }
            p_.panel.SetLineStateText(str::CallNotConnected);
            if (call.callActive) {
                call.callActive = 0;
                RestartCountdown();
            }
            CloseIncomingDialog();
        }
        call.channelState[c] = 0;
        if (call.callActive && r.cause > kLastOrderlyCause)
            ShowCallFailure(c, r.cause);
        p_.panel.RedrawChangedLeds();
        break;
    case ChannelState::SettingUp:
        if (c == 0)
            call.callActive = 1;
        p_.status.outgoingSetUp = 1;
        call.channelState[c] = 1;
        p_.panel.SetLineStateText(str::CallSettingUp);
        call.callAttempt = 1;
        p_.panel.RedrawChangedLeds();
        ShowSetUpWait();
        break;
    case ChannelState::Incoming:
        p_.panel.SetLineStateText(str::CallIncoming);
        p_.status.outgoingSetUp = 0;
        incoming = c == 0;
        break;
    case ChannelState::Connected: {
        p_.shutdown.StopShutdownCountdown();
        if (call.callAttempt)
            p_.poll.RestartPolling();
        call.callAttempt = 0;
        p_.panel.SetLineStateText(str::CallConnected);
        // The codec repeats the report every second while it counts charges.
        const bool becameConnected = call.channelState[c] != 2;
        call.channelState[c] = 2;
        if (c == 0) {
            call.callActive = 1;
            if (becameConnected)
                NamePartner(number);
        }
        CloseIncomingDialog();
        p_.panel.RedrawChangedLeds();
        break;
    }
    case ChannelState::Other:
        break;
    }
    if (r.chargeUnits) {
        call.channelCharges[c] = *r.chargeUnits;
        call.isdnProtocol = static_cast<std::uint8_t>(r.isdnProtocol.value_or(0));
        p_.panel.ShowCharges();
    }
    // Last: the dialog waits for the operator while further reports come in.
    if (incoming)
        OpenIncomingDialog(number);
}

void CallControl::OnOldFormatReport(const ChannelReport& r)
{
    CallState& call = call_;
    const int c = r.channel;
    switch (r.state) {
    case ChannelState::Idle:
        if (call.callAttempt) {
            call.callAttempt = 0;
            RestartCountdown();
        }
        call.channelState[c] = 0;
        if (call.callActive && r.cause > kLastOrderlyCause)
            ShowCallFailure(c, r.cause);
        if (c == 0) {
            if (call.callActive) {
                call.callActive = 0;
                RestartCountdown();
            }
            p_.panel.SetLineStateText(str::CallNotConnected);
        }
        p_.panel.RedrawChangedLeds();
        break;
    case ChannelState::Connected: {
        p_.panel.SetLineStateText(str::CallConnected);
        const bool becameConnected = call.channelState[c] != 2;
        call.channelState[c] = 2;
        if (c == 0) {
            call.callActive = 1;
            if (becameConnected)
                NamePartner(r.number);
        }
        p_.panel.RedrawChangedLeds();
        break;
    }
    case ChannelState::SettingUp:
        if (c == 0)
            call.callActive = 1;
        call.channelState[c] = 1;
        p_.panel.SetLineStateText(str::CallSettingUp);
        p_.panel.RedrawChangedLeds();
        ShowSetUpWait();
        break;
    case ChannelState::Incoming:
        p_.status.outgoingSetUp = 0;
        break;
    case ChannelState::NotReady:
    case ChannelState::Other:
        break;
    }
}

void CallControl::ShowCallFailure(int, int cause)
{
    p_.panel.RedrawAllLeds();
    if (const std::string text = CauseText(cause); !text.empty())
        p_.panel.SetLineStateText(text);
}

void CallControl::NamePartner(const std::string& number)
{
    CallState& call = call_;
    const bool outgoing = p_.status.outgoingSetUp != 0;
    if (const PartnerLookup found = phoneBook_.FindNameByNumber(PhoneBookFile(), number, outgoing); found.found)
        call.partnerName = found.name;
    if (!outgoing) {
        if (call.partnerName.empty())
            call.partnerName = number;
        ShowInPartnerList(str::CallFrom + call.partnerName);
        return;
    }
    call.partnerName = std::string(Trim(call.partnerName, kWhitespace));
    if (!call.partnerName.empty())
        ShowInPartnerList(call.partnerName);
}

void CallControl::ShowSetUpWait()
{
    if (!p_.app.lvSwitch)
        p_.wait.ShowWait(str::CallSettingUp, Times().setUpWaitLimit);
}

void CallControl::RestartCountdown()
{
    p_.shutdown.RestartShutdownCountdown();
}

void CallControl::OpenIncomingDialog(const std::string& number)
{
    CallState& call = call_;
    // Never stacked, and not again after "Ignorieren" for the same call.
    if (call.incomingDialogOpen)
        return;
    call.incomingDialogOpen = 1;
    std::string caller = phoneBook_.FindNameByNumber(PhoneBookFile(), number, false).name;
    if (caller.empty())
        caller = number;
    const std::string text = str::Fill(str::IncomingText, caller);
    // No close box and no Escape: the operator answers with one of the three.
    const int result = p_.boxes.FreeButtonBox(
        str::IncomingTitle, text,
        {{kAnswerAccept, str::IncomingAccept}, {kAnswerIgnore, str::IncomingIgnore}, {kAnswerReject, str::IncomingReject}},
        kAnswerAccept, 0);
    if (result == kAnswerAccept || result == kAnswerReject) {
        if (CodecLink* link = p_.links.link()) {
            const std::uint8_t answer[] = {result == kAnswerAccept ? kAccept : kReject};
            link->SendUnit9Telegram(answer, static_cast<std::uint32_t>(Times().incomingAnswerPause));
        }
    }
    if (result != kAnswerIgnore)
        call.incomingDialogOpen = 0;
}

void CallControl::CloseIncomingDialog()
{
    p_.boxes.EndFreeButtonBox(str::IncomingTitle, kAnswerIgnore);
    call_.incomingDialogOpen = 0;
}

} // namespace velin
