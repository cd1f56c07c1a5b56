#include "params/backup_test.h"

#include <cstdio>

#include "app/timing.h"
#include "control/limited_wait.h"
#include "control/telegram_sender.h"
#include "control/ui_service.h"
#include "params/backup_test_dialog.h"
#include "params/params_dialogs.h"
#include "res/ids.h"
#include "res/strings.h"

namespace velin {

// {0x00, 0xAF, 0xC8} gives 45000, which is 12:30:00. The no-time value gives 16777215, so compare
// with kNoBackupTime before converting.
int BackupTimeSeconds(const BackupTime& t)
{
    return (t[0] << 16) | (t[1] << 8) | t[2];
}

// Only the low 24 bits are kept, so -1 comes out as kNoBackupTime.
BackupTime BackupTimeBytes(int seconds)
{
    const auto s = static_cast<std::uint32_t>(seconds) & 0xFFFFFF;
    return {static_cast<std::uint8_t>(s >> 16), static_cast<std::uint8_t>(s >> 8), static_cast<std::uint8_t>(s)};
}

std::string TimeOfDayText(int seconds)
{
    // The remainder of a negative number is negative in C++, hence the second round: -1 becomes
    // 86399, shown as 23:59:59, and 90000 becomes 01:00:00.
    const int s = ((seconds % 86400) + 86400) % 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    return text;
}

const std::string& DeviceStateText(int state)
{
    return state >= 0 && state < static_cast<int>(std::size(str::DeviceStateTexts)) ? str::DeviceStateTexts[state]
                                                                                     : str::UnknownValue;
}

const std::string& BackupResultText(int result)
{
    return result >= 0 && result < static_cast<int>(std::size(str::BackupResultTexts)) ? str::BackupResultTexts[result]
                                                                                       : str::UnknownValue;
}

BackupTest::BackupTest(TelegramSender& sender, LimitedWait& wait, UiService& ui, ParamsDialogs& dialogs)
    : sender_(sender), wait_(wait), ui_(ui), dialogs_(dialogs)
{
}

void BackupTest::OnBackupTestReport(const BackupTestReport& r)
{
    switch (r.kind) {
    case BackupTestReport::Kind::Result:
        record.lastResult = r.value;
        record.resultArrived = true;
        if (open_)
            open_->ShowResult(r.value);
        break;
    case BackupTestReport::Kind::Parameters:
        record.parameters = r.parameters;
        record.parametersArrived = true;
        break;
    case BackupTestReport::Kind::State:
        record.deviceState = r.value;
        record.stateArrived = true;
        if (open_)
            open_->ShowState(r.value);
        break;
    case BackupTestReport::Kind::Time:
        record.deviceTime = r.time;
        record.timeArrived = true;
        break;
    }
}

void BackupTest::Request(std::uint8_t code)
{
    sender_.SendControl(code, 0, 0, 0, 0);
}

void BackupTest::SendParameters(const BackupTestParameters& p)
{
    const std::uint8_t data[] = {backup_test::kSetParameters, p.time[0], p.time[1], p.time[2],
                                 p.everyNthDay, p.tries, p.minutesBetween, p.extraFlag};
    sender_.SendControlRaw(data, static_cast<std::uint32_t>(Times().backupTestParameterPause));
    record.parameters = p;
}

void BackupTest::OnMenuCommand()
{
    if (open_)
        return; // modal: one at a time
    CBackupTestDialog dialog(wait_, ui_, *this);
    dialogs_.RunBackupTestDialog(dialog);
}

void BackupTest::OnRequestAll()
{
    if (open_)
        open_->RequestAll();
}

void BackupTest::OnFirstRequestTimer()
{
    ui_.KillTimer(ids::CmdRequestAllRpkData);
    OnRequestAll();
}

} // namespace velin
