#pragma once
// The backup-parameter report (status 107), decoded once: byte 7 + n carries device parameter n.

#include <cstdint>
#include <optional>

#include "control/status_record.h"

namespace velin {

// nullopt for another code or a report shorter than 31 bytes (its last field is byte 30).
std::optional<BackupParameterReport> DecodeBackupParameterReport(StatusBytes b);

// The flags of the report that follow from its mode bytes: access protection (bit 1 of setting
// 4), TTL dialling (bit 2) and backup mode on (bit 0 of setting 4, bits 0x44 of setting 7 or
// bit 1 of setting 23).
void UpdateBackupFlags(BackupParameterReport& r);
// Level byte of the backup-parameter report as list index: 0 -> 3, 2 -> 2, 4 -> 1, 6 -> 0, else -1.
int InputLevelCode(std::uint8_t level);

} // namespace velin
