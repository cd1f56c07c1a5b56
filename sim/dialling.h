#pragma once
// The codec's side of calls as the simulator plays it: the numbers it holds per B channel, the
// dial and hang-up codes, incoming calls and their answers, and the channel reports.

#include <cstdint>
#include <vector>

#include "link/telegram.h"
#include "sim/device_model.h"

namespace velin::sim {

// Channel states as the new-format report carries them.
enum ChannelState : std::uint8_t { kChannelIdle = 1, kChannelSettingUp = 2, kChannelIncoming = 3, kChannelConnected = 4 };

// Causes: an orderly clearing, a busy partner or rejected call, a call without a number.
constexpr int kCauseNormal = 16;
constexpr int kCauseBusy = 21;
constexpr int kCauseRejected = 21;
constexpr int kCauseNoNumber = 28;

std::int64_t SteadyMs();

// [6, k-1, digits, 0, 0], [7, 0, 0, 0], [8, 0, 0, 0] and the unit-9 answers 0xC2/0xC3: changes s
// and appends the channel reports; false for any other telegram.
bool RespondDialling(DeviceState& s, const TelegrammTyp& t, std::int64_t nowMs, std::vector<TelegrammTyp>& out);
// Channels whose set-up time has passed connect (or fail), connected channels gain charges.
void AdvanceDialling(DeviceState& s, std::int64_t nowMs, std::vector<TelegrammTyp>& out);
// When AdvanceDialling has something to do next, 0 for nothing.
std::int64_t NextDiallingEvent(const DeviceState& s);

// Stdin commands: an incoming call on channel 1, the far end hanging up.
void StartIncomingCall(DeviceState& s, const std::string& number, std::vector<TelegrammTyp>& out);
bool ClearAllChannels(DeviceState& s, int cause, std::vector<TelegrammTyp>& out);

} // namespace velin::sim
