#include "control/backup_test_report.h"

namespace velin {

std::optional<BackupTestReport> DecodeBackupTestReport(StatusBytes b)
{
    if (b.size() < 8)
        return std::nullopt;
    BackupTestReport r;
    switch (b[6]) {
    case 113:
    case 117:
        r.kind = b[6] == 113 ? BackupTestReport::Kind::Result : BackupTestReport::Kind::State;
        r.value = b[7];
        return r;
    case 115:
        if (b.size() < 14)
            return std::nullopt;
        r.kind = BackupTestReport::Kind::Parameters;
        r.parameters = {{b[7], b[8], b[9]}, b[10], b[11], b[12], static_cast<std::uint8_t>(b[13] != 0)};
        return r;
    case 118:
        if (b.size() < 10)
            return std::nullopt;
        r.kind = BackupTestReport::Kind::Time;
        r.time = {b[7], b[8], b[9]};
        return r;
    default: return std::nullopt;
    }
}

} // namespace velin
