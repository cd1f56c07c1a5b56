#pragma once
// The rules of the dialog "RPK Backup Test": the schedule with its time picker, change tracking
// and "Senden", the requests for state, result and device time with their waits, and the test
// run. The window shows its controls through a ControlSurface by id; the time picker 1304 is
// its text "HH:MM:SS" and its check (checked = a time is set).

#include <cstdint>

#include "params/backup_test.h"

namespace velin {

class ControlSurface;
class LimitedWait;
class UiService;

class CBackupTestDialog {
public:
    CBackupTestDialog(LimitedWait& wait, UiService& ui, BackupTest& test);
    ~CBackupTestDialog();
    CBackupTestDialog(const CBackupTestDialog&) = delete;
    CBackupTestDialog& operator=(const CBackupTestDialog&) = delete;

    // The window is up: fills the controls, registers with the frame, starts the timer of the
    // first requests. controls must stay valid until OnClose.
    void OnInitDialog(ControlSurface& controls);
    // The window closes (OK, Escape, close box): waits end, nothing further is shown.
    void OnClose();
    bool IsOpen() const { return controls_ != nullptr; }

    // ---- The operator
    void OnTimeChanged();
    void OnEditLeft();
    void OnSend();
    void OnRequestState();  // "Anfordern"
    void OnDeviceTime();    // "Uhrzeit"
    void OnRequestResult(); // "Letztes Ergebnis Anfordern"
    void OnRunTest();       // "Backup Test Durchführen"
    void RequestAll();      // REQ_ALL_RPK_DATA

    // ---- The codec, while the dialog is open
    void ShowResult(std::uint8_t result);
    void ShowState(std::uint8_t state);

private:
    struct Fields {
        bool timeSet = false;
        int seconds = 0; // time of day
        int everyNthDay = 1, tries = 0, minutes = 0;
        bool valid = true; // all three edits hold a value they may send
        bool operator==(const Fields&) const = default;
    };
    Fields ReadFields() const;
    void TrackChanges();
    // Sends code and keeps the event loop running until arrived is set, the dialog closes or
    // limitMs pass; true when it arrived while the dialog is open.
    bool Await(std::uint8_t code, bool& arrived, int limitMs);
    void BeginBusy();
    void EndBusy();
    void EnableTestButton();

    LimitedWait& wait_;
    UiService& ui_;
    BackupTest& test_;
    ControlSurface* controls_ = nullptr;
    Fields lastSent_;
    std::uint8_t extraFlag_ = 0;
    int busy_ = 0;      // requests waiting (they may nest)
    bool running_ = false; // a test run is waiting for its result
};

} // namespace velin
