#include "params/backup_test.h"

#include <cstdio>

#include "app/timing.h"
#include "control/limited_wait.h"
#include "control/telegram_sender.h"
#include "control/ui_service.h"
#include "params/backup_test_dialog.h"
#include "res/ids.h"
#include "res/strings.h"

namespace velin {

int BackupTimeSeconds(const BackupTime& t)
{
    return (t[0] << 16) | (t[1] << 8) | t[2];
}

BackupTime BackupTimeBytes(int seconds)
{
    const auto s = static_cast<std::uint32_t>(seconds) & 0xFFFFFF;
    return {static_cast<std::uint8_t>(s >> 16), static_cast<std::uint8_t>(s >> 8), static_cast<std::uint8_t>(s)};
}

std::string TimeOfDayText(int seconds)
{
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

BackupTest::BackupTest(TelegramSender& sender, LimitedWait& wait, UiService& ui)
    : sender_(sender), wait_(wait), ui_(ui)
{
}

void BackupTest::OnBackupTestReport(StatusBytes b)
{
    if (b.size() < 8)
        return;
    switch (b[6]) {
    case 113:
        record.lastResult = b[7];
        record.resultArrived = true;
        if (open_)
            open_->ShowResult(b[7]);
        break;
    case 115:
        if (b.size() < 14)
            return;
        record.parameters = {{b[7], b[8], b[9]}, b[10], b[11], b[12], static_cast<std::uint8_t>(b[13] != 0)};
        record.parametersArrived = true;
        break;
    case 117:
        record.deviceState = b[7];
        record.stateArrived = true;
        if (open_)
            open_->ShowState(b[7]);
        break;
    case 118:
        if (b.size() < 10)
            return;
        record.deviceTime = {b[7], b[8], b[9]};
        record.timeArrived = true;
        break;
    default: break;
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
    ui_.RunBackupTestDialog(dialog);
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
