/*
 * Shows a local help file in a separate browser window, or a note in its place when the file
 * cannot be read.
 */
#include "ui/help_window.h"

#include <QFileInfo>
#include <QUrl>

namespace velin {

HelpWindow::HelpWindow(QWidget* parent) : QTextBrowser(parent)
{
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("help"));
    setWindowTitle(QStringLiteral("VELIN Rozadediz Hilfe"));
    // Links are followed inside this window; external ones are not passed to the desktop.
    setOpenExternalLinks(false);
    setOpenLinks(true);
    resize(640, 560);
}

bool HelpWindow::Open(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        clear();
        setPlainText(QStringLiteral("Die Hilfedatei %1 wurde nicht gefunden.").arg(path));
        return false;
    }
    setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    return true;
}

} // namespace velin
