/*
 * Plays the codec's calls as a state machine over the B channels in DeviceState, without locks,
 * threads or sending of its own. RespondDialling handles the PC's telegrams, AdvanceDialling the
 * steps that fall due with time, and StartIncomingCall and ClearAllChannels the far end. Each
 * changes the state first and then appends a report of the changed channel to out, so the caller
 * sends reports in the order of the changes. Times are milliseconds on one clock passed in as
 * nowMs, and 0 in a time field means nothing is pending.
 */
#include "sim/dialling.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "app/timing.h"

namespace velin::sim {
namespace {

constexpr std::uint8_t kDigits = 6;
constexpr std::uint8_t kDial = 7;
constexpr std::uint8_t kHangUp = 8;
constexpr std::uint8_t kAccept = 0xC2;
constexpr std::uint8_t kReject = 0xC3;
constexpr std::size_t kMaxNumber = 24;

void Report(const DeviceState& s, std::size_t k, std::vector<TelegrammTyp>& out)
{
    const auto data = ChannelReportData(s, static_cast<int>(k));
    if (!data.empty())
        out.push_back(MakeCodecTelegram(tt::Control, data));
}

bool AnyConnected(const DeviceState& s)
{
    return std::any_of(s.channelStates.begin(), s.channelStates.end(),
                       [](std::uint8_t st) { return st == kChannelConnected; });
}

// The charge count and partner number stay as they were; they are replaced only when the next call
// starts on the channel.
void Clear(DeviceState& s, std::size_t k, int cause)
{
    s.channelStates[k] = kChannelIdle;
    s.channelCauses[k] = static_cast<std::uint8_t>(std::clamp(cause, 0, 255));
    s.connectAtMs[k] = 0;
    s.failCauses[k] = 0;
}

void Connect(DeviceState& s, std::size_t k, std::int64_t nowMs)
{
    s.channelStates[k] = kChannelConnected;
    s.channelCauses[k] = 0;
    s.connectAtMs[k] = 0;
    // One charge timer serves all channels: the first to connect starts it, and a later one joins
    // the running interval.
    if (s.nextChargeAtMs == 0)
        s.nextChargeAtMs = nowMs + Times().simChargeInterval;
}

void Dial(DeviceState& s, std::int64_t nowMs, std::vector<TelegrammTyp>& out)
{
    // Taken once per dial command, so every channel started by it gets the same cause and the
    // following dial starts again from 0.
    const int cause = std::exchange(s.nextCallCause, 0);
    bool any = false;
    for (std::size_t k = 0; k < s.dialNumbers.size(); ++k) {
        // A busy channel keeps its call. With numbers on channels 1 and 3 and channel 1 connected,
        // only channel 3 is set up.
        if (s.dialNumbers[k].empty() || s.channelStates[k] != kChannelIdle)
            continue;
        any = true;
        s.channelStates[k] = kChannelSettingUp;
        s.channelCauses[k] = 0;
        s.channelCharges[k] = 0;
        s.partnerNumbers[k] = s.dialNumbers[k];
        s.connectAtMs[k] = nowMs + Times().simSetUpDelay;
        s.failCauses[k] = cause;
        Report(s, k, out);
    }
    if (any) {
        s.outgoingSetUp = 1;
    } else if (s.channelStates[0] == kChannelIdle) {
        // Nothing to dial: the codec says so on channel 1.
        s.channelCauses[0] = kCauseNoNumber;
        Report(s, 0, out);
    }
}

} // namespace

std::int64_t SteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool RespondDialling(DeviceState& s, const TelegrammTyp& t, std::int64_t nowMs, std::vector<TelegrammTyp>& out)
{
    // The shorter of declared and received length bounds every index below; 7 bytes are needed to
    // read the code at index 6.
    const std::size_t L = std::min<std::size_t>(t.length(), t.bytes.size());
    if (L < 7)
        return false;
    const std::uint8_t code = t.bytes[6];
    if (t.type() == tt::Unit9) {
        if (code != kAccept && code != kReject)
            return false;
        // Without a ringing call the answer is still taken, but changes and reports nothing.
        if (s.channelStates[0] == kChannelIncoming) {
            if (code == kAccept)
                Connect(s, 0, nowMs);
            else
                Clear(s, 0, kCauseRejected);
            Report(s, 0, out);
        }
        return true;
    }
    if (t.type() != tt::Control)
        return false;
    switch (code) {
    case kDigits: {
        if (L < 8 || t.bytes[7] >= s.dialNumbers.size())
            return true;
        std::string digits;
        // Digits end at the first 0, the telegram's end or 24 characters: 6, 0, '1', '2', 0, 0
        // from byte 6 stores "12" for channel 1. No digits empties the entry, and Dial then skips
        // that channel.
        for (std::size_t i = 8; i < L && t.bytes[i] != 0 && digits.size() < kMaxNumber; ++i)
            digits.push_back(static_cast<char>(t.bytes[i]));
        s.dialNumbers[t.bytes[7]] = digits;
        return true;
    }
    case kDial:
        Dial(s, nowMs, out);
        return true;
    case kHangUp:
        ClearAllChannels(s, kCauseNormal, out);
        return true;
    default:
        return false;
    }
}

void AdvanceDialling(DeviceState& s, std::int64_t nowMs, std::vector<TelegrammTyp>& out)
{
    // Higher channels first: channel 1 reports last, as the codec ends a call.
    for (std::size_t k = s.channelStates.size(); k-- > 0;) {
        if (s.channelStates[k] != kChannelSettingUp || s.connectAtMs[k] == 0 || s.connectAtMs[k] > nowMs)
            continue;
        if (s.failCauses[k])
            Clear(s, k, s.failCauses[k]);
        else
            Connect(s, k, nowMs);
        Report(s, k, out);
    }
    // Stopping the timer with the last connection gives the next call a full interval before its
    // first unit.
    if (!AnyConnected(s)) {
        s.nextChargeAtMs = 0;
        return;
    }
    if (s.nextChargeAtMs == 0 || s.nextChargeAtMs > nowMs)
        return;
    // Counted from now, not from the missed time, so a late call adds one unit and does not catch
    // up.
    s.nextChargeAtMs = nowMs + Times().simChargeInterval;
    for (std::size_t k = 0; k < s.channelStates.size(); ++k) {
        if (s.channelStates[k] != kChannelConnected)
            continue;
        s.channelCharges[k] = std::min(s.channelCharges[k] + 1, 0xFFFF);
        Report(s, k, out);
    }
}

std::int64_t NextDiallingEvent(const DeviceState& s)
{
    std::int64_t next = 0;
    auto consider = [&next](std::int64_t at) {
        if (at != 0 && (next == 0 || at < next))
            next = at;
    };
    for (std::size_t k = 0; k < s.channelStates.size(); ++k)
        if (s.channelStates[k] == kChannelSettingUp)
            consider(s.connectAtMs[k]);
    if (AnyConnected(s))
        consider(s.nextChargeAtMs);
    return next;
}

// Overwrites whatever channel 1 was doing, so the caller must check that it is idle.
void StartIncomingCall(DeviceState& s, const std::string& number, std::vector<TelegrammTyp>& out)
{
    s.channelStates[0] = kChannelIncoming;
    s.channelCauses[0] = 0;
    s.channelCharges[0] = 0;
    s.partnerNumbers[0] = number.substr(0, kMaxNumber);
    s.outgoingSetUp = 0;
    Report(s, 0, out);
}

bool ClearAllChannels(DeviceState& s, int cause, std::vector<TelegrammTyp>& out)
{
    bool any = false;
    for (std::size_t k = s.channelStates.size(); k-- > 0;) {
        if (s.channelStates[k] == kChannelIdle)
            continue;
        any = true;
        Clear(s, k, cause);
        Report(s, k, out);
    }
    s.nextChargeAtMs = 0;
    return any;
}

} // namespace velin::sim
