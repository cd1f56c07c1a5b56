#include "ui/qt_ui_service.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include "app/timing.h"
#include "ui/phone_book_dialog.h"
#include "ui/access_list_dialog.h"
#include "ui/download_dialog.h"
#include "ui/port_settings_dialog.h"
#include "ui/latin1_text.h"
#include "ui/message_box.h"
#include "ui/wait_dialog.h"

namespace velin {

namespace {

constexpr int kOk = 1;
constexpr int kYes = 6;
constexpr int kNo = 7;

} // namespace

QtUiService::QtUiService(QWidget* window, Profile& profile, const Clock& clock)
    : window_(window), profile_(profile), clock_(clock)
{
}

QtUiService::~QtUiService()
{
    KillAllTimers();
}

void QtUiService::Message(const std::string& text)
{
    if (messageHook) {
        messageHook(text);
        return;
    }
    const QString title = window_ ? window_->windowTitle() : QString();
    CFreeButtonBox box(window_, title, FromLatin1Bytes(text), {{kOk, QStringLiteral("OK")}}, kOk, kOk);
    box.exec();
}

bool QtUiService::Question(const std::string& text)
{
    if (questionHook)
        return questionHook(text);
    const QString title = window_ ? window_->windowTitle() : QString();
    CFreeButtonBox box(window_, title, FromLatin1Bytes(text), {{kYes, QStringLiteral("Ja")}, {kNo, QStringLiteral("Nein")}},
                       kYes);
    return box.exec() == kYes;
}

int QtUiService::FreeButtonBox(const std::string& title, const std::string& text,
                               const std::vector<MessageButton>& buttons, int defaultId, int escapeId)
{
    if (freeButtonHook)
        return freeButtonHook(title, text, buttons, defaultId, escapeId);
    std::vector<FreeButton> choices;
    for (const MessageButton& b : buttons)
        choices.push_back({b.id, FromLatin1Bytes(b.label)});
    // An escape id that names no button means: no close box, Escape does nothing.
    std::optional<int> escape;
    for (const MessageButton& b : buttons)
        if (b.id == escapeId)
            escape = escapeId;
    CFreeButtonBox box(window_, FromLatin1Bytes(title), FromLatin1Bytes(text), std::move(choices), defaultId, escape);
    return box.exec();
}

bool QtUiService::EndFreeButtonBox(const std::string& title, int id)
{
    return velin::EndFreeButtonBox(FromLatin1Bytes(title), id);
}

WaitDialog* QtUiService::Wait()
{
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
    return TimerActive(id) ? timers_.at(id)->interval() : -1;
}

void QtUiService::KillAllTimers()
{
    for (auto& [id, timer] : timers_)
        timer->stop();
}

bool QtUiService::PumpUntil(const std::function<bool()>& pred, int ms)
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

void QtUiService::PumpFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(std::max(ms, 0), &loop, &QEventLoop::quit);
    loop.exec();
}

void QtUiService::Beep()
{
    QApplication::beep();
}

bool QtUiService::RunConfigurationDialog()
{
    if (configurationDialogHook)
        return configurationDialogHook();
    PortSettingsDialog dialog(profile_, window_);
    return dialog.exec() == QDialog::Accepted;
}

bool QtUiService::RunPhoneBookDialog(const PhoneBookDialogSetup& setup, PhoneBookDialogResult& result)
{
    if (phoneBookDialogHook)
        return phoneBookDialogHook(setup, result);
    PhoneBookWindow dialog(setup, *this, window_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    result = std::move(dialog.logic().result());
    return true;
}

bool QtUiService::RunAccessListDialog(CAccessList& list)
{
    if (accessListDialogHook)
        return accessListDialogHook(list);
    AccessListDialog dialog(list, window_);
    return dialog.exec() == QDialog::Accepted;
}

void QtUiService::RunDownloadDialog(CCodecLink& link, const DownloadDevice& device)
{
    if (downloadDialogHook) {
        downloadDialogHook(link, device);
        return;
    }
    DownloadDialog dialog(*this, link, device, window_);
    dialog.exec();
}

void QtUiService::CloseWindow()
{
    KillAllTimers();
    CloseWait();
    if (onClose_)
        onClose_();
}

void QtUiService::PostCloseRequest()
{
    if (window_)
        QMetaObject::invokeMethod(window_, &QWidget::close, Qt::QueuedConnection);
}

} // namespace velin
