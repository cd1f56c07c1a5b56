/*
 * Gives the control logic its messages, wait dialog, timers and event pumping on top of Qt. Boxes
 * are passed on to boxes_, and timer ticks and the final close go to handlers set from outside;
 * without a handler they have no further effect. Timers are kept by id, and one wait dialog is
 * shared by all callers.
 */
#include "ui/qt_ui_service.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "control/event_pump.h"
#include "ui/qt_message_boxes.h"
#include "ui/wait_dialog.h"

namespace velin {

// ownBoxes_ must stay declared before boxes_, because members are built in that order and boxes_
// may refer to what ownBoxes_ holds.
QtUiService::QtUiService(QWidget* window, Profile& profile, const Clock& clock, MessageBoxes* boxes)
    : window_(window), profile_(profile), clock_(clock),
      ownBoxes_(boxes ? nullptr : std::make_unique<QtMessageBoxes>(window)), boxes_(boxes ? *boxes : *ownBoxes_)
{
}

QtUiService::~QtUiService()
{
    KillAllTimers();
}

void QtUiService::Message(const std::string& text)
{
    boxes_.Message(text);
}

bool QtUiService::Question(const std::string& text)
{
    return boxes_.Question(text);
}

int QtUiService::FreeButtonBox(const std::string& title, const std::string& text,
                               const std::vector<MessageButton>& buttons, int defaultId, int escapeId)
{
    return boxes_.FreeButtonBox(title, text, buttons, defaultId, escapeId);
}

bool QtUiService::EndFreeButtonBox(const std::string& title, int id)
{
    return boxes_.EndFreeButtonBox(title, id);
}

void QtUiService::Warning(const std::string& title, const std::string& text)
{
    boxes_.Warning(title, text);
}

WaitDialog* QtUiService::Wait()
{
    // Also true when the window has destroyed the dialog, since wait_ is a QPointer.
    if (!wait_)
        wait_ = new WaitDialog(window_, clock_); // owned by the window
    return wait_;
}

void QtUiService::ShowWait(const std::string& text, int limitMs)
{
    Wait()->Show(text, limitMs);
}

void QtUiService::CloseWait()
{
    if (wait_)
        wait_->Close();
}

bool QtUiService::WaitShown() const
{
    return wait_ && wait_->IsShown();
}

void QtUiService::SetTimer(int id, int periodMs)
{
    std::unique_ptr<QTimer>& timer = timers_[id];
    if (!timer) {
        // Connected only on creation; connecting at each SetTimer would call the handler several
        // times per tick.
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [this, id] {
            if (onTimer_)
                onTimer_(id);
        });
    }
    // Setting a running timer again restarts it with the new period, as window timers do.
    timer->start(std::max(periodMs, 1));
}

void QtUiService::KillTimer(int id)
{
    auto it = timers_.find(id);
    if (it != timers_.end())
        it->second->stop();
}

bool QtUiService::TimerActive(int id) const
{
    auto it = timers_.find(id);
    return it != timers_.end() && it->second->isActive();
}

int QtUiService::TimerInterval(int id) const
{
    // The check comes first, so at() cannot throw for an id that was never set.
    return TimerActive(id) ? timers_.at(id)->interval() : -1;
}

void QtUiService::KillAllTimers()
{
    for (auto& [id, timer] : timers_)
        timer->stop();
}

bool QtUiService::PumpUntil(const std::function<bool()>& pred, int ms)
{
    return PumpEventsUntil(pred, ms);
}

void QtUiService::PumpFor(int ms)
{
    PumpEventsFor(ms);
}

void QtUiService::Beep()
{
    QApplication::beep();
}

void QtUiService::CloseWindow()
{
    // Timers and the wait dialog are stopped before the handler runs, so no tick follows into the
    // closing.
    KillAllTimers();
    CloseWait();
    if (onClose_)
        onClose_();
}

void QtUiService::PostCloseRequest()
{
    // Queued, so the caller returns first and the window closes once the event loop runs.
    if (window_)
        QMetaObject::invokeMethod(window_, &QWidget::close, Qt::QueuedConnection);
}

} // namespace velin
