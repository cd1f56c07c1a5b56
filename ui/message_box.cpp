/*
 * Shows a modal message with buttons chosen by the caller and ends with the id of the answer. The
 * constructor measures text and labels, lets LayOutFreeButtonBox place them and fixes the window
 * size. Clicks, Enter and, when an escape id is given, Escape end in done() with an id;
 * EndFreeButtonBox ends an open box from outside by its title. choices_ and buttons_ run in
 * parallel, so an index into one serves the other.
 */
#include "ui/message_box.h"

#include <cmath>

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QTextEdit>

#include "ui/free_button_layout.h"

namespace velin {

namespace {

int TextHeightAt(const QString& text, const QFont& font, int width)
{
    // Lays the text out with a zero document margin, as text_ does, so the height measured here
    // suits the widget; fractions round up so the last line is not cut.
    QTextDocument doc;
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    doc.setPlainText(text);
    doc.setTextWidth(width);
    return int(std::ceil(doc.size().height()));
}

int ScreenWidthFor(const QWidget* owner)
{
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 1024;
}

} // namespace

CFreeButtonBox::CFreeButtonBox(QWidget* owner, const QString& title, const QString& text,
                               std::vector<FreeButton> buttons, int defaultId,
                               std::optional<int> escapeId, const QIcon& icon)
    : QDialog(owner), choices_(std::move(buttons)), defaultId_(defaultId), escapeId_(escapeId)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    // Without an escape id there is no answer to give on closing, so the close box is not
    // requested.
    if (escapeId_)
        flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setWindowTitle(title);
    setModal(true);

    const QFontMetrics fm(font());
    const DialogUnits du{fm.averageCharWidth(), fm.height()};

    const int width = BisectTextWidth(ScreenWidthFor(owner),
                                      [&](int w) { return TextHeightAt(text, font(), w); });
    const QSize textSize(width, TextHeightAt(text, font(), width));

    std::vector<QSize> labelSizes;
    // TextShowMnemonic leaves the mnemonic's ampersand out of the measured width.
    for (const FreeButton& b : choices_)
        labelSizes.push_back(fm.size(Qt::TextShowMnemonic, b.label));
    const QSize iconSize = icon.isNull() ? QSize() : QSize(32, 32);
    const FreeButtonLayout layout = LayOutFreeButtonBox(du, textSize, labelSizes, iconSize);

    if (!icon.isNull()) {
        auto* iconLabel = new QLabel(this);
        iconLabel->setPixmap(icon.pixmap(iconSize));
        iconLabel->setGeometry(layout.icon);
    }

    text_ = new QTextEdit(this);
    text_->setObjectName(QStringLiteral("text"));
    text_->setReadOnly(true);
    text_->setFrameShape(QFrame::NoFrame);
    // The text never takes the focus, which leaves it to the buttons that Enter looks up.
    text_->setFocusPolicy(Qt::NoFocus);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->document()->setDocumentMargin(0);
    QPalette pal = text_->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    text_->setPalette(pal);
    text_->setPlainText(text);
    text_->setAccessibleName(text);
    // One pixel of slack so rounding in the layout never wraps a line.
    text_->setGeometry(layout.text.adjusted(0, 0, 1, 1));

    for (std::size_t i = 0; i < choices_.size(); ++i) {
        auto* b = new QPushButton(choices_[i].label, this);
        b->setObjectName(QString::number(choices_[i].id));
        // Auto-default would let the focused button take over the default mark; here it stays on
        // defaultId_, while Enter still follows the focus through keyPressEvent().
        b->setAutoDefault(false);
        b->setGeometry(layout.buttons[i]);
        const int id = choices_[i].id;
        connect(b, &QPushButton::clicked, this, [this, id] { done(id); });
        if (id == defaultId_) {
            b->setDefault(true);
            b->setFocus();
        }
        buttons_.push_back(b);
    }
    // The extra pixel matches the slack given to the text.
    setFixedSize(layout.client.grownBy(QMargins(0, 0, 1, 1)));
}

QPushButton* CFreeButtonBox::Button(int id) const
{
    for (std::size_t i = 0; i < choices_.size(); ++i)
        if (choices_[i].id == id)
            return buttons_[i];
    return nullptr;
}

int CFreeButtonBox::IdOf(const QWidget* w) const
{
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i] == w)
            return choices_[i].id;
    // Reached when the focus is on no button, also for null, so Enter then gives the default
    // answer.
    return defaultId_;
}

void CFreeButtonBox::reject()
{
    // Escape and the close box; without an escape id both do nothing.
    if (escapeId_)
        done(*escapeId_);
}

void CFreeButtonBox::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        done(IdOf(focusWidget()));
        e->accept();
        return;
    case Qt::Key_Escape:
        reject();
        e->accept();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

void CFreeButtonBox::showEvent(QShowEvent* e)
{
    QRect area;
    if (QWidget* owner = parentWidget(); owner && owner->isVisible())
        area = owner->window()->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // With neither a visible owner nor a screen, area stays invalid and the box is not moved.
    if (area.isValid()) {
        QRect box(QPoint(), frameGeometry().size());
        box.moveCenter(area.center());
        move(box.topLeft());
    }
    QDialog::showEvent(e);
}

bool EndFreeButtonBox(const QString& title, int id)
{
    // Only the first visible box with this title is ended, even if several are open; false tells
    // the caller that there was none.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<CFreeButtonBox*>(w);
        if (box && box->isVisible() && box->windowTitle() == title) {
            box->EndWith(id);
            return true;
        }
    }
    return false;
}

} // namespace velin
