/*
 * Decodes the backup-parameter telegram into a record and derives its yes/no flags from the mode
 * bytes. The flag step is separate, so it can be run again after a mode byte in the record
 * changes.
 */
#include "control/parameter_report.h"

namespace velin {
namespace {

constexpr std::uint8_t kBackupParameters = 107;
constexpr std::size_t kReportLength = 31;

// Without this, a 0xFF mode byte would read as every flag bit being set.
std::uint8_t FfAsZero(std::uint8_t v) { return v == 0xFF ? 0 : v; }

} // namespace

std::optional<BackupParameterReport> DecodeBackupParameterReport(StatusBytes b)
{
    // The length is tested first, so b[6] and every index up to b[30] are in range.
    if (b.size() < kReportLength || b[6] != kBackupParameters)
        return std::nullopt;
    BackupParameterReport r;
    r.bootModeByte0 = b[14];
    r.bootModeByte1 = FfAsZero(b[11]);
    r.bootModeByte2 = FfAsZero(b[30]);
    r.standardSlot = b[23];
    r.maxBackupHours = b[21];
    r.alarmCheckSeconds = b[22];
    r.isdnSetUpDelay = FfAsZero(b[9]);
    r.backupLockMinutes = b[10];
    r.maxBackupAttempts = b[12];
    r.inputLevelCode1 = InputLevelCode(b[7]);
    r.inputLevelCode2 = InputLevelCode(b[8]);
    // Must follow the three mode byte assignments, as it reads only those.
    UpdateBackupFlags(r);
    return r;
}

void UpdateBackupFlags(BackupParameterReport& r)
{
    r.accessProtection = (r.bootModeByte1 & 0x02) ? 1 : 0;
    r.ttlDialling = (r.bootModeByte1 & 0x04) ? 1 : 0;
    r.backupMode = ((r.bootModeByte1 & 0x01) || (r.bootModeByte0 & 0x44) || (r.bootModeByte2 & 0x02)) ? 1 : 0;
}

int InputLevelCode(std::uint8_t level)
{
    switch (level) {
    case 0: return 3;
    case 2: return 2;
    case 4: return 1;
    case 6: return 0;
    default: return -1;
    }
}

} // namespace velin
