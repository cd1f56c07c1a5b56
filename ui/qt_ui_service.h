#pragma once
// UiService on Qt: message boxes, the shared wait dialog, window timers, waiting with the
// event loop running, closing the window. The subsystems' dialogs are runners of their own
// (ui/qt_*_dialogs). Tests put their own message boxes in, so nothing waits for a click
// offscreen.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <QPointer>

#include "app/clock.h"
#include "app/profile.h"
#include "control/ui_service.h"

class QTimer;
class QWidget;

namespace velin {

class WaitDialog;

class QtUiService : public UiService {
public:
    // window (not null): owner of the dialogs, whose title they carry. boxes: the message boxes
    // to show in place of Qt's own, or null. All must outlive the service.
    QtUiService(QWidget* window, Profile& profile, const Clock& clock, MessageBoxes* boxes = nullptr);
    ~QtUiService() override;

    // Where the window timers go (the frame's OnTimer), and how the window closes for good.
    void SetTimerHandler(std::function<void(int id)> handler) { onTimer_ = std::move(handler); }
    void SetCloseHandler(std::function<void()> handler) { onClose_ = std::move(handler); }

    // Shown by the boxes given, or Qt's own.
    void Message(const std::string& text) override;
    void Warning(const std::string& title, const std::string& text) override;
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
    void CloseWindow() override;
    // A queued close of the window, which then runs the frame's OnClose.
    void PostCloseRequest() override;

private:
    QPointer<QWidget> window_;
    Profile& profile_;
    const Clock& clock_;
    std::unique_ptr<MessageBoxes> ownBoxes_; // Qt's boxes, when none were given
    MessageBoxes& boxes_;
    QPointer<WaitDialog> wait_; // a child of the window
    // Stopped timers are kept, not deleted: KillTimer is often called from the timer's own tick.
    std::map<int, std::unique_ptr<QTimer>> timers_;
    std::function<void(int)> onTimer_;
    std::function<void()> onClose_;
};

} // namespace velin
