/*
 * Builds a modeless console window and carries text between the operator and the CSystemPanel it
 * is bound to. Calls from the panel write straight into the widgets, while typed text leaves
 * through SendInput and a chosen loop entry through LoopSelected. Text is converted between
 * Latin-1 bytes and QString at this border, so the panel handles only bytes. Closing takes two
 * steps: the window hides at once, and ClosePanel follows from the event loop.
 */
#include "ui/system_panel_dialog.h"

#include "ui/latin1_text.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "link/telegram.h"
#include "res/ids.h"
#include "ui/free_button_layout.h"

namespace velin {

namespace {

constexpr int kTabStopUnits = 30;   // dialog units between tab stops in the output
constexpr int kOutputColumns = 80;  // characters the output is wide

QString Id(int id)
{
    return QString::number(id);
}

} // namespace

QFont SystemPanelDialog::PanelFont()
{
    const QString courier = QStringLiteral("Courier New");
    QFont font = QFontDatabase::hasFamily(courier) ? QFont(courier) : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

SystemPanelDialog::SystemPanelDialog(CSystemPanel& panel, QWidget* parent) : QDialog(parent), panel_(panel)
{
    setObjectName(Id(ids::SystemPanelDialog));
    setWindowTitle(QStringLiteral("System Panel"));
    // Must come before the measurements below, which read font().
    setFont(PanelFont());
    setModal(false);

    output_ = new QPlainTextEdit(this);
    output_->setObjectName(Id(ids::SystemPanelOutput));
    output_->setReadOnly(true);
    output_->setUndoRedoEnabled(false);
    output_->setLineWrapMode(QPlainTextEdit::NoWrap); // one output line = one line on screen
    output_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Once the limit is reached, each further line drops the oldest one from the top, so line
    // numbers then count from the oldest line kept.
    output_->setMaximumBlockCount(CSystemPanel::kMaxOutputLines);
    output_->setFocusPolicy(Qt::ClickFocus);

    input_ = new QLineEdit(this);
    input_->setObjectName(Id(ids::SystemPanelInput));
    // Latin-1 takes one byte per character, so this limit on characters also bounds the bytes of a
    // command.
    input_->setMaxLength(static_cast<int>(kMaxCommandText)); // what one text command carries

    send_ = new QPushButton(QStringLiteral("Send"), this);
    send_->setObjectName(Id(1));
    // Enter in the input line clicks the default button, so keyboard and mouse both end in
    // SendInput.
    send_->setDefault(true);
    send_->setAccessibleName(send_->text());

    loop_ = new QComboBox(this);
    loop_->setObjectName(Id(ids::SystemPanelLoop));
    for (const char* entry : CSystemPanel::kLoopEntries)
        loop_->addItem(QString::fromLatin1(entry));
    // A combo box selects the first entry added to it; -1 clears that, so no loop appears chosen
    // before the panel reports one.
    loop_->setCurrentIndex(-1);

    // Tab stops and size in dialog units of the panel's font.
    const QFontMetrics fm(font());
    const DialogUnits du{fm.averageCharWidth(), fm.height()};
    output_->setTabStopDistance(du.X(kTabStopUnits));
    // Frame and document margin count on both sides: 1 and 4 pixels give 2 * (1 + 4) = 10.
    const int margins = 2 * (output_->frameWidth() + static_cast<int>(output_->document()->documentMargin()));
    // The horizontal scroll bar's height is added because it would otherwise cover the last of the
    // visible lines when a long line makes it appear.
    output_->setMinimumHeight(QFontMetrics(output_->font()).lineSpacing() * CSystemPanel::kVisibleLines + margins +
                              output_->horizontalScrollBar()->sizeHint().height());
    output_->setMinimumWidth(fm.averageCharWidth() * kOutputColumns + margins +
                             output_->verticalScrollBar()->sizeHint().width());

    auto* inputRow = new QHBoxLayout;
    inputRow->addWidget(input_, 1);
    inputRow->addWidget(send_);
    auto* loopRow = new QHBoxLayout;
    loopRow->addWidget(loop_);
    loopRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(output_, 1);
    layout->addLayout(inputRow);
    layout->addLayout(loopRow);

    setTabOrder(input_, send_);
    setTabOrder(send_, loop_);

    connect(send_, &QPushButton::clicked, this, [this] { SendInput(); });
    // activated: only the operator's choice sends; the device state's selection does not.
    connect(loop_, &QComboBox::activated, this, [this](int index) { panel_.LoopSelected(index); });
}

SystemPanelDialog::~SystemPanelDialog() = default;

void SystemPanelDialog::AppendOutput(const std::string& text)
{
    // A cursor of its own: the operator's selection in the output stays as it is.
    QTextCursor end(output_->document());
    // A new cursor starts at the beginning of the document, so without this move the text would be
    // inserted above the older output.
    end.movePosition(QTextCursor::End);
    end.insertText(FromLatin1Bytes(text));
}

void SystemPanelDialog::ShowFromLine(int line)
{
    // Without wrapping the scroll bar counts whole lines, so its value is the zero-based number of
    // the top line. Values outside its range are clamped.
    output_->verticalScrollBar()->setValue(line);
}

void SystemPanelDialog::SelectLoopEntry(int index)
{
    // An index without an entry clears the selection: with three entries, 0 to 2 select and 3 or
    // -1 shows none.
    loop_->setCurrentIndex(index >= 0 && index < loop_->count() ? index : -1);
}

void SystemPanelDialog::SetInputText(const std::string& text)
{
    input_->setText(FromLatin1Bytes(text));
}

void SystemPanelDialog::SelectAllInput()
{
    input_->setFocus();
    input_->selectAll();
}

void SystemPanelDialog::Show()
{
    show();
    raise();
    activateWindow();
    input_->setFocus();
}

void SystemPanelDialog::SendInput()
{
    // Text that has no Latin-1 form yields no value and is refused whole rather than sent altered.
    // Empty input is not filtered here.
    if (const std::optional<std::string> text = Latin1Bytes(input_->text()))
        panel_.Send(*text);
    else
        panel_.RefuseInput();
}

void SystemPanelDialog::reject()
{
    hide();
    // The panel destroys this window; not from inside its own event handling.
    QPointer<SystemPanelDialog> self(this);
    CSystemPanel* panel = &panel_;
    // The application is the context object, so the call stays queued even if the dialog goes
    // first. In that case self is null and panel, which may be gone too, is not touched.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, panel] {
            if (self)
                panel->ClosePanel();
        },
        Qt::QueuedConnection);
}

// Empty on purpose: QDialog's own accept would hide the window without telling the panel.
void SystemPanelDialog::accept() {}

CSystemPanel::ViewFactory SystemPanelDialogFactory(QWidget* parent)
{
    // The QPointer turns null if the parent is destroyed before a later opening, which then
    // creates a dialog without a parent instead of using a dangling pointer.
    return [owner = QPointer<QWidget>(parent)](CSystemPanel& panel) -> std::unique_ptr<SystemPanelView> {
        return std::make_unique<SystemPanelDialog>(panel, owner.data());
    };
}

} // namespace velin
