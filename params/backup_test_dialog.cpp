/*
 * Shows the backup test schedule, sends it when it has changed, and asks the codec for result,
 * state, device time and a test run. Each request runs as one blocking call: Await clears an
 * arrival flag in the record shared with BackupTest, sends the code and pumps the event loop until
 * the flag is set. Other handlers, OnClose among them, can therefore run in the middle of a
 * request, so controls_ doubles as the "still open" mark and is tested again after each wait.
 * OnInitDialog has to come first, as it supplies the controls and the values that later changes
 * are compared with.
 */
#include "params/backup_test_dialog.h"

#include <string_view>

#include "app/parse_number.h"
#include "app/text.h"
#include "app/timing.h"
#include "control/control_surface.h"
#include "control/limited_wait.h"
#include "control/ui_service.h"
#include "res/ids.h"
#include "res/strings.h"

namespace velin {

namespace {

// "HH:MM:SS" (seconds optional) as seconds after midnight; nullopt when it is no time of day.
std::optional<int> ParseTimeOfDay(std::string_view text)
{
    // "7:05" gives the parts 7, 5, 0 and so 25500 seconds.
    int parts[3] = {0, 0, 0};
    const int limits[3] = {23, 59, 59};
    int n = 0;
    while (n < 3) {
        // Without a further colon the position is npos and substr takes the whole rest, so the
        // last part needs no case of its own.
        const std::size_t colon = text.find(':');
        const auto v = ParseInt(Trim(text.substr(0, colon)), 0, limits[n]);
        if (!v)
            return std::nullopt;
        parts[n++] = static_cast<int>(*v);
        if (colon == std::string_view::npos)
            break;
        text.remove_prefix(colon + 1);
    }
    // Hours alone are no time; at least hours and minutes are required.
    if (n < 2)
        return std::nullopt;
    return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

std::string Range(int lo, int hi)
{
    return str::Fill(str::IntegerBetween, {lo, hi});
}

} // namespace

CBackupTestDialog::CBackupTestDialog(LimitedWait& wait, UiService& ui, BackupTest& test)
    : wait_(wait), ui_(ui), test_(test)
{
}

// Closing here keeps test_ from holding a pointer to a destroyed dialog. After an earlier OnClose
// it does nothing.
CBackupTestDialog::~CBackupTestDialog()
{
    OnClose();
}

void CBackupTestDialog::OnInitDialog(ControlSurface& controls)
{
    controls_ = &controls;
    const BackupTestParameters& p = test_.record.parameters;
    Fields f;
    f.timeSet = p.time != kNoBackupTime;
    // Three bytes can hold more than a day, so the value is wrapped: 90000 seconds show as
    // 01:00:00.
    f.seconds = f.timeSet ? BackupTimeSeconds(p.time) % 86400 : 0;
    // OnSend refuses 0 for this field, so a stored 0 is shown as 1.
    f.everyNthDay = p.everyNthDay == 0 ? 1 : p.everyNthDay;
    f.tries = p.tries;
    f.minutes = p.minutesBetween;
    // No control shows this flag; it is kept so that OnSend can send it back unchanged.
    extraFlag_ = p.extraFlag;
    controls.SetText(ids::BackupTestTime, TimeOfDayText(f.seconds));
    controls.SetChecked(ids::BackupTestTime, f.timeSet);
    controls.SetText(ids::BackupTestEveryNthDay, std::to_string(f.everyNthDay));
    controls.SetText(ids::BackupTestTries, std::to_string(f.tries));
    controls.SetText(ids::BackupTestMinutes, std::to_string(f.minutes));
    // Read back from the controls, not copied from f, so later comparisons set like against like.
    lastSent_ = ReadFields();
    controls.SetEnabled(ids::BackupTestSend, false);
    EnableTestButton();
    test_.SetOpenDialog(this);
    ui_.SetTimer(ids::CmdRequestAllRpkData, Times().backupTestFirstRequest);
}

void CBackupTestDialog::OnClose()
{
    if (!controls_)
        return;
    // The timer must not fire for a dialog that is gone.
    ui_.KillTimer(ids::CmdRequestAllRpkData);
    if (test_.openDialog() == this)
        test_.SetOpenDialog(nullptr);
    if (running_)
        wait_.CloseWait(); // the codec goes on testing; the dialog no longer waits for it
    running_ = false;
    // This ends a wait still running further up the stack: the condition in Await sees the null
    // pointer, and the handler then leaves the controls alone.
    controls_ = nullptr;
}

CBackupTestDialog::Fields CBackupTestDialog::ReadFields() const
{
    Fields f;
    f.timeSet = controls_->IsChecked(ids::BackupTestTime);
    const auto seconds = ParseTimeOfDay(controls_->Text(ids::BackupTestTime));
    // A text that is no time counts as 0 seconds but clears valid below, so it never compares
    // equal to a proper midnight.
    f.seconds = seconds.value_or(0);
    auto field = [&](int id, int& out) {
        const auto v = ParseInt(Trim(controls_->Text(id)), 0, 255);
        if (v)
            out = static_cast<int>(*v);
        else
            f.valid = false;
    };
    field(ids::BackupTestEveryNthDay, f.everyNthDay);
    field(ids::BackupTestTries, f.tries);
    field(ids::BackupTestMinutes, f.minutes);
    if (!seconds)
        f.valid = false;
    return f;
}

void CBackupTestDialog::TrackChanges()
{
    // valid takes part in the comparison, so an unreadable entry also differs from a good last
    // state and enables the button; OnSend then names the permitted range of a bad number. Typing
    // the old value back disables the button again.
    if (controls_)
        controls_->SetEnabled(ids::BackupTestSend, !(ReadFields() == lastSent_));
}

void CBackupTestDialog::OnTimeChanged() { TrackChanges(); }
void CBackupTestDialog::OnEditLeft() { TrackChanges(); }

void CBackupTestDialog::OnSend()
{
    if (!controls_)
        return;
    int values[3] = {0, 0, 0};
    const int edits[3] = {ids::BackupTestEveryNthDay, ids::BackupTestTries, ids::BackupTestMinutes};
    // All three numbers are checked before anything is sent; the first bad one ends the command
    // with its range.
    for (int k = 0; k < 3; ++k) {
        const auto v = ParseInt(Trim(controls_->Text(edits[k])), 0, 255);
        if (!v) {
            ui_.Message(Range(0, 255));
            return;
        }
        // Only the day interval must be at least 1; tries and minutes may be 0.
        if (k == 0 && *v == 0) {
            ui_.Message(Range(1, 255));
            return;
        }
        values[k] = static_cast<int>(*v);
    }
    const Fields f = ReadFields();
    BackupTestParameters p;
    // With the check cleared, the time still standing in the picker is ignored.
    p.time = f.timeSet ? BackupTimeBytes(f.seconds) : kNoBackupTime;
    p.everyNthDay = static_cast<std::uint8_t>(values[0]);
    p.tries = static_cast<std::uint8_t>(values[1]);
    p.minutesBetween = static_cast<std::uint8_t>(values[2]);
    p.extraFlag = extraFlag_;
    test_.SendParameters(p);
    // What was sent becomes the new base for TrackChanges.
    lastSent_ = f;
    controls_->SetEnabled(ids::BackupTestSend, false);
}

void CBackupTestDialog::BeginBusy()
{
    // A count, not a flag, because the pumped event loop can start a second request inside the
    // first: 1, 2, 1, 0. OK is enabled again only at 0.
    ++busy_;
    controls_->SetEnabled(ids::DialogOk, false);
}

void CBackupTestDialog::EndBusy()
{
    // The count goes down even after closing; only the button is left alone then.
    if (--busy_ == 0 && controls_)
        controls_->SetEnabled(ids::DialogOk, true);
}

bool CBackupTestDialog::Await(std::uint8_t code, bool& arrived, int limitMs)
{
    // Cleared before the request goes out, so a report from earlier is not taken for the answer.
    arrived = false;
    test_.Request(code);
    // Testing controls_ as well lets closing the dialog end the wait at once instead of at the
    // time limit.
    ui_.PumpUntil([&] { return arrived || !controls_; }, limitMs);
    return arrived && controls_;
}

void CBackupTestDialog::OnRequestResult()
{
    if (!controls_)
        return;
    BeginBusy();
    if (Await(backup_test::kRequestResult, test_.record.resultArrived, Times().backupTestAnswerWait))
        ShowResult(test_.record.lastResult);
    EndBusy();
}

void CBackupTestDialog::OnRequestState()
{
    if (!controls_)
        return;
    BeginBusy();
    if (Await(backup_test::kRequestState, test_.record.stateArrived, Times().backupTestAnswerWait))
        ShowState(test_.record.deviceState);
    EndBusy();
}

void CBackupTestDialog::RequestAll()
{
    // The state is asked for only after the wait for the result has ended, and not at all if the
    // dialog was closed during it.
    OnRequestResult();
    OnRequestState();
}

void CBackupTestDialog::OnDeviceTime()
{
    if (!controls_)
        return;
    BeginBusy();
    if (Await(backup_test::kRequestTime, test_.record.timeArrived, Times().backupTestAnswerWait)) {
        const std::string text = str::Fill(str::SystemTimeText, TimeOfDayText(BackupTimeSeconds(test_.record.deviceTime)));
        ui_.FreeButtonBox(str::SystemTimeTitle, text, {{ids::DialogOk, str::OkButton}}, ids::DialogOk,
                                  ids::DialogOk);
    }
    EndBusy();
}

void CBackupTestDialog::OnRunTest()
{
    // Clicks are still delivered while the run is awaited, so running_ has to stop a second start.
    if (!controls_ || running_)
        return;
    running_ = true;
    controls_->SetEnabled(ids::BackupTestRun, false);
    BeginBusy();
    wait_.ShowWait(str::BackupTestRunning, Times().backupTestRunWait);
    const bool arrived = Await(backup_test::kRunTest, test_.record.resultArrived, Times().backupTestRunWait);
    // OnClose has already taken down the wait display and reset running_; only the count is left
    // to balance.
    if (!controls_) {
        --busy_;
        return; // closed meanwhile: nothing further is shown
    }
    // Must be reset before EnableTestButton, which reads it.
    running_ = false;
    wait_.CloseWait();
    if (arrived)
        ShowResult(test_.record.lastResult);
    EnableTestButton();
    EndBusy();
}

void CBackupTestDialog::ShowResult(std::uint8_t result)
{
    if (controls_)
        controls_->SetText(ids::BackupTestResult, BackupResultText(result));
}

void CBackupTestDialog::ShowState(std::uint8_t state)
{
    // The button follows the record's deviceState, not the argument, so the record must be up to
    // date before this is called.
    if (!controls_)
        return;
    controls_->SetText(ids::BackupTestState, DeviceStateText(state));
    EnableTestButton();
}

void CBackupTestDialog::EnableTestButton()
{
    // A test can start only while the codec reports no alarm, and one at a time.
    controls_->SetEnabled(ids::BackupTestRun, !running_ && test_.record.deviceState == 0);
}

} // namespace velin
