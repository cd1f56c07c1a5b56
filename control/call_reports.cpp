// Calls: the codec's channel reports (status 68, the new format, and 13, the old one), the
// causes of failed calls, naming the partner, and the incoming-call dialog.
#include <array>
#include <cctype>
#include <utility>

#include "app/timing.h"
#include "control/calls.h"
#include "control/main_frame.h"
#include "control/poll_cycle.h"
#include "control/status_decoder.h"
#include "res/strings.h"

namespace velin {
namespace {

// Byte 6 of a report says which format it has; OnChannelReport sends each to its own handler, as
// the two number their states differently.
constexpr std::uint8_t kNewFormat = 68;
constexpr std::uint8_t kOldFormat = 13;
// Bytes 7 (channel), 8 (state) and 9 (cause) are the least a report carries.
constexpr std::size_t kMinReport = 10;
// Byte 11 (protocol) and bytes 13-14 (charge units) of the new format.
constexpr std::size_t kNewFormatCharges = 15;
// Causes up to this value end a call in order: no text.
constexpr int kLastOrderlyCause = 20;

// The answers to an incoming call: unit-9 telegrams of one byte.
constexpr std::uint8_t kAccept = 0xC2;
constexpr std::uint8_t kReject = 0xC3;
// The incoming-call dialog's buttons.
constexpr int kAnswerAccept = 1;
constexpr int kAnswerReject = 2;
// Also the result CloseIncomingDialog hands to an open box, so a dialog ended by a report looks
// like one the operator ignored and sends no answer.
constexpr int kAnswerIgnore = 5;

// Old-format state codes that mean a channel is being set up.
bool OldFormatSettingUp(int state)
{
    // Code 13 falls between the two ranges because it means connected. Codes 0 and 1, and 16, 17,
    // 19 and 20, are handled in other branches of OnOldFormatReport; 14, 18, 22, 24 and 32 have no
    // effect there.
    if (state >= 2 && state <= 12)
        return true;
    switch (state) {
    case 15:
    case 21:
    case 23:
        return true;
    default:
        return (state >= 25 && state <= 31) || state >= 33;
    }
}

// Strips white space at both ends. The cast to unsigned char is needed because isspace is
// undefined for negative values, which Latin-1 letters such as umlauts can be in a signed char. In
// an all-blank string b runs up to e, and the result is empty.
std::string Trimmed(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

} // namespace

// Looks the code up in a short table of pointers to the texts. Several codes share one text: 21,
// 61 and 71 all give CauseBusy. A code that is not listed, such as 47, gives an empty string, and
// ShowCallFailure then leaves the line state alone.
std::string CallControl::CauseText(int cause)
{
    static const std::array<std::pair<int, const std::string*>, 16> table = {{
        {21, &str::CauseBusy},
        {22, &str::CauseInvalidDialling},
        {23, &str::CauseNumberError},
        {41, &str::CauseNoAccess},
        {42, &str::CauseNumberChanged},
        {43, &str::CauseUnreachable},
        {44, &str::CauseNotReady},
        {45, &str::CauseControlledNotReady},
        {46, &str::CauseOutOfOrder},
        {48, &str::CauseIllegalFeature},
        {49, &str::CauseConnectionFault},
        {51, &str::CauseCallOperator},
        {52, &str::CauseWrongUserClass},
        {61, &str::CauseBusy},
        {71, &str::CauseBusy},
        {72, &str::CauseOutOfOrder},
    }};
    for (const auto& [code, text] : table)
        if (code == cause)
            return *text;
    return {};
}

void CallControl::OnChannelReport(StatusBytes report)
{
    // The length is checked before bytes 6 to 9 are read, and the channel before it indexes the
    // per-channel arrays, which have six places. The handlers rely on both checks and repeat
    // neither.
    if (report.size() < kMinReport)
        return;
    const int c = report[7];
    if (c > 5)
        return;
    if (report[6] == kNewFormat)
        OnNewFormatReport(report, c);
    else if (report[6] == kOldFormat)
        OnOldFormatReport(report, c);
}

// Channel 0 carries the call as a whole: its reports start and end callActive, name the partner
// and open the dialog. The other channels change their own state, LED and charges, and the shared
// line text.
void CallControl::OnNewFormatReport(StatusBytes b, int c)
{
    CallState& call = frame_.call;
    const int state = b[8];
    const int cause = b[9];
    // Taken now: the incoming-call dialog runs other reports before this one is done.
    const std::string number = FieldText(b, 24, 25);
    bool incoming = false;
    switch (state) {
    case 0:
        frame_.SetLineStateText(str::CallIsdnNotReady);
        break;
    case 1:
        if (c == 0) {
            // The countdown to shutdown starts again when an attempt or a call ends; state 4 stops
            // it for as long as the call is up.
            if (call.callAttempt) {
                call.callAttempt = 0;
                RestartCountdown();
            }
            frame_.SetLineStateText(str::CallNotConnected);
            if (call.callActive) {
                call.callActive = 0;
                RestartCountdown();
            }
            CloseIncomingDialog();
        }
        call.channelState[c] = 0;
        // For channel 0 callActive has just been cleared, so this passes only for channels 1 to 5
        // while the call is up. With cause 20 nothing more happens; with 21 the failure is shown.
        if (call.callActive && cause > kLastOrderlyCause)
            ShowCallFailure(c, cause);
        RefreshLeds(frame_);
        break;
    case 2:
        if (c == 0)
            call.callActive = 1;
        // NamePartner reads this once the call connects, to tell a dialled partner from a caller.
        // State 3 sets it back to 0.
        frame_.status.outgoingSetUp = 1;
        call.channelState[c] = 1;
        frame_.SetLineStateText(str::CallSettingUp);
        call.callAttempt = 1;
        RefreshLeds(frame_);
        ShowSetUpWait();
        break;
    case 3:
        frame_.SetLineStateText(str::CallIncoming);
        frame_.status.outgoingSetUp = 0;
        incoming = c == 0;
        break;
    case 4:
        frame_.StopShutdownTimer();
        // Has to be tested before the next statement clears the attempt.
        if (call.callAttempt)
            RestartPollCycle(frame_);
        call.callAttempt = 0;
        frame_.SetLineStateText(str::CallConnected);
        call.channelState[c] = 2;
        if (c == 0) {
            call.callActive = 1;
            NamePartner(number);
        }
        CloseIncomingDialog();
        RefreshLeds(frame_);
        break;
    default:
        break;
    }
    if (b.size() >= kNewFormatCharges) {
        // Low byte first: 44 in byte 13 and 1 in byte 14 make 44 + 256 = 300 units. This stands
        // behind the switch, so a long enough report updates the charges whatever its state.
        call.channelCharges[c] = b[13] + 256 * b[14];
        call.isdnProtocol = b[11];
        UpdateCharges(frame_, false);
    }
    // Last: the dialog waits for the operator while further reports come in.
    if (incoming)
        OpenIncomingDialog(number);
}

// The older codecs' counterpart of OnNewFormatReport. It reads no charges and opens no dialog, and
// it takes states 0 and 1 alike as idle.
void CallControl::OnOldFormatReport(StatusBytes b, int c)
{
    CallState& call = frame_.call;
    const int state = b[8];
    const int cause = b[9];
    if (state == 0 || state == 1) {
        if (call.callAttempt) {
            call.callAttempt = 0;
            RestartCountdown();
        }
        call.channelState[c] = 0;
        // The cause is looked at before channel 0's call is ended below, so unlike in the new
        // format channel 0 can get here too.
        if (call.callActive && cause > kLastOrderlyCause)
            ShowCallFailure(c, cause);
        if (c == 0) {
            if (call.callActive) {
                call.callActive = 0;
                RestartCountdown();
            }
            frame_.SetLineStateText(str::CallNotConnected);
        }
        RefreshLeds(frame_);
    } else if (state == 13) {
        frame_.SetLineStateText(str::CallConnected);
        call.channelState[c] = 2;
        if (c == 0) {
            call.callActive = 1;
            NamePartner(FieldText(b, 11, 25));
        }
        RefreshLeds(frame_);
    } else if (OldFormatSettingUp(state)) {
        if (c == 0)
            call.callActive = 1;
        call.channelState[c] = 1;
        frame_.SetLineStateText(str::CallSettingUp);
        RefreshLeds(frame_);
        ShowSetUpWait();
    } else if (state == 16 || state == 17 || state == 19 || state == 20) {
        // A call from outside: when state 13 follows, NamePartner treats the number as the
        // caller's.
        frame_.status.outgoingSetUp = 0;
    }
}

// Repaints all the LEDs, not just the changed ones. The channel is not used.
void CallControl::ShowCallFailure(int, int cause)
{
    RepaintLeds(frame_);
    if (const std::string text = CauseText(cause); !text.empty())
        frame_.SetLineStateText(text);
}

// Puts the partner's name into the list once channel 0 is connected. A phone book match replaces
// the name held so far. For an outgoing call without a match the name already set is kept,
// trimmed, and a blank one leaves the list as it is. For an incoming call the number stands in
// when there is no name.
void CallControl::NamePartner(const std::string& number)
{
    CallState& call = frame_.call;
    const bool outgoing = frame_.status.outgoingSetUp != 0;
    if (const PartnerLookup found = phoneBook_.FindNameByNumber(PhoneBookFile(), number, outgoing); found.found)
        call.partnerName = found.name;
    if (!outgoing) {
        if (call.partnerName.empty())
            call.partnerName = number;
        ShowInPartnerList(str::CallFrom + call.partnerName);
        return;
    }
    call.partnerName = Trimmed(call.partnerName);
    if (!call.partnerName.empty())
        ShowInPartnerList(call.partnerName);
}

void CallControl::ShowSetUpWait()
{
    if (!frame_.app().lvSwitch)
        frame_.ShowWait(str::CallSettingUp, Times().setUpWaitLimit);
}

void CallControl::RestartCountdown()
{
    frame_.StartShutdownTimer(frame_.timers.shutdownTime);
}

// Blocks until the box is answered or CloseIncomingDialog ends it. The open mark is set before the
// box appears, because reports handled meanwhile may bring state 3 again.
void CallControl::OpenIncomingDialog(const std::string& number)
{
    CallState& call = frame_.call;
    // Never stacked, and not again after "Ignorieren" for the same call.
    if (call.incomingDialogOpen)
        return;
    call.incomingDialogOpen = 1;
    std::string caller = phoneBook_.FindNameByNumber(PhoneBookFile(), number, false).name;
    if (caller.empty())
        caller = number;
    std::string text = str::IncomingText;
    // IncomingText must contain "%s": without it find returns npos and replace throws.
    text.replace(text.find("%s"), 2, caller);
    // No close box and no Escape: the operator answers with one of the three.
    const int result = frame_.ui().FreeButtonBox(
        str::IncomingTitle, text,
        {{kAnswerAccept, str::IncomingAccept}, {kAnswerIgnore, str::IncomingIgnore}, {kAnswerReject, str::IncomingReject}},
        kAnswerAccept, 0);
    if (result == kAnswerAccept || result == kAnswerReject) {
        // The link is fetched after the box has closed, since it may have gone while the operator
        // was deciding.
        if (CCodecLink* link = frame_.link()) {
            const std::uint8_t answer[] = {result == kAnswerAccept ? kAccept : kReject};
            link->SendUnit9Telegram(answer, static_cast<std::uint32_t>(Times().incomingAnswerPause));
        }
    }
    // After "Ignorieren" the mark stays set, so repeated state 3 reports do not ring again.
    // CloseIncomingDialog clears it when channel 0 goes idle or a channel connects.
    if (result != kAnswerIgnore)
        call.incomingDialogOpen = 0;
}

void CallControl::CloseIncomingDialog()
{
    frame_.ui().EndFreeButtonBox(str::IncomingTitle, kAnswerIgnore);
    frame_.call.incomingDialogOpen = 0;
}

} // namespace velin
