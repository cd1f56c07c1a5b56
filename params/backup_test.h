#pragma once
// The backup test: the schedule, state and result the codec reports (status 113, 115, 117,
// 118), the requests for them, and the "RPK Backup Test" dialog while it is open, which the
// reports update even when they arrive unasked.

#include <array>
#include <cstdint>
#include <string>

#include "control/backup_test_report.h"
#include "control/frame_observer.h"

namespace velin {

class CBackupTestDialog;
class LimitedWait;
class ParamsDialogs;
class TelegramSender;
class UiService;

struct BackupTestRecord {
    BackupTestParameters parameters; // status 115 (or what was sent last)
    bool parametersArrived = false;
    std::uint8_t deviceState = 0;     // status 117
    bool stateArrived = false;
    std::uint8_t lastResult = 0;      // status 113
    bool resultArrived = false;
    BackupTime deviceTime{};          // status 118
    bool timeArrived = false;
};

// The requests' control codes.
namespace backup_test {
constexpr std::uint8_t kRequestResult = 0x71;
constexpr std::uint8_t kSetParameters = 0x72;
constexpr std::uint8_t kRequestParameters = 0x73;
constexpr std::uint8_t kRunTest = 0x74;
constexpr std::uint8_t kRequestState = 0x75;
constexpr std::uint8_t kRequestTime = 0x76;
} // namespace backup_test

// Seconds after midnight from three bytes, and back (0 ... 0xFFFFFF).
int BackupTimeSeconds(const BackupTime& t);
BackupTime BackupTimeBytes(int seconds);
// "HH:MM:SS" of the time of day that many seconds after midnight.
std::string TimeOfDayText(int seconds);

// The texts of status 117 and 113; "???" for values outside the tables.
const std::string& DeviceStateText(int state);
const std::string& BackupResultText(int result);

class BackupTest : public FrameObserver {
public:
    BackupTest(TelegramSender& sender, LimitedWait& wait, UiService& ui, ParamsDialogs& dialogs);

    BackupTestRecord record;

    void OnBackupTestReport(const BackupTestReport& report) override;

    // [code, 0, 0, 0] without pause: one of the requests.
    void Request(std::uint8_t code);
    // 'r' with the parameters (the backup parameters' level alarm is their extra flag); the
    // record holds them from then on.
    void SendParameters(const BackupTestParameters& p);

    // Menu command "Backup Test Parameter": the dialog, modal.
    void OnMenuCommand();
    // REQ_ALL_RPK_DATA: the open dialog asks for the last result, then the device state.
    void OnRequestAll();
    // The dialog's one-shot timer after opening.
    void OnFirstRequestTimer();

    // The dialog registers itself while it is open.
    void SetOpenDialog(CBackupTestDialog* dialog) { open_ = dialog; }
    CBackupTestDialog* openDialog() const { return open_; }

private:
    TelegramSender& sender_;
    LimitedWait& wait_;
    UiService& ui_;
    ParamsDialogs& dialogs_;
    CBackupTestDialog* open_ = nullptr;
};

} // namespace velin
