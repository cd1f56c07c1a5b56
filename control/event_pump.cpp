#include "control/event_pump.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>

#include "app/timing.h"

namespace velin {

bool PumpEventsUntil(const std::function<bool()>& pred, int ms)
{
    if (pred())
        return true;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (pred())
            loop.quit();
    });
    deadline.start(std::max(ms, 0));
    check.start(Times().pumpCheck);
    loop.exec();
    return pred();
}

void PumpEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(std::max(ms, 0), &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace velin
