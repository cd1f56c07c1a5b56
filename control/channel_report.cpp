/*
 * Turns the raw bytes of a channel report into a ChannelReport and gives its states and causes
 * their texts. DecodeChannelReport checks length, format and channel first, then maps the state
 * code through ChannelStateOf and copies the remaining fields. The functions keep no state between
 * calls, so reports can be decoded in any order.
 */
#include "control/channel_report.h"

#include <array>
#include <utility>

#include "control/status_decoder.h"
#include "res/strings.h"

namespace velin {
namespace {

constexpr std::uint8_t kNewFormat = 68;
constexpr std::uint8_t kOldFormat = 13;
// Bytes 7 (channel), 8 (state) and 9 (cause) are the least a report carries.
constexpr std::size_t kMinReport = 10;
// Byte 11 (protocol) and bytes 13-14 (charge units) of the new format.
constexpr std::size_t kNewFormatCharges = 15;
// Where the partner's number lies, and how long it may be.
constexpr std::size_t kNewNumberAt = 24;
constexpr std::size_t kOldNumberAt = 11;
constexpr std::size_t kNumberChars = 25;

// Singles out the codes that do not mean setting up and lets the default take the rest, so a high
// code such as 200 also counts as SettingUp.
ChannelState OldFormatState(int code)
{
    if (code == 0 || code == 1)
        return ChannelState::Idle;
    if (code == 13)
        return ChannelState::Connected;
    switch (code) {
    case 16:
    case 17:
    case 19:
    case 20: return ChannelState::Incoming;
    case 14:
    case 18:
    case 22:
    case 24:
    case 32: return ChannelState::Other;
    default: return ChannelState::SettingUp; // 2 ... 12, 15, 21, 23, 25 ... 31, 33 and above
    }
}

} // namespace

// The same code differs between the formats: 4 is Connected in the new one but SettingUp in the
// old, and 0 is NotReady in the new one but Idle in the old.
ChannelState ChannelStateOf(bool oldFormat, int stateCode)
{
    if (oldFormat)
        return OldFormatState(stateCode);
    switch (stateCode) {
    case 0: return ChannelState::NotReady;
    case 1: return ChannelState::Idle;
    case 2: return ChannelState::SettingUp;
    case 3: return ChannelState::Incoming;
    case 4: return ChannelState::Connected;
    default: return ChannelState::Other;
    }
}

std::optional<ChannelReport> DecodeChannelReport(StatusBytes b)
{
    // The length test comes first, so bytes 6 and 7 are read only when they exist. The limit of 5
    // lets readers index six-place arrays with the channel.
    if (b.size() < kMinReport || (b[6] != kNewFormat && b[6] != kOldFormat) || b[7] > 5)
        return std::nullopt;
    ChannelReport r;
    r.oldFormat = b[6] == kOldFormat;
    r.channel = b[7];
    r.stateCode = b[8];
    r.state = ChannelStateOf(r.oldFormat, r.stateCode);
    r.cause = b[9];
    r.number = FieldText(b, r.oldFormat ? kOldNumberAt : kNewNumberAt, kNumberChars);
    // In the old format the number starts at byte 11, so bytes 11, 13 and 14 belong to it and must
    // not be read as protocol and charges. A new-format report of 10 to 14 bytes is still valid,
    // with both fields unset.
    if (!r.oldFormat && b.size() >= kNewFormatCharges) {
        // Low byte first: 10 and 2 give 10 + 512 = 522 units.
        r.chargeUnits = b[13] + 256 * b[14];
        r.isdnProtocol = b[11];
    }
    return r;
}

// Only control telegrams can carry a channel report; other types give nullopt before their bytes
// are looked at.
std::optional<ChannelReport> DecodeChannelReport(const TelegrammTyp& t)
{
    if (t.type() != tt::Control)
        return std::nullopt;
    return DecodeChannelReport(TelegramBytes(t));
}

// An unlisted cause gives "", even above kLastOrderlyCause: 47 is a failure without a text, so
// callers must test for empty.
std::string CauseText(int cause)
{
    static const std::array<std::pair<int, const str::Text*>, 16> table = {{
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

std::string ChannelStateText(ChannelState state)
{
    switch (state) {
    case ChannelState::NotReady: return str::CallIsdnNotReady;
    case ChannelState::Idle: return str::ChannelFree;
    case ChannelState::SettingUp: return str::ChannelSettingUp;
    case ChannelState::Incoming: return str::CallIncoming;
    case ChannelState::Connected: return str::ChannelConnected;
    case ChannelState::Other: break;
    }
    return {};
}

// Returns string literals, so the pointer stays valid and needs no freeing. Scripts depend on
// these words; changing one breaks them.
const char* ChannelStateToken(ChannelState state)
{
    switch (state) {
    case ChannelState::NotReady: return "not_ready";
    case ChannelState::Idle: return "idle";
    case ChannelState::SettingUp: return "setting_up";
    case ChannelState::Incoming: return "incoming";
    case ChannelState::Connected: return "connected";
    case ChannelState::Other: break;
    }
    return "other";
}

} // namespace velin
