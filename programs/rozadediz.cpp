// rozadediz: start-up, then the main window until it closes.

#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/language.h"
#include "app/app_context.h"
#include "app/command_line.h"
#include "app/termination_signals.h"
#include "frame/frame_metrics.h"
#include "res/strings.h"
#include "ui/main_window.h"
#include "ui/ui_resources.h"

namespace {

// Prints what --help, --version or an unknown option ask for; returns the exit status, or -1
// when the program is to start.
int AnswerInfoRequest(int argc, char** argv, bool unknownToo)
{
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const velin::InfoRequest request = velin::FindInfoRequest(args);
    switch (request.kind) {
    case velin::InfoRequest::Help:
        std::fputs(velin::UsageText().c_str(), stdout);
        return 0;
    case velin::InfoRequest::Version:
        std::printf("rozadediz %s\n", VELIN_VERSION);
        return 0;
    case velin::InfoRequest::Unknown:
        if (!unknownToo)
            return -1;
        std::fprintf(stderr, "rozadediz: unknown option %s\n\n%s", request.option.c_str(), velin::UsageText().c_str());
        return 2;
    case velin::InfoRequest::None:
        break;
    }
    return -1;
}

bool IsSet(const char* name) { return !qEnvironmentVariableIsEmpty(name); }

bool AsksForPlatform(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return IsSet("QT_QPA_PLATFORM");
}

[[noreturn]] void EndWithoutGraphicalSession()
{
    std::fprintf(stderr, "%s\n", QString::fromLatin1(velin::str::NoGraphicalSession).toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
}

// Qt ends a platform that cannot start with a fatal message and abort(). While the application
// object is made, that message ends the program with the German line instead; Qt's own lines
// from the attempt are held back, and passed on once the platform stands.
class PlatformStartGuard {
public:
    PlatformStartGuard() { previous_ = qInstallMessageHandler(&Handle); }
    ~PlatformStartGuard()
    {
        qInstallMessageHandler(previous_);
        for (const Held& h : held_) {
            const QMessageLogContext context(nullptr, 0, nullptr, h.category.c_str());
            qt_message_output(h.type, context, h.text);
        }
        held_.clear();
    }
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;

private:
    struct Held {
        QtMsgType type;
        std::string category;
        QString text;
    };
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type == QtFatalMsg)
            EndWithoutGraphicalSession();
        held_.push_back({type, context.category ? context.category : "default", text});
    }
    static inline QtMessageHandler previous_ = nullptr;
    static inline std::vector<Held> held_;
};

// Ends open dialogs and message boxes as Escape would; one that ignores Escape (a Yes/No question)
// ends with the Rejected result, which no button has.
void EndModalDialogs()
{
    for (int i = 0; i < 16; ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog) {
            modal->close();
            continue;
        }
        dialog->reject();
        if (dialog->isVisible())
            dialog->done(QDialog::Rejected);
    }
}

// Nobody is there to answer a dialog: open ones end at once, and those that open later (a failed
// write while closing) soon after.
void KeepEndingDialogs(QObject* owner)
{
    EndModalDialogs();
    auto* sweeper = new QTimer(owner);
    QObject::connect(sweeper, &QTimer::timeout, &EndModalDialogs);
    sweeper->start(50);
}

// Closes the window as its close box would, from the event loop.
void CloseSoon(velin::MainWindow& window)
{
    QTimer::singleShot(0, &window, [&window] { window.close(); });
}

} // namespace

int main(int argc, char** argv)
{
    // Before Qt: --help must work without a display.
    if (const int status = AnswerInfoRequest(argc, argv, false); status >= 0)
        return status;

    // Without a display Qt would abort; say what is needed instead. A platform named outright
    // (offscreen, xcb, wayland) is tried, and its failure is caught as it happens.
    if (!AsksForPlatform(argc, argv) && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY"))
        EndWithoutGraphicalSession();
    auto guard = std::make_unique<PlatformStartGuard>();
    // Qt takes its own options (-platform, ...) out of argv; the rest is the command line.
    QApplication application(argc, argv);
    guard.reset();
    if (const int status = AnswerInfoRequest(argc, argv, true); status >= 0)
        return status;
    QApplication::setApplicationName(QStringLiteral("rozadediz"));
    QApplication::setDesktopFileName(QStringLiteral("rozadediz"));
    velin::InitUiResources();
    // The locale's language until the settings file is read; Qt's own dialogs follow it.
    velin::UseLanguage(velin::ChosenLanguage(nullptr));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/app_icon.png")));

    velin::AppContext& app = velin::App();
    const velin::StartupResult started = velin::InitApplication(argc, argv, app);
    if (started.ok)
        velin::UseLanguage(velin::ChosenLanguage(&app.profile));
    if (!started.ok) {
        std::fprintf(stderr, "rozadediz: %s\n", QString::fromLatin1(started.message).toLocal8Bit().constData());
        QMessageBox::critical(nullptr, QString::fromLatin1(velin::str::DefaultTitle),
                              QString::fromLatin1(started.message));
        return 1;
    }
    // A signal during the window's creation closes it as soon as it stands.
    velin::MainWindow window(app);
    bool created = false;
    bool closeRequested = false;
    const velin::TerminationSignals termination([&](int) {
        if (closeRequested)
            return;  // the close is under way; a logout sends SIGHUP right after SIGTERM
        closeRequested = true;
        KeepEndingDialogs(&window);  // also one that the window's creation waits on
        if (created)
            CloseSoon(window);
    });
    if (!window.Create())
        return 1;
    // The closed window ends the program even while a message box over it is still open.
    QObject::connect(&window, &velin::MainWindow::closed, &application, &QCoreApplication::quit, Qt::QueuedConnection);
    created = true;
    // Off unless Extended/Metrics names an endpoint; a bad one is said once and the program runs on.
    velin::FrameMetricsStart metrics = velin::StartFrameMetricsFromSettings(window.Frame(), app.profile);
    if (!metrics.error.empty()) {
        std::fprintf(stderr, "rozadediz: %s\n", QString::fromLatin1(metrics.error).toLocal8Bit().constData());
        QTimer::singleShot(0, &window, [&window, error = metrics.error] {
            QMessageBox::warning(&window, QString::fromLatin1(velin::str::DefaultTitle), QString::fromLatin1(error));
        });
    }
    window.show();
    if (!started.notice.empty()) {
        // Shown over the window, from the event loop, so that a signal can still close both.
        QTimer::singleShot(0, &window, [&window, notice = started.notice] {
            QMessageBox::warning(&window, QString::fromLatin1(velin::str::DefaultTitle), QString::fromLatin1(notice));
        });
    }
    if (closeRequested)
        CloseSoon(window);
    return QApplication::exec();
}
