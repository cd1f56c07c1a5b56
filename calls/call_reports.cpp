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

void CallControl::OnChannelReport(const ChannelReport& r)
{
    const int c = r.channel;
    const bool newFormat = !r.oldFormat;
    // Copied now: the incoming-call dialog runs other reports before this one is done.
    const std::string number = r.number;
    // The board keeps the channels, the charges, whether a call is up and the line state.
    const ChannelBoard::Change change = board_.Take(r);
    switch (r.state) {
    case ChannelState::Idle:
        // The old format ends an attempt on any channel, the new one on channel 1.
        if ((c == 0 || !newFormat) && call_.callAttempt) {
            call_.callAttempt = 0;
            RestartCountdown();
        }
        if (change.callEnded)
            RestartCountdown();
        if (newFormat && c == 0)
            CloseIncomingDialog();
        if (change.callFailed)
            p_.panel.RedrawAllLeds();
        break;
    case ChannelState::SettingUp:
        if (newFormat) {
            p_.direction.MarkSetUpDirection(true);
            call_.callAttempt = 1;
        }
        break;
    case ChannelState::Incoming:
        p_.direction.MarkSetUpDirection(false);
        break;
    case ChannelState::Connected:
        if (newFormat) {
            p_.shutdown.StopShutdownCountdown();
            if (call_.callAttempt)
                p_.poll.RestartPolling();
            call_.callAttempt = 0;
        }
        // The codec repeats the report every second while it counts charges.
        if (c == 0 && change.becameConnected)
            NamePartner(number);
        if (newFormat)
            CloseIncomingDialog();
        break;
    case ChannelState::NotReady:
    case ChannelState::Other:
        break;
    }
    if (change.namesLineState)
        p_.panel.SetLineStateText(board_.lineState());
    const bool channelMoved = r.state == ChannelState::Idle || r.state == ChannelState::SettingUp ||
                              r.state == ChannelState::Connected;
    if (channelMoved)
        p_.panel.RedrawChangedLeds();
    if (r.state == ChannelState::SettingUp)
        ShowSetUpWait();
    if (r.chargeUnits) {
        call_.isdnProtocol = static_cast<std::uint8_t>(r.isdnProtocol.value_or(0));
        p_.panel.ShowCharges();
    }
    // Last: the dialog waits for the operator while further reports come in.
    if (newFormat && r.state == ChannelState::Incoming && c == 0)
        OpenIncomingDialog(number);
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
