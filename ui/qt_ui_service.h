#pragma once
// UiService on Qt: message boxes, the shared wait dialog, window timers, waiting with the
// event loop running, the configuration dialog, closing the window.
// Tests replace the modal parts with hooks, so nothing waits for a click offscreen.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <QPointer>

#include "app/clock.h"
#include "app/profile.h"
#include "control/ui_service.h"

class QDialog;
class QTimer;
class QWidget;

namespace velin {

class DownloadDialog;
class WaitDialog;

class QtUiService : public UiService {
public:
    // window (not null): owner of the dialogs, whose title they carry; profile: what the
    // configuration dialog edits. Both must outlive the service.
    QtUiService(QWidget* window, Profile& profile, const Clock& clock);
    ~QtUiService() override;

    // Where the window timers go (the frame's OnTimer), and how the window closes for good.
    void SetTimerHandler(std::function<void(int id)> handler) { onTimer_ = std::move(handler); }
    void SetCloseHandler(std::function<void()> handler) { onClose_ = std::move(handler); }

    // Test hooks: when set they take the place of the modal dialog.
    std::function<void(const std::string& text)> messageHook;
    std::function<bool(const std::string& text)> questionHook;
    std::function<int(const std::string& title, const std::string& text, const std::vector<MessageButton>& buttons,
                      int defaultId, int escapeId)>
        freeButtonHook;
    std::function<bool()> configurationDialogHook;
    std::function<bool(CVedevazirConfigDialog&)> programConfigDialogHook;
    std::function<std::optional<std::string>(const std::string& suffix, const std::string& filter)> fileDialogHook;
    std::function<bool(const PhoneBookDialogSetup& setup, PhoneBookDialogResult& result)> phoneBookDialogHook;
    std::function<bool(CAccessList&)> accessListDialogHook;
    std::function<bool(NumberSetDialogData&)> numberSetDialogHook;
    std::function<bool(BackupDialogData&)> backupDialogHook;
    std::function<void(const std::string& title, const std::string& text)> warningHook;
    std::function<bool(BootModeSelection&)> bootModeDialogHook;
    // Runs with the dialog shown (not modal): the test plays the operator, then closes it.
    std::function<void(QDialog&)> backupTestDialogHook;
    std::function<bool(CallButtonChoice&)> callButtonDialogHook;
    std::function<bool(const EntryEditorInput&, EntryEditorResult&)> entryEditorHook;
    std::function<int(const std::vector<PopupSubmenu>&)> popupMenuHook;
    std::function<std::unique_ptr<PrintTarget>(const std::string& documentName)> printHook;
    std::function<void(CCodecLink&, const DownloadDevice&)> downloadDialogHook;

    void Message(const std::string& text) override;
    bool Question(const std::string& text) override;
    int FreeButtonBox(const std::string& title, const std::string& text, const std::vector<MessageButton>& buttons,
                      int defaultId, int escapeId) override;
    bool EndFreeButtonBox(const std::string& title, int id) override;

    void ShowWait(const std::string& text, int limitMs) override;
    void CloseWait() override;
    bool WaitShown() const override;
    // The dialog itself (created on first use).
    WaitDialog* Wait();

    void SetTimer(int id, int periodMs) override;
    void KillTimer(int id) override;
    bool TimerActive(int id) const;
    int TimerInterval(int id) const; // -1 when not running
    void KillAllTimers();

    bool PumpUntil(const std::function<bool()>& pred, int ms) override;
    void PumpFor(int ms) override;

    void Beep() override;
    bool RunConfigurationDialog(CConfigDialog& dialog) override;
    bool RunProgramConfigDialog(CVedevazirConfigDialog& dialog) override;
    std::optional<std::string> ChooseFileToOpen(const std::string& suffix, const std::string& filter) override;
    bool RunPhoneBookDialog(const PhoneBookDialogSetup& setup, PhoneBookDialogResult& result) override;
    bool RunAccessListDialog(CAccessList& list) override;
    void Warning(const std::string& title, const std::string& text) override;
    bool RunNumberSetDialog(NumberSetDialogData& data) override;
    bool RunBackupParametersDialog(BackupDialogData& data) override;
    bool RunBootModeDialog(BootModeSelection& selection) override;
    void RunBackupTestDialog(CBackupTestDialog& dialog) override;
    bool RunCallButtonDialog(CallButtonChoice& choice) override;
    bool RunEntryEditor(const EntryEditorInput& input, EntryEditorResult& result) override;
    int RunPopupMenu(const std::vector<PopupSubmenu>& menu) override;
    std::unique_ptr<PrintTarget> StartPrint(const std::string& documentName) override;
    void RunDownloadDialog(CCodecLink& link, const DownloadDevice& device) override;
    void StopDownload() override;
    void CloseWindow() override;
    // A queued close of the window, which then runs the frame's OnClose.
    void PostCloseRequest() override;

private:
    QPointer<QWidget> window_;
    Profile& profile_;
    const Clock& clock_;
    QPointer<WaitDialog> wait_; // a child of the window
    // Stopped timers are kept, not deleted: KillTimer is often called from the timer's own tick.
    std::map<int, std::unique_ptr<QTimer>> timers_;
    std::function<void(int)> onTimer_;
    std::function<void()> onClose_;
    DownloadDialog* activeDownload_ = nullptr; // while RunDownloadDialog shows one
};

} // namespace velin
