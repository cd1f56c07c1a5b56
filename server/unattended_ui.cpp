/*
 * Answers the frame's user interface calls without an operator. Messages and questions go to the
 * log and return at once, while timers and waits run on the Qt event loop. Expiries and close
 * requests go back to the frame through the handlers set from outside, and a handler that is not
 * set is skipped.
 */
#include "server/unattended_ui.h"

#include <QTimer>

#include <algorithm>

#include "control/event_pump.h"
#include "res/strings.h"
#include "server/server_texts.h"

namespace velin {

UnattendedUi::UnattendedUi(LogSink& log) : log_(log) {}

UnattendedUi::~UnattendedUi()
{
    // The handlers are declared after timers_ and so are destroyed before it; stopping here leaves
    // no timer running in between.
    for (auto& [id, timer] : timers_)
        timer->stop();
}

void UnattendedUi::Message(const std::string& text)
{
    log_.Write(LogPriority::Error, text);
}

bool UnattendedUi::Question(const std::string& text)
{
    log_.Write(LogPriority::Warning, text + server_text::AnsweredNo);
    return false;
}

int UnattendedUi::FreeButtonBox(const std::string& title, const std::string& text,
                                const std::vector<MessageButton>& buttons, int defaultId, int escapeId)
{
    // The escape button is the one that changes nothing; a box without one takes its default.
    const auto has = [&buttons](int id) {
        return std::any_of(buttons.begin(), buttons.end(), [id](const MessageButton& b) { return b.id == id; });
    };
    // With neither id among the buttons, defaultId is still returned and the logged label is
    // empty.
    const int chosen = has(escapeId) ? escapeId : defaultId;
    std::string label;
    for (const MessageButton& b : buttons)
        if (b.id == chosen)
            label = b.label;
    // The '&' only marks the access key: "&Nein" is logged as "Nein".
    label.erase(std::remove(label.begin(), label.end(), '&'), label.end());
    const std::string head = title.empty() ? text : title + ": " + text;
    log_.Write(LogPriority::Warning, head + str::Fill(server_text::AnsweredWith, label));
    return chosen;
}

void UnattendedUi::Warning(const std::string& title, const std::string& text)
{
    log_.Write(LogPriority::Warning, title.empty() ? text : title + ": " + text);
}

void UnattendedUi::SetTimer(int id, int periodMs)
{
    std::unique_ptr<QTimer>& timer = timers_[id];
    // One QTimer per id, created once and reused; connecting again on a later call would run the
    // handler twice per expiry.
    if (!timer) {
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [this, id] {
            // onTimer_ is looked up at expiry, so the handler may be set after the timer has
            // started.
            if (onTimer_)
                onTimer_(id);
        });
    }
    // A QTimer with period 0 fires on every pass of the loop; 1 ms is the least allowed.
    timer->start(std::max(periodMs, 1));
}

void UnattendedUi::KillTimer(int id)
{
    // The timer is stopped but not deleted, so a handler can kill the timer whose expiry it is
    // handling.
    if (const auto it = timers_.find(id); it != timers_.end())
        it->second->stop();
}

bool UnattendedUi::TimerActive(int id) const
{
    const auto it = timers_.find(id);
    return it != timers_.end() && it->second->isActive();
}

bool UnattendedUi::PumpUntil(const std::function<bool()>& pred, int ms)
{
    return PumpEventsUntil(pred, ms);
}

void UnattendedUi::PumpFor(int ms)
{
    PumpEventsFor(ms);
}

void UnattendedUi::CloseWindow()
{
    // Timers stop before the close handler runs, so none fires into a closed frame.
    for (auto& [id, timer] : timers_)
        timer->stop();
    waitShown_ = false;
    if (onClose_)
        onClose_();
}

void UnattendedUi::PostCloseRequest()
{
    // Queued, so the handler runs from the event loop and not inside the caller.
    QMetaObject::invokeMethod(&context_, [this] {
        if (onCloseRequest_)
            onCloseRequest_();
    }, Qt::QueuedConnection);
}

} // namespace velin
