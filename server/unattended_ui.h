#pragma once
// The general services for a frame nobody watches: a message box becomes a log line and takes
// the safe answer at once (No, or the box's escape button), the wait dialog is only a state,
// window timers are QTimers on the main loop, and waits run that loop.

#include <QObject>

#include <functional>
#include <map>
#include <memory>

#include "control/ui_service.h"
#include "server/log_sink.h"

class QTimer;

namespace velin {

class UnattendedUi : public UiService {
public:
    explicit UnattendedUi(LogSink& log);
    ~UnattendedUi() override;

    // The frame's OnTimer, and what ends the program once the frame has closed.
    void SetTimerHandler(std::function<void(int)> onTimer) { onTimer_ = std::move(onTimer); }
    void SetCloseHandler(std::function<void()> onClose) { onClose_ = std::move(onClose); }
    void SetCloseRequestHandler(std::function<void()> onRequest) { onCloseRequest_ = std::move(onRequest); }

    void Message(const std::string& text) override;
    bool Question(const std::string& text) override;
    int FreeButtonBox(const std::string& title, const std::string& text, const std::vector<MessageButton>& buttons,
                      int defaultId, int escapeId) override;
    void Warning(const std::string& title, const std::string& text) override;

    void ShowWait(const std::string&, int) override { waitShown_ = true; }
    void CloseWait() override { waitShown_ = false; }
    bool WaitShown() const override { return waitShown_; }

    void SetTimer(int id, int periodMs) override;
    void KillTimer(int id) override;
    bool TimerActive(int id) const;

    bool PumpUntil(const std::function<bool()>& pred, int ms) override;
    void PumpFor(int ms) override;
    void Beep() override {}
    void CloseWindow() override;
    void PostCloseRequest() override;

private:
    LogSink& log_;
    bool waitShown_ = false;
    std::map<int, std::unique_ptr<QTimer>> timers_;
    std::function<void(int)> onTimer_;
    std::function<void()> onClose_;
    std::function<void()> onCloseRequest_;
    QObject context_; // queued calls die with this object
};

} // namespace velin
