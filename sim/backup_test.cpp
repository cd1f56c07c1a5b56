/*
 * Simulates the codec's backup test: its schedule, state, last result and clock. RespondBackupTest
 * handles control telegrams and appends the answers to out, while the "backuptest" command lets a
 * tester set state, next result and clock by hand. Both work on the same BackupTestModel, and
 * BackupTestStatus builds the status bytes for both. A run does not take time: it starts and ends
 * within one call.
 */
#include "sim/backup_test.h"

#include <ctime>
#include <sstream>

#include "app/parse_number.h"
#include "sim/codec_sim.h"
#include "sim/device_model.h"

namespace velin::sim {

namespace {

constexpr std::uint8_t kSetParameter = 0x6A; // 'j'
constexpr std::uint8_t kRunning = 6;          // "Backup Test wählt..."

int LocalTimeOfDay()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
}

void Report(const BackupTestModel& m, std::uint8_t code, std::vector<TelegrammTyp>& out)
{
    out.push_back(MakeCodecTelegram(tt::Control, BackupTestStatus(m, code)));
}

std::string TimeText(const std::array<std::uint8_t, 3>& t)
{
    if (t[0] == 0xFF && t[1] == 0xFF && t[2] == 0xFF)
        return "none";
    // The three bytes are seconds after midnight, highest byte first: 0, 49, 56 is 12600 and gives
    // "03:30:00".
    const int s = (t[0] << 16) | (t[1] << 8) | t[2];
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    return text;
}

} // namespace

std::vector<std::uint8_t> BackupTestStatus(const BackupTestModel& m, std::uint8_t code)
{
    switch (code) {
    case 113: return {113, m.result};
    case 115: return {115, m.time[0], m.time[1], m.time[2], m.everyNthDay, m.tries, m.minutesBetween, m.extraFlag};
    case 117: return {117, m.state};
    case 118: {
        // A negative clockSeconds means the computer's local time; any other value is a fixed
        // clock that does not advance. The casts below keep the low byte of each shift, so 12600
        // is sent as 0, 49, 56.
        const int s = m.clockSeconds >= 0 ? m.clockSeconds : LocalTimeOfDay();
        return {118, static_cast<std::uint8_t>(s >> 16), static_cast<std::uint8_t>(s >> 8), static_cast<std::uint8_t>(s)};
    }
    default: return {};
    }
}

bool RespondBackupTest(BackupTestModel& m, std::array<std::uint8_t, 24>& backup, const TelegrammTyp& t,
                       std::vector<TelegrammTyp>& out)
{
    // The stated length is capped at the buffer size, so the checks below also protect the reads.
    // At least 10 bytes means that d[0] to d[3] exist.
    const std::size_t L = std::min<std::size_t>(t.length(), t.bytes.size());
    if (t.type() != tt::Control || L < 10)
        return false;
    const auto* d = &t.bytes[6];
    switch (d[0]) {
    case kSetParameter:
        // A setting number beyond the array is ignored, but the telegram still counts as handled.
        if (d[1] < backup.size())
            backup[d[1]] = d[2];
        return true;
    // A query carries the same number as the status that answers it: 0x71 is 113, and likewise for
    // 115, 117 and 118.
    case 0x71: Report(m, 113, out); return true;
    // The schedule reaches up to d[7], which is byte 13, hence the minimum of 14. A shorter
    // telegram changes nothing and is returned as not handled.
    case 0x72:
        if (L < 14)
            return false;
        m.time = {d[1], d[2], d[3]};
        m.everyNthDay = d[4];
        m.tries = d[5];
        m.minutesBetween = d[6];
        m.extraFlag = d[7] != 0 ? 1 : 0;
        return true;
    case 0x73: Report(m, 115, out); return true;
    case 0x74:
        // A run dials, waits for the decoder and reports; only while there is no alarm.
        if (m.state != 0)
            return true;
        // The order of reports is running, result, idle. The result is copied from nextResult,
        // which stays set, so later runs end the same way until the command changes it.
        m.state = kRunning;
        Report(m, 117, out);
        m.result = m.nextResult;
        Report(m, 113, out);
        m.state = 0;
        Report(m, 117, out);
        return true;
    case 0x75: Report(m, 117, out); return true;
    case 0x76: Report(m, 118, out); return true;
    default: return false;
    }
}

std::string BackupTestText(const BackupTestModel& m)
{
    std::ostringstream o;
    // The int conversions are needed because a stream would print these byte values as characters.
    o << "backup test at " << TimeText(m.time) << ", every " << int(m.everyNthDay) << ". day, " << int(m.tries)
      << " tries " << int(m.minutesBetween) << " min apart, extra flag " << int(m.extraFlag) << "; state "
      << int(m.state) << ", last result " << int(m.result) << ", next result " << int(m.nextResult);
    return o.str();
}

void AddBackupTestCommands(CodecSimulator& sim, DeviceModel& model)
{
    // The handler keeps a reference to model, so model must outlive the registered command.
    sim.AddCommand(
        "backuptest",
        "backuptest [state N|result N|clock S]  the backup test: device state (reported), the next run's result, "
        "the device clock in seconds after midnight (-1: local time)",
        [&model](CodecSimulator& s, const std::string& args) -> std::string {
            const auto w = Words(args);
            if (w.size() == 2) {
                const bool clock = w[0] == "clock";
                // The clock takes -1 to 86399, the last second of a day; state and result must fit
                // a byte. Word and number are checked before the model is touched, so a bad
                // command changes nothing.
                const auto n = ParseInt(w[1], clock ? -1 : 0, clock ? 86399 : 255, 0);
                if (!n || (w[0] != "state" && w[0] != "result" && !clock))
                    return "error: backuptest [state N|result N|clock S]";
                std::vector<TelegrammTyp> out;
                model.Change([&](DeviceState& d) {
                    if (w[0] == "state") {
                        // A state other than 0 set here makes the device ignore requests for a run
                        // until it is set back to 0.
                        d.backupTest.state = static_cast<std::uint8_t>(*n);
                        Report(d.backupTest, 117, out);
                    } else if (w[0] == "result") {
                        d.backupTest.nextResult = static_cast<std::uint8_t>(*n);
                    } else {
                        d.backupTest.clockSeconds = static_cast<int>(*n);
                    }
                });
                // Only a state change has filled out. With the port closed the new state is kept
                // but not reported.
                if (s.SlaveOpen())
                    for (const auto& t : out)
                        s.Send(t);
            } else if (!w.empty()) {
                return "error: backuptest [state N|result N|clock S]";
            }
            return BackupTestText(model.state().backupTest);
        });
}

} // namespace velin::sim
