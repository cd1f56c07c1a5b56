#pragma once
// The simulated codec's backup-parameter settings: [106, i, v, 0] sets setting i, which status
// 107 reports in byte 7 + i; the text command "warm" restarts the codec with them.

#include <cstddef>
#include <string>
#include <vector>

#include "link/telegram.h"

namespace velin::sim {

struct DeviceState;

// [106, i, v, 0] (L telegram bytes); false for any other control code.
bool RespondBackupSetting(DeviceState& s, const TelegrammTyp& t, std::size_t L);
// "warm": counts the reset and answers "OK warm"; false for any other command word.
bool RespondWarmReset(DeviceState& s, const std::string& word, std::vector<TelegrammTyp>& out);

} // namespace velin::sim
