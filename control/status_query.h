#pragma once
// One look at the codec for monitoring systems: the requests the poll cycle makes, the answers
// decoded by the program's own decoders into a status record, shown by the panel's presenter,
// and the result as a summary line,
// text for a person, JSON with stable names, and an exit status in the monitoring-plugin
// convention (0 OK, 1 WARNING, 2 CRITICAL, 3 UNKNOWN).

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "control/channel_board.h"
#include "control/channel_report.h"
#include "control/status_presenter.h"
#include "control/status_record.h"
#include "link/telegram.h"

namespace velin {

enum StatusExit { kStatusOk = 0, kStatusWarning = 1, kStatusCritical = 2, kStatusUsage = 3 };

struct ChannelSnapshot {
    bool reported = false;  // a channel report came during the query
    ChannelState state = ChannelState::Idle; // as the last report gave it (unreported: meaningless)
    int cause = 0;
    std::string number;
    int chargeUnits = 0;
};

struct StatusSnapshot {
    // Why the codec could not be asked at all (port or server): a stable token ("port_missing",
    // "port_busy", "port_permission", "port_error", "server_unreachable", "server_busy",
    // "server_refused") and the program's German text for it (Latin-1); "" when it could.
    std::string failure, failureText;
    bool answered = false;      // the codec acknowledged (through a server: the server says it answers)
    bool reported = false;      // at least one status report came: the codec takes the requests
    std::string deviceType;
    int deviceFlags = 0;
    std::string ifeVersion, s0Version, codecSoftware;
    int unitAddress = 0;
    std::string lineState;      // as the status bar shows it; "" before any channel report
    std::array<ChannelSnapshot, 6> channels;
    std::array<double, 4> sendRates{}, receiveRates{}; // kBit/s: total, audio, CMD, LSD
    std::string sendSampleRate, sendMode, sendCmd, receiveSampleRate, receiveMode, receiveCmd;
    bool sendSync = false, receiveSync = false;
    std::string exchangePrefix;
    std::string charges;        // the panel's text, "" when none shown
};

// The codec's identity in the words velinctl status prints (Latin-1): "VELIN ISDN", "03.1A",
// the S0 version ("" without S0), the codec software and the unit address.
struct DeviceIdentity {
    std::string deviceType, ifeVersion, s0Version, codecSoftware;
    int unitAddress = 0;
};
DeviceIdentity DeviceIdentityOf(const CodecStatus& st);

class StatusQuery {
public:
    StatusQuery();
    // Control telegrams first (their answers carry the unit address), then the extension requests.
    static std::vector<std::vector<std::uint8_t>> ControlRequests();
    static std::vector<std::vector<std::uint8_t>> ExtensionRequests();
    std::uint8_t unitAddress() const;
    // A telegram from the codec (the link's own link-state reports and echoes are skipped).
    void Take(const TelegrammTyp& t);
    StatusSnapshot Snapshot(bool answered) const;
    // Every answer to the control requests (or to the extension requests) has come.
    bool ControlAnswersIn() const;
    bool ExtensionAnswersIn() const;

private:
    // The panel's texts are written at the points where the frame writes them.
    void RefreshModes();
    void RefreshCharges();

    CodecStatus status_;
    ChannelBoard board_;
    std::optional<ModeTexts> modes_; // none before the panel's first mode texts
    std::string charges_;
    std::array<std::optional<ChannelReport>, 6> channels_;
    std::array<std::string, 6> numbers_; // the last number a channel reported
    std::set<int> statusCodes_, extensionCodes_;
    bool anyReport_ = false;
};

// Why a query is not OK: a stable token and its German text (Latin-1); both "" when it is OK.
struct StatusReason {
    std::string token, text;
};
StatusReason StatusReasonOf(const StatusSnapshot& s, bool expectCall, const std::string& port);
// Receive synchronisation counts only while a channel is connected, or when a call is expected:
// an idle codec has nothing to receive.
bool StatusInSync(const StatusSnapshot& s, bool expectCall);
// A channel's line in the text report: "Kanal 1: verbunden 0345, 3 Einheiten" (Latin-1).
std::string ChannelLine(int channel, const ChannelSnapshot& ch);

int StatusExitCode(const StatusSnapshot& s, bool expectCall);
// "VELIN OK - 128.0 kBit/s, Verbunden, Sync Ja"; the port is named when the codec is silent.
std::string StatusSummary(const StatusSnapshot& s, bool expectCall, const std::string& port);
// The lines after the summary, German labels as the status panel has them (Latin-1).
std::string StatusText(const StatusSnapshot& s);
// One JSON object (UTF-8, one line).
std::string StatusJson(const StatusSnapshot& s, bool expectCall, const std::string& port);

} // namespace velin
