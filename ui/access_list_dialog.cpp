/*
 * Lets the user add, remove and tick entries of an access list, with AccessListEditor holding the
 * entries and the list widget showing them. Row numbers are the link between the two: Refill
 * rebuilds the widget from the editor's items, and row r of one stands for item r of the other.
 * Ticks made by the user live only in the widget until OnAdd, OnRemove or accept copies them to
 * the editor, so that copy has to come before anything that changes or rebuilds the list.
 */
#include "ui/access_list_dialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "res/labels.h"
#include "res/ids.h"
#include "res/strings.h"
#include "ui/latin1_text.h"

namespace velin {

AccessListDialog::AccessListDialog(CAccessList& list, QWidget* parent)
    : QDialog(parent), editor_(std::make_unique<AccessListEditor>(list))
{
    setObjectName(QString::number(ids::AccessListDialog));
    setWindowTitle(FromLatin1Bytes(str::AccessListTitle));

    auto* addressGroup = new QGroupBox(FromLatin1Bytes(str::AccessListAddressGroup), this);
    auto* addressRow = new QHBoxLayout(addressGroup);
    for (int i = 0; i < 4; ++i) {
        auto* e = new QLineEdit(QStringLiteral("0"), addressGroup);
        e->setObjectName(QString::number(ids::AccessOctet1 + i));
        e->setMaxLength(3);
        e->setAccessibleName(FromLatin1Bytes(str::Fill(label::Octet, i + 1)));
        e->installEventFilter(this);
        // textEdited fires for typing but not for setText, so only the user's own input can move
        // the focus on.
        connect(e, &QLineEdit::textEdited, this, [this, i] { OnOctetEdited(i); });
        octets_[static_cast<std::size_t>(i)] = e;
        addressRow->addWidget(e);
    }
    auto* nameGroup = new QGroupBox(FromLatin1Bytes(str::AccessListNameGroup), this);
    auto* nameRow = new QHBoxLayout(nameGroup);
    name_ = new QLineEdit(nameGroup);
    name_->setObjectName(QString::number(ids::AccessName));
    name_->setAccessibleName(FromLatin1Bytes(str::AccessListNameGroup));
    name_->installEventFilter(this);
    nameRow->addWidget(name_);

    auto* add = new QPushButton(FromLatin1Bytes(str::AccessListAdd), this);
    add->setObjectName(QString::number(ids::AccessAdd));
    // Enter in an input field therefore adds the entry instead of closing the dialog. The other
    // buttons switch autoDefault off so that they don't take over this role when they get the
    // focus.
    add->setDefault(true);
    connect(add, &QPushButton::clicked, this, &AccessListDialog::OnAdd);

    list_ = new QListWidget(this);
    list_->setObjectName(QString::number(ids::AccessList));
    // remove_ is still null here. The lambda reads it only when the current row changes, and the
    // first Refill comes after the button has been created.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { remove_->setEnabled(row >= 0); });

    auto* note = new QLabel(FromLatin1Bytes(str::AccessListNote), this);
    auto* ok = new QPushButton(QText(label::Ok), this);
    ok->setObjectName(QString::number(ids::DialogOk));
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QText(label::Cancel), this);
    cancel->setObjectName(QString::number(ids::DialogCancel));
    cancel->setAutoDefault(false);
    remove_ = new QPushButton(FromLatin1Bytes(str::AccessListRemove), this);
    remove_->setObjectName(QString::number(ids::AccessRemove));
    remove_->setAutoDefault(false);
    remove_->setEnabled(false);
    // accept is virtual, so this reaches the override below, which finishes the editor before
    // closing. Cancel goes to reject and skips that step.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(remove_, &QPushButton::clicked, this, &AccessListDialog::OnRemove);

    auto* top = new QHBoxLayout;
    top->addWidget(addressGroup, 2);
    top->addWidget(nameGroup, 2);
    top->addWidget(add);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    buttons->addWidget(remove_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(list_);
    layout->addWidget(note);
    layout->addLayout(buttons);
    Refill();
}

AccessListDialog::~AccessListDialog() = default;

// Rebuilds all rows from the editor, which drops the current row and any tick not yet copied over.
// Callers that may hold such ticks store them first.
void AccessListDialog::Refill()
{
    list_->clear();
    for (const auto& item : editor_->items()) {
        auto* w = new QListWidgetItem(FromLatin1Bytes(item.text), list_);
        w->setFlags(w->flags() | Qt::ItemIsUserCheckable);
        // A list item shows a check box only once it has a check state, so unticked entries need
        // it set too.
        w->setCheckState(item.checked ? Qt::Checked : Qt::Unchecked);
    }
    remove_->setEnabled(list_->currentRow() >= 0);
}

// The selection is delayed to the next pass of the event loop, because a mouse click that gives
// the focus goes on to place the cursor and would clear it. With the field as the timer's context,
// nothing runs if the field is gone by then. The event itself is passed on.
bool AccessListDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Focus into a field selects its whole text, so typing replaces it.
    if (event->type() == QEvent::FocusIn)
        if (auto* e = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, e, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

// Moves on when the editor judges the octet's text complete: index 0 to 2 go to the next octet,
// index 3 to the name.
void AccessListDialog::OnOctetEdited(int index)
{
    if (!AccessListEditor::AdvancesFocus(octets_[static_cast<std::size_t>(index)]->text().toStdString()))
        return;
    QLineEdit* next = index < 3 ? octets_[static_cast<std::size_t>(index + 1)] : name_;
    next->setFocus();
    next->selectAll();
}

// A name that can't be expressed in Latin-1 brings a warning and changes nothing. The octets are
// handed over as typed, without parsing here.
void AccessListDialog::OnAdd()
{
    const auto name = Latin1Bytes(name_->text());
    if (!name) {
        QMessageBox::warning(this, windowTitle(), FromLatin1Bytes(str::TextNotLatin1));
        return;
    }
    std::array<std::string, 4> fields;
    for (std::size_t i = 0; i < 4; ++i)
        fields[i] = octets_[i]->text().toStdString();
    // Every item of the list mirrors the editor; check marks set so far are kept.
    for (int row = 0; row < list_->count(); ++row)
        editor_->SetChecked(row, list_->item(row)->checkState() == Qt::Checked);
    const int at = editor_->Add(fields, *name);
    // A negative result means no entry was added, so the rows and the typed text stay as they are.
    if (at < 0)
        return;
    Refill();
}

void AccessListDialog::OnRemove()
{
    const int row = list_->currentRow();
    if (row < 0)
        return;
    // Ticks are copied while widget and editor still have the same row numbers; after Remove the
    // later rows would no longer match.
    for (int r = 0; r < list_->count(); ++r)
        editor_->SetChecked(r, list_->item(r)->checkState() == Qt::Checked);
    editor_->Remove(row);
    Refill();
}

// The last ticks have to be in the editor before its Accept runs, and the dialog closes after
// that.
void AccessListDialog::accept()
{
    for (int row = 0; row < list_->count(); ++row)
        editor_->SetChecked(row, list_->item(row)->checkState() == Qt::Checked);
    editor_->Accept();
    QDialog::accept();
}

} // namespace velin
