#pragma once
// One look at the codec for monitoring systems: the requests the poll cycle makes, the answers
// decoded by the program's own decoders on a headless frame, and the result as a summary line,
// text for a person, JSON with stable names, and an exit status in the monitoring-plugin
// convention (0 OK, 1 WARNING, 2 CRITICAL, 3 UNKNOWN).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "control/headless_frame.h"
#include "link/telegram.h"

namespace velin {

enum StatusExit { kStatusOk = 0, kStatusWarning = 1, kStatusCritical = 2, kStatusUsage = 3 };

struct ChannelSnapshot {
    bool reported = false;  // a channel report came during the query
    std::string state;      // "idle", "setting_up", "incoming", "connected"; "unknown" unreported
    int cause = 0;
    std::string number;
    int chargeUnits = 0;
};

struct StatusSnapshot {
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

private:
    HeadlessFrame headless_;
    std::array<bool, 6> reported_{};
    std::array<bool, 6> incoming_{};
    std::array<int, 6> causes_{};
    std::array<std::string, 6> numbers_;
    bool anyReport_ = false;
};

int StatusExitCode(const StatusSnapshot& s, bool expectCall);
// "VELIN OK - 128.0 kBit/s, Verbunden, Sync Ja"; the port is named when the codec is silent.
std::string StatusSummary(const StatusSnapshot& s, bool expectCall, const std::string& port);
// The lines after the summary, German labels as the status panel has them (Latin-1).
std::string StatusText(const StatusSnapshot& s);
// One JSON object (UTF-8, one line).
std::string StatusJson(const StatusSnapshot& s, bool expectCall, const std::string& port);

} // namespace velin
