#include "params/backup_parameters.h"

#include "app/latin1.h"
#include "app/timing.h"
#include "app/app_context.h"
#include "control/configuration_switch.h"
#include "control/current_link.h"
#include "control/frame_state.h"
#include "control/limited_wait.h"
#include "control/sent_settings.h"
#include "control/telegram_sender.h"
#include "control/ui_service.h"
#include "link/codec_link_interface.h"
#include "control/status_decoder.h"
#include "params/backup_parameters_dialog.h"
#include "params/backup_test.h"
#include "params/device_numbers.h"
#include "phonebook/device_phone_book.h"
#include "res/strings.h"
#include "params/params_dialogs.h"

namespace velin {

namespace {

const std::string kBackupEntry = "b call";
constexpr std::size_t kTextLimit = 20;
constexpr std::uint8_t kRequestTestParameters = backup_test::kRequestParameters;
constexpr std::uint8_t kSetSetting = 106;

} // namespace

// The bit 0x02 of byte 2 wins over the bits of byte 0, and either one of 0x44 is enough for mode
// 1: a byte 0 of 0x40 gives 1. Mode 0 is also the answer when no mode bit is set, so it does not
// prove that the backup is on.
int BackupModeOf(const BackupParameterReport& r)
{
    if (r.bootModeByte2 & 0x02)
        return 2;
    return (r.bootModeByte0 & 0x44) ? 1 : 0;
}

// The old mode's bits are cleared first, since the modes keep theirs in different bytes. The other
// bits of the three bytes stay: a byte 0 of 0xFF becomes 0xBB. With on false, or a mode of -1, no
// mode bit is set again.
void SetBackupMode(BackupParameterReport& r, bool on, int mode)
{
    r.bootModeByte1 &= static_cast<std::uint8_t>(~0x01);
    r.bootModeByte0 &= static_cast<std::uint8_t>(~0x44);
    r.bootModeByte2 &= static_cast<std::uint8_t>(~0x02);
    if (on && mode == 0)
        r.bootModeByte1 |= 0x01;
    else if (on && mode == 1)
        r.bootModeByte0 |= 0x44;
    else if (on && mode == 2)
        r.bootModeByte2 |= 0x02;
    UpdateBackupFlags(r);
}

bool BackupParameters::MenuEnabled() const
{
    return parts_.app.fullMenu && (parts_.status.deviceFlags & 0x30) == 0x30;
}

void BackupParameters::Fetch()
{
    fetchWaiting = true;
    // The level alarm is written back with the other backup test parameters: without a report
    // of them, ask for one, so that OK never sends a schedule the codec did not have.
    if (!backupTest_.record.parametersArrived)
        parts_.sender.SendControl(kRequestTestParameters, 0, 0, 0);
    parts_.sender.SendControlRaw(FetchEntryData(kBackupEntry), 0);
    parts_.wait.ShowWait(str::BackupFetchWait, Times().backupFetchLimit);
}

bool BackupParameters::LevelAlarm() const
{
    const BackupTestRecord& r = backupTest_.record;
    return r.parametersArrived && r.parameters.extraFlag != 0;
}

// Lines of other entries, and lines of this one that nobody waits for, are left to the other
// sinks. Kind 6 or 0xFF ends the entry and opens the dialog from within this call, so the return
// comes after the dialog has closed.
PhoneBookLineSink::Use BackupParameters::TakeLine(const PhoneBookLine& line)
{
    if (!fetchWaiting || !EqualsIgnoringCase(line.name, kBackupEntry))
        return Use::NotMine;
    ApplyLine(entry, line, kTextLimit);
    if (line.kind == 6 || line.kind == 0xFF)
        OpenDialog();
    return Use::AlsoDetail;
}

void BackupParameters::OpenDialog()
{
    parts_.wait.CloseWait();
    fetchWaiting = false;

    const BackupParameterReport& r = parts_.status.backupReport;
    BackupDialogData data;
    data.backupOn = r.backupMode != 0;
    data.mode = BackupModeOf(r);
    data.maxBackupHours = r.maxBackupHours;
    data.alarmCheckSeconds = r.alarmCheckSeconds;
    data.isdnSetUpDelay = r.isdnSetUpDelay;
    data.lockMinutes = r.backupLockMinutes;
    data.maxAttempts = r.maxBackupAttempts;
    data.levelAlarm = LevelAlarm();
    data.entry.prefix = entry.prefix;
    data.entry.numbers = entry.numbers;
    data.configs = parts_.configurations.Tables();
    data.phoneBookPath = PhoneBookPath(parts_.app.profile, parts_.app.programDirectory);
    PhoneBookEntry kept;
    kept.CopyFrom(entry);
    const int keptMode = data.mode;

    if (!parts_.dialogs.RunBackupParametersDialog(data))
        return;

    const auto pause = static_cast<std::uint32_t>(Times().backupSettingPause);
    using Setting = std::uint8_t BackupParameterReport::*;
    const std::pair<int, Setting> settings[] = {
        {data.maxBackupHours, &BackupParameterReport::maxBackupHours},
        {data.alarmCheckSeconds, &BackupParameterReport::alarmCheckSeconds},
        {data.isdnSetUpDelay, &BackupParameterReport::isdnSetUpDelay},
        {data.lockMinutes, &BackupParameterReport::backupLockMinutes},
        {data.maxAttempts, &BackupParameterReport::maxBackupAttempts}};
    const std::uint8_t numbers[] = {14, 15, 2, 3, 5};
    for (std::size_t i = 0; i < std::size(settings); ++i) {
        const auto value = static_cast<std::uint8_t>(settings[i].first);
        if (value != r.*settings[i].second)
            parts_.sender.SendControl(kSetSetting, numbers[i], value, 0, pause);
        parts_.sent.NoteBackupSetting(settings[i].second, value);
    }

    const bool modeChanged = data.backupOn != (r.backupMode != 0) || data.mode != keptMode;
    entry.prefix = data.entry.prefix;
    entry.numbers = data.entry.numbers;
    BackupParameterReport next = r;
    SetBackupMode(next, data.backupOn, data.mode);
    parts_.sent.NoteBootModeBytes(next.bootModeByte0, next.bootModeByte1, next.bootModeByte2);
    if (modeChanged) {
        parts_.sender.SendControl(kSetSetting, 4, next.bootModeByte1, 0, pause);
        parts_.sender.SendControl(kSetSetting, 7, next.bootModeByte0, 0, pause);
        parts_.sender.SendControl(kSetSetting, 23, next.bootModeByte2, 0, pause);
    }

    // Without a report of the backup test parameters there is nothing to send the flag with.
    if (data.levelAlarm != LevelAlarm() && backupTest_.record.parametersArrived) {
        BackupTestParameters p = backupTest_.record.parameters;
        p.extraFlag = data.levelAlarm ? 1 : 0;
        backupTest_.SendParameters(p);
    }

    if (entry.Differs(kept))
        parts_.devicePhoneBook.StoreDeviceEntry(kBackupEntry, entry, 0, std::string(), false);

    if (CodecLink* link = parts_.links.link()) {
        link->SendQueueMarker();
        parts_.wait.ShowWait(str::ParamsWriting, Times().paramsWriteLimit);
    }
    if (boxes_.Question(str::BackupResetQuestion))
        if (CodecLink* link = parts_.links.link())
            link->SendCommand("warm");
}

} // namespace velin
