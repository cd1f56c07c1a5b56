#pragma once
// The codec's backup test as the simulator plays it: the test schedule ('r' sets it, status 115
// reports it), the alarm/backup state (117), the result of the last run (113; a run is 0x74),
// the device clock (118), and the boot-mode writes ('j': [0x6A, n, v, 0]) that status 107 then
// reports at byte 7 + n.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "link/telegram.h"

namespace velin::sim {

class CodecSimulator;
class DeviceModel;

struct BackupTestModel {
    std::array<std::uint8_t, 3> time{0xFF, 0xFF, 0xFF}; // seconds after midnight, most significant first
    std::uint8_t everyNthDay = 1;
    std::uint8_t tries = 3;
    std::uint8_t minutesBetween = 5;
    std::uint8_t extraFlag = 0;
    std::uint8_t state = 0;       // 0 no alarm ... 8
    std::uint8_t result = 0;      // of the last run: 0 none yet
    std::uint8_t nextResult = 1;  // what the next run gives
    int clockSeconds = -1;        // the device clock; -1 = the local time of day
};

// Takes the backup-test requests and 'j' (backup: status 107 bytes 7 ... 30); false for any
// other telegram.
bool RespondBackupTest(BackupTestModel& m, std::array<std::uint8_t, 24>& backup, const TelegrammTyp& t,
                       std::vector<TelegrammTyp>& out);
// Status 113, 115, 117 or 118 as data bytes from byte 6.
std::vector<std::uint8_t> BackupTestStatus(const BackupTestModel& m, std::uint8_t code);
std::string BackupTestText(const BackupTestModel& m);
// The stdin command "backuptest".
void AddBackupTestCommands(CodecSimulator& sim, DeviceModel& model);

} // namespace velin::sim
