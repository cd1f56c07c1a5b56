#pragma once
// The backup-test reports (status 113, 115, 117, 118), decoded once: the last result, the
// schedule, the device state and the codec's clock.

#include <array>
#include <cstdint>
#include <optional>

#include "control/status_record.h"

namespace velin {

// Three bytes, seconds after midnight, most significant first; all 0xFF = no time.
using BackupTime = std::array<std::uint8_t, 3>;
inline constexpr BackupTime kNoBackupTime{0xFF, 0xFF, 0xFF};

struct BackupTestParameters {
    BackupTime time = kNoBackupTime;
    std::uint8_t everyNthDay = 0;
    std::uint8_t tries = 0;
    std::uint8_t minutesBetween = 0;
    std::uint8_t extraFlag = 0; // 0 or 1; kept and sent back unchanged
    bool operator==(const BackupTestParameters&) const = default;
};

struct BackupTestReport {
    enum class Kind {
        Result = 113,     // value: the last test's result
        Parameters = 115, // parameters: the schedule
        State = 117,      // value: the device state
        Time = 118,       // time: the codec's clock
    };
    Kind kind = Kind::Result;
    std::uint8_t value = 0;
    BackupTestParameters parameters;
    BackupTime time{};
};

// nullopt for other codes and for a report too short for its fields (113, 117: 8 bytes;
// 118: 10; 115: 14).
std::optional<BackupTestReport> DecodeBackupTestReport(StatusBytes b);

} // namespace velin
