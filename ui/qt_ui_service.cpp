#include "ui/qt_ui_service.h"

#include <QApplication>
#include <QFileDialog>
#include <QEventLoop>
#include <QMessageBox>
#include <QCursor>
#include <QEventLoop>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QWidget>

#include "app/timing.h"
#include "res/strings.h"
#include "ui/phone_book_dialog.h"
#include "ui/access_list_dialog.h"
#include "ui/backup_parameters_window.h"
#include "ui/number_set_window.h"
#include "ui/backup_test_dialog.h"
#include "ui/boot_mode_dialog.h"
#include "ui/config_dialog.h"
#include "ui/program_config_dialog.h"
#include "ui/call_button_dialog.h"
#include "ui/entry_editor_dialog.h"
#include "ui/phone_book_print.h"
#include "ui/download_dialog.h"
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
    CFreeButtonBox box(window_, title, FromLatin1Bytes(text), {{kYes, QString::fromLatin1(str::Yes)}, {kNo, QString::fromLatin1(str::No)}},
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

bool QtUiService::RunConfigurationDialog(CConfigDialog& logic)
{
    if (configurationDialogHook)
        return configurationDialogHook();
    ConfigurationWindow dialog(logic, window_);
    return dialog.exec() == QDialog::Accepted;
}

bool QtUiService::RunProgramConfigDialog(CVedevazirConfigDialog& logic)
{
    if (programConfigDialogHook)
        return programConfigDialogHook(logic);
    ProgramConfigurationWindow dialog(logic, window_);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<std::string> QtUiService::ChooseFileToOpen(const std::string& suffix, const std::string& filter)
{
    if (fileDialogHook)
        return fileDialogHook(suffix, filter);
    QFileDialog dialog(window_);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(QString::fromLatin1(suffix));
    dialog.setNameFilters(QString::fromLatin1(filter).split(QStringLiteral(";;")));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // A path Latin-1 cannot hold could not be stored in the settings file as it is.
    const std::optional<std::string> path = Latin1Bytes(dialog.selectedFiles().front());
    if (!path)
        Message(str::TextNotLatin1);
    return path;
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

void QtUiService::Warning(const std::string& title, const std::string& text)
{
    if (warningHook) {
        warningHook(title, text);
        return;
    }
    QMessageBox::warning(window_, FromLatin1Bytes(title), FromLatin1Bytes(text));
}

bool QtUiService::RunNumberSetDialog(NumberSetDialogData& data)
{
    if (numberSetDialogHook)
        return numberSetDialogHook(data);
    NumberSetWindow dialog(data, *this, window_);
    return dialog.exec() == QDialog::Accepted;
}

bool QtUiService::RunBackupParametersDialog(BackupDialogData& data)
{
    if (backupDialogHook)
        return backupDialogHook(data);
    BackupParametersWindow dialog(data, *this, window_);
    return dialog.exec() == QDialog::Accepted;
}

bool QtUiService::RunBootModeDialog(BootModeSelection& selection)
{
    if (bootModeDialogHook)
        return bootModeDialogHook(selection);
    BootModeDialog dialog(selection, window_);
    return dialog.exec() == QDialog::Accepted;
}

void QtUiService::RunBackupTestDialog(CBackupTestDialog& logic)
{
    BackupTestDialog dialog(logic, window_);
    dialog.Start();
    if (backupTestDialogHook) {
        dialog.show();
        backupTestDialogHook(dialog);
        dialog.close();
        return;
    }
    dialog.exec();
}

bool QtUiService::RunCallButtonDialog(CallButtonChoice& choice)
{
    if (callButtonDialogHook)
        return callButtonDialogHook(choice);
    CallButtonWindow dialog(choice, *this, window_);
    return dialog.exec() == QDialog::Accepted;
}

bool QtUiService::RunEntryEditor(const EntryEditorInput& input, EntryEditorResult& result)
{
    if (entryEditorHook)
        return entryEditorHook(input, result);
    EntryEditorDialog dialog(input, *this, window_);
    if (dialog.exec() != QDialog::Accepted || !dialog.result())
        return false;
    result = *dialog.result();
    return true;
}

int QtUiService::RunPopupMenu(const std::vector<PopupSubmenu>& menu)
{
    if (popupMenuHook)
        return popupMenuHook(menu);
    QMenu popup(window_);
    for (const PopupSubmenu& sub : menu) {
        QMenu* m = popup.addMenu(FromLatin1Bytes(sub.text));
        for (const MessageButton& item : sub.items)
            m->addAction(FromLatin1Bytes(item.label))->setData(item.id);
    }
    const QAction* chosen = popup.exec(QCursor::pos());
    return chosen ? chosen->data().toInt() : 0;
}

std::unique_ptr<PrintTarget> QtUiService::StartPrint(const std::string& documentName)
{
    if (printHook)
        return printHook(documentName);
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(FromLatin1Bytes(documentName));
    QPrintDialog dialog(printer.get(), window_);
    // All pages, no range or selection; Qt's "Print to File (PDF)" stays: it is how a
    // printout is made without a printer.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    auto target = std::make_unique<PainterPrintTarget>(std::move(printer));
    if (!target->ok())
        return nullptr;
    return target;
}

void QtUiService::RunDownloadDialog(CCodecLink& link, const DownloadDevice& device)
{
    if (downloadDialogHook) {
        downloadDialogHook(link, device);
        return;
    }
    DownloadDialog dialog(*this, link, device, window_);
    activeDownload_ = &dialog;
    dialog.exec();
    // Its destructor still waits for a worker that a forced end of the dialog left running.
    activeDownload_ = nullptr;
}

void QtUiService::StopDownload()
{
    if (activeDownload_)
        activeDownload_->CloseWhenStopped();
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
