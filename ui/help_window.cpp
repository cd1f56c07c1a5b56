/*
 * A window of its own that shows a local guide file or, when that file can't be read, a plain-text
 * note in its place.
 */
#include "ui/help_window.h"

#include <QFileInfo>
#include <QUrl>

#include "res/strings.h"

namespace velin {

HelpWindow::HelpWindow(QWidget* parent) : QTextBrowser(parent)
{
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("help"));
    setWindowTitle(QString::fromLatin1(str::HelpTitle));
    setOpenExternalLinks(false);
    setOpenLinks(true);
    resize(640, 560);
}

bool HelpWindow::Open(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        clear();
        setPlainText(QString::fromLatin1(str::HelpFileMissing).replace(QStringLiteral("%s"), path));
        return false;
    }
    // The absolute path makes a full file URL, against which relative links in the guide resolve.
    setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    return true;
}

} // namespace velin
