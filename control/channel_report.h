#pragma once
// The codec's channel report, decoded once: status 68 (the new format) and status 13 (older
// codecs) into one typed report that the call handling, the call log, the desktop alerts and
// velinctl all read, so that none of them gives a state code a meaning of its own.

#include <optional>
#include <string>

#include "control/status_record.h"
#include "link/telegram.h"

namespace velin {

enum class ChannelState {
    NotReady,  // new format 0: "ISDN nicht bereit"; the channel keeps the state it had
    Idle,      // new format 1; old format 0, 1
    SettingUp, // new format 2; old format 2 ... 12, 15, 21, 23, 25 ... 31, 33 and above
    Incoming,  // new format 3 (a caller rings); old format 16, 17, 19, 20 (a call from outside)
    Connected, // new format 4; old format 13
    Other,     // new format 5 and above; old format 14, 18, 22, 24, 32: nothing to act on
};

struct ChannelReport {
    bool oldFormat = false; // status 13
    int channel = 0;        // 0 ... 5 for B channels 1 ... 6
    int stateCode = 0;      // byte 8 as the codec sent it
    ChannelState state = ChannelState::Other;
    int cause = 0;          // byte 9
    std::string number;     // the partner's number (Latin-1), "" when none came
    // Only the new format carries them (bytes 11 and 13-14), and only a long enough report.
    std::optional<int> chargeUnits;
    std::optional<int> isdnProtocol;
};

// Causes up to this value end a call in order: no failure.
inline constexpr int kLastOrderlyCause = 20;

ChannelState ChannelStateOf(bool oldFormat, int stateCode);
// Status 13 or 68 with a valid channel (byte 7 at most 5); nullopt for anything else.
std::optional<ChannelReport> DecodeChannelReport(StatusBytes bytes);
std::optional<ChannelReport> DecodeChannelReport(const TelegrammTyp& t);

// The cause table: the line-state text of a failed call, or "" for a cause without one.
std::string CauseText(int cause);
// A channel's state in words, as the status panel's LEDs name it (Latin-1).
std::string ChannelStateText(ChannelState state);
// The stable English token of a state (JSON, scripts).
const char* ChannelStateToken(ChannelState state);

} // namespace velin
