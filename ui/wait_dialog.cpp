/*
 * Shows a wait text in a frameless tool window centred on its owner. Show stores text, limit and
 * start time in the wait state, then fills, sizes, places and displays the window; Close hides it
 * and resets the state. The window does not close itself when the limit passes.
 */
#include "ui/wait_dialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "res/strings.h"

namespace velin {

WaitDialog::WaitDialog(QWidget* mainWindow, const Clock& clock)
    : QFrame(mainWindow, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      owner_(mainWindow), clock_(clock)
{
    setObjectName(QStringLiteral("110"));
    setFrameShape(QFrame::WinPanel);
    setFrameShadow(QFrame::Raised);
    // Together with WindowDoesNotAcceptFocus this leaves the keyboard focus where it was.
    setAttribute(Qt::WA_ShowWithoutActivating);
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("1028"));
    text_->setTextFormat(Qt::PlainText);
    text_->setAlignment(Qt::AlignCenter);
    text_->setText(QString::fromLatin1(str::WaitDefault));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(text_);
}

void WaitDialog::Show(const std::string& text, int limitMs)
{
    if (state_.IsShown())
        Close();
    state_.Show(text, limitMs, clock_.Now());
    text_->setText(QString::fromLatin1(state_.Text()));
    setAccessibleName(text_->text());
    // Size first, because centring uses the current size.
    adjustSize();
    CentreOnOwner();
    show();
    raise();
}

void WaitDialog::Close()
{
    hide();
    state_.Close();
}

void WaitDialog::CentreOnOwner()
{
    QRect area;
    // A hidden owner has no useful position, so the primary screen's free area serves instead;
    // with neither, the window stays where it is.
    if (owner_ && owner_->isVisible())
        area = owner_->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (!area.isValid())
        return;
    QRect box(QPoint(), size());
    box.moveCenter(area.center());
    move(box.topLeft());
}

} // namespace velin
