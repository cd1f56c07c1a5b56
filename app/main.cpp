// rozadediz: start-up, then the main window until it closes.

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include "app/app_context.h"
#include "res/strings.h"
#include "ui/main_window.h"
#include "ui/ui_resources.h"

int main(int argc, char** argv)
{
    // Qt takes its own options (-platform, ...) out of argv; the rest is the command line.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rozadediz"));
    QApplication::setDesktopFileName(QStringLiteral("rozadediz"));
    velin::InitUiResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/app_icon.png")));

    velin::AppContext& app = velin::App();
    const velin::StartupResult started = velin::InitApplication(argc, argv, app);
    if (!started.ok) {
        QMessageBox::critical(nullptr, QString::fromLatin1(velin::str::DefaultTitle),
                              QString::fromLatin1(started.message));
        return 1;
    }

    velin::MainWindow window(app);
    if (!window.Create())
        return 1;
    window.show();
    return QApplication::exec();
}
