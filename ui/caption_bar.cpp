/*
 * Paints the caption of a window and turns dragging on it into window moves. The setters store
 * title, countdown, blink phase and icon and schedule a repaint, and paintEvent draws from that
 * state. Geometry and colours come from the functions in ui/caption_rules; PlaceButtons and
 * paintEvent pass the same arguments to LayoutCaptionButtons, so the tool buttons and the title
 * area fit together. Clicks on minimise and close leave as signals, and the receiver has to act on
 * them. The two fonts are cached until an event or Invalidate drops them.
 */
#include "ui/caption_bar.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

#include "res/strings.h"
#include "ui/caption_rules.h"

namespace velin {

CaptionBar::CaptionBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("captionBar"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Qt does not clear the background for an opaque widget, so paintEvent has to cover the whole
    // area; its two fillRect calls do that.
    setAttribute(Qt::WA_OpaquePaintEvent);

    // The bar is the parent and so deletes the buttons. Without focus they never take the keyboard
    // from the window's content.
    auto makeButton = [this](QStyle::StandardPixmap pixmap, const QString& name, const QString& accessible) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setIcon(style()->standardIcon(pixmap, nullptr, this));
        b->setAccessibleName(accessible);
        b->setToolTip(accessible);
        return b;
    };
    minimise_ = makeButton(QStyle::SP_TitleBarMinButton, QStringLiteral("minimise"), QString::fromLatin1(str::CaptionMinimise));
    // The window has no maximise box; its button is shown inactive, as frame windows do.
    maximise_ = makeButton(QStyle::SP_TitleBarMaxButton, QStringLiteral("maximise"), QString::fromLatin1(str::CaptionMaximise));
    maximise_->setEnabled(false);
    close_ = makeButton(QStyle::SP_TitleBarCloseButton, QStringLiteral("close"), QString::fromLatin1(str::CaptionClose));
    connect(minimise_, &QToolButton::clicked, this, &CaptionBar::minimiseRequested);
    connect(close_, &QToolButton::clicked, this, &CaptionBar::closeRequested);

    setAccessibleDescription(QString::fromLatin1(str::CaptionBarName));
    UpdateAccessibleName();
}

void CaptionBar::SetTitle(const QString& title)
{
    title_ = title;
    UpdateAccessibleName();
    update();
}

// Both values must have the same unit, because the red width uses their ratio; the accessible name
// divides the remaining time by 1000 to get seconds.
void CaptionBar::SetCountdown(std::int64_t shutdownRemaining, std::int64_t shutdownTime)
{
    shutdownRemaining_ = shutdownRemaining;
    shutdownTime_ = shutdownTime;
    UpdateAccessibleName();
    update();
}

// The accessible name is left alone: it depends on title and countdown, not on the blink phase.
void CaptionBar::SetAlertPhase(bool on)
{
    alertPhase_ = on;
    update();
}

void CaptionBar::SetIcon(const QIcon& icon)
{
    icon_ = icon;
    update();
}

// repaint() paints before it returns, while update() waits for the event loop. Dropping the fonts
// first makes this paint read the system title font again.
void CaptionBar::Invalidate()
{
    DropFonts();
    repaint();
}

int CaptionBar::RedWidth() const
{
    return CaptionRedWidth(width(), shutdownRemaining_, shutdownTime_, alertPhase_);
}

void CaptionBar::DropFonts()
{
    fontsValid_ = false;
}

void CaptionBar::EnsureFonts()
{
    if (fontsValid_)
        return;
    normalFont_ = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    normalFont_.setWeight(QFont::Normal);
    boldFont_ = normalFont_;
    boldFont_.setWeight(QFont::Bold);
    fontsValid_ = true;
}

int CaptionBar::ButtonWidth() const
{
    return height();
}

// Looks up the bold title font itself, since a const method cannot fill the cache through
// EnsureFonts. A font height of 17 gives 276 x 23; a height of 12 gives 18, which is raised to 20.
QSize CaptionBar::sizeHint() const
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    f.setWeight(QFont::Bold);
    const int h = std::max(QFontMetrics(f).height() + 6, 20);
    return {h * 12, h};
}

// Four squares hold the icon and three buttons and leave no title: at 80 x 20 the text would both
// start and end at x = 22.
QSize CaptionBar::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    return {hint.height() * 4, hint.height()};
}

void CaptionBar::PlaceButtons()
{
    const CaptionButtonRects r = LayoutCaptionButtons(width(), height(), ButtonWidth());
    close_->setGeometry(r.close);
    maximise_->setGeometry(r.maximise);
    minimise_->setGeometry(r.minimise);
    // In a bar 24 pixels high the close box is 20 high and the icons are 16 x 16.
    const int side = std::max(8, r.close.height() - 4);
    for (QToolButton* b : {close_, maximise_, minimise_})
        b->setIconSize(QSize(side, side));
}

