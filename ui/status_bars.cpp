/*
 * Implements the panes of two status bars and the bars that hold them. The bars' setters pass a
 * text straight to a pane, which ignores a text equal to the one it holds and otherwise stores it
 * and refreshes itself. An eliding pane keeps the full text apart from the shortened one its label
 * displays, so it can shorten afresh at each resize. The link pane instead takes its width from
 * its text and paints itself.
 */
#include "ui/status_bars.h"

#include <QLabel>
#include <QPainter>

#include "res/ids.h"
#include "res/strings.h"

namespace velin {

namespace {

constexpr int kPaneMargin = 3; // room between the pane's edge and its text

} // namespace

ElidingPane::ElidingPane(int id, QWidget* parent) : QLabel(parent)
{
    setObjectName(QString::number(id));
    setTextFormat(Qt::PlainText);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setIndent(kPaneMargin);
    // With the Ignored policy the layout disregards the text's width, so a long text is cut
    // instead of widening the window.
    setMinimumWidth(1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidingPane::SetFullText(const QString& text)
{
    if (text == full_)
        return;
    full_ = text;
    setAccessibleName(full_);
    Elide();
}

void ElidingPane::resizeEvent(QResizeEvent* e)
{
    QLabel::resizeEvent(e);
    Elide();
}

void ElidingPane::Elide()
{
    // contentsRect already excludes the frame, so only indent and margin are taken off: 200 pixels
    // with indent 3 and margin 0 leave 197. A pane narrower than that gives a negative number,
    // which is raised to 0 below.
    const int room = contentsRect().width() - indent() - 2 * margin();
    const QString shown = fontMetrics().elidedText(full_, Qt::ElideRight, std::max(room, 0));
    // Skipping an unchanged text spares the label a needless update on resizes that cut at the
    // same place.
    if (shown != text())
        setText(shown);
    setToolTip(shown == full_ ? QString() : full_);
}

PcLinkPane::PcLinkPane(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::number(ids::PanePcLink));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void PcLinkPane::SetText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    setAccessibleName(text_);
    // The width hint depends on the text, so the layout must ask again; update() is still needed
    // for a new text that leaves the size as it was.
    updateGeometry();
    update();
}

QColor PcLinkPane::TextColour() const
{
    // Red needs an exact match, so any other text, the empty one included, is black.
    return text_ == QString::fromLatin1(str::PcNotConnected) ? QColor(255, 0, 0) : QColor(0, 0, 0);
}

// A text 90 pixels wide in a font 14 high gives 96 by 20.
QSize PcLinkPane::sizeHint() const
{
    const QFontMetrics fm(font());
    // As wide as its text: the shorter "PC verbunden" leaves the line-state pane room for the
    // longest prompt, which comes only while the PC is connected.
    return {fm.horizontalAdvance(text_) + 2 * kPaneMargin, fm.height() + 2 * kPaneMargin};
}

void PcLinkPane::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QColor(128, 128, 128));
    // A one-pixel pen draws the right and bottom edges one pixel outside the rectangle, hence the
    // -1.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // Transparent background: only the text is drawn, at the pane's top left corner.
    p.setPen(TextColour());
    p.setFont(font());
    p.drawText(rect().adjusted(kPaneMargin, kPaneMargin / 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               text_);
}

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("mainStatusBar"));
    setSizeGripEnabled(false);
    lineState_ = new ElidingPane(ids::PaneLineState, this);
    pcLink_ = new PcLinkPane(this);
    addWidget(lineState_, 1);
    addPermanentWidget(pcLink_);
}

void MainStatusBar::SetLineState(const QString& text)
{
    lineState_->SetFullText(text);
}

void MainStatusBar::SetPcLink(const QString& text)
{
    pcLink_->SetText(text);
}

NetworkStatusBar::NetworkStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("networkStatusBar"));
    setSizeGripEnabled(false);
    setFixedHeight(kNetworkBarHeight);
    network_ = new ElidingPane(ids::PaneNetwork, this);
    addWidget(network_, 1);
}

void NetworkStatusBar::SetNetworkText(const QString& text)
{
    network_->SetFullText(text);
}

} // namespace velin