void CaptionBar::resizeEvent(QResizeEvent*)
{
    PlaceButtons();
}

void CaptionBar::UpdateAccessibleName()
{
    setAccessibleName(CaptionAccessibleName(title_, shutdownRemaining_, shutdownTime_));
}

void CaptionBar::paintEvent(QPaintEvent*)
{
    EnsureFonts();
    QPainter p(this);
    const bool active = window()->isActiveWindow();
    const QPalette& pal = palette();
    const QColor caption = active ? pal.color(QPalette::Active, QPalette::Highlight)
                                  : pal.color(QPalette::Inactive, QPalette::Dark);
    const QColor activeText = pal.color(QPalette::Active, QPalette::HighlightedText);
    const QColor inactiveText = pal.color(QPalette::Inactive, QPalette::Light);

    const int red = RedWidth();
    // Red runs from the left edge up to RedWidth and the caption colour fills the rest. RedWidth
    // lies in 0 ... width, so neither rectangle gets a negative width.
    p.fillRect(QRect(0, 0, red, height()), QColor(255, 0, 0));
    p.fillRect(QRect(red, 0, width() - red, height()), caption);

    const CaptionButtonRects r = LayoutCaptionButtons(width(), height(), ButtonWidth());
    const QIcon icon = icon_.isNull() ? window()->windowIcon() : icon_;
    if (!icon.isNull())
        icon.paint(&p, r.icon);

    const CaptionTitle t = SplitCaptionTitle(title_);
    QRect text(r.textLeft, 0, r.textRight - r.textLeft, height());
    if (text.width() <= 0)
        return;
    // Metrics from the painter, so that they match the device being painted on.
    p.setFont(boldFont_);
    const QFontMetrics boldMetrics = p.fontMetrics();
    const QString first = boldMetrics.elidedText(t.first, Qt::ElideRight, text.width());
    p.setPen(Qt::white);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, first);
    // Moves the left edge past the bold text and keeps the right edge, so the second part gets
    // what is left.
    text.setLeft(text.left() + boldMetrics.horizontalAdvance(first));
    // If the bold part was elided there is no room for more, and the second part is skipped.
    if (t.second.isEmpty() || first != t.first || text.width() <= 0)
        return;
    p.setFont(normalFont_);
    const QFontMetrics normalMetrics = p.fontMetrics();
    p.setPen(SecondPartColour(active, activeText, inactiveText));
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               normalMetrics.elidedText(t.second, Qt::ElideRight, text.width()));
}

// Activation matters because paintEvent picks its colours by isActiveWindow, and the window icon
// because it stands in when icon_ is null.
void CaptionBar::changeEvent(QEvent* e)
{
    switch (e->type()) {
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ActivationChange:
    case QEvent::WindowIconChange:
        DropFonts();
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(e);
}

bool CaptionBar::event(QEvent* e)
{
    // System colour and theme changes reach the widget as application-wide events.
    if (e->type() == QEvent::ApplicationPaletteChange || e->type() == QEvent::ApplicationFontChange
        || e->type() == QEvent::ThemeChange) {
        DropFonts();
        update();
    }
    // The base call is needed for all events, as it dispatches to handlers such as paintEvent and
    // mousePressEvent.
    return QWidget::event(e);
}

void CaptionBar::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    QWindow* handle = window()->windowHandle();
    // When the platform takes over the move, dragging_ stays false and the move and release
    // handlers below leave the events to QWidget.
    if (handle && handle->startSystemMove()) {
        e->accept();
        return;
    }
    dragging_ = true;
    // Keeps the grab point fixed within the window: a press at (510, 305) on a frame at (500, 300)
    // stores (10, 5), and moving to (610, 355) puts the window at (600, 350).
    dragOffset_ = e->globalPosition().toPoint() - window()->frameGeometry().topLeft();
    e->accept();
}

void CaptionBar::mouseMoveEvent(QMouseEvent* e)
{
    if (dragging_ && (e->buttons() & Qt::LeftButton)) {
        window()->move(e->globalPosition().toPoint() - dragOffset_);
        e->accept();
        return;
    }
    QWidget::mouseMoveEvent(e);
}

void CaptionBar::mouseReleaseEvent(QMouseEvent* e)
{
    if (dragging_ && e->button() == Qt::LeftButton) {
        dragging_ = false;
        e->accept();
        return;
    }
    QWidget::mouseReleaseEvent(e);
}

} // namespace velin
