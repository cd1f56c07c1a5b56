/*
 * Builds the number-set dialog's controls and leaves its rules to NumberSetDialog. The constructor
 * creates the widgets first, then the surface over the window, then the logic on that surface, and
 * opens it before connecting any signal. After that a click or a choice in the list goes straight
 * to a logic method. OK asks the logic before the dialog closes; Cancel closes it without asking.
 */
#include "ui/number_set_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "res/ids.h"
#include "res/strings.h"
#include "ui/control_id.h"
#include "ui/latin1_text.h"
#include "ui/qt_surface.h"

namespace velin {

NumberSetWindow::NumberSetWindow(NumberSetDialogData& data, UiService& ui, PhoneBookDialogs& phoneBookDialogs,
                                 QWidget* parent) : QDialog(parent)
{
    // Not an id: the dialog's template number is also the prefix edit's id.
    setObjectName(QStringLiteral("NumberSetWindow"));
    auto* layout = new QVBoxLayout(this);
    auto* enabled = Control(new QCheckBox(this), ids::NumbersEnabled);
    layout->addWidget(enabled);
    auto* list = Control(new QComboBox(this), ids::NumbersList);
    layout->addWidget(list);

    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    auto* config = LabelledEdit(ids::NumbersConfig, str::ConfigurationLabel, this);
    // Read-only: the operator cannot type a configuration here; the button beside it leads to
    // OnChoose().
    config->setReadOnly(true);
    auto* configLabel = Control(new QLabel(FromLatin1Bytes(str::ConfigurationLabel), this), ids::NumbersConfigLabel);
    configLabel->setBuddy(config);
    auto* choose = Control(new QPushButton(FromLatin1Bytes(str::ChooseButton), this), ids::NumbersChoose);
    // With autoDefault off, Enter while this button has the focus still presses OK, the default
    // button.
    choose->setAutoDefault(false);
    grid->addWidget(configLabel, 0, 0);
    grid->addWidget(config, 0, 1);
    grid->addWidget(choose, 0, 2);
    auto* prefix = LabelledEdit(ids::EditorPrefix, str::PrefixLabel, this);
    auto* prefixLabel = Control(new QLabel(FromLatin1Bytes(str::PrefixLabel), this), ids::NumbersPrefixLabel);
    prefixLabel->setBuddy(prefix);
    grid->addWidget(prefixLabel, 1, 0);
    grid->addWidget(prefix, 1, 1, 1, 2);
    // Rows 0 and 1 are taken, so k = 0 puts number 1 in row 2 and k = 5 puts number 6 in row 7.
    for (int k = 0; k < 6; ++k) {
        const std::string label = str::NumberLabel + std::to_string(k + 1);
        auto* number = LabelledEdit(ids::EditorNumbers[k], label, this);
        auto* numberLabel = new QLabel(FromLatin1Bytes(label), this);
        numberLabel->setBuddy(number);
        grid->addWidget(numberLabel, 2 + k, 0);
        grid->addWidget(number, 2 + k, 1, 1, 2);
    }

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    auto* phoneBook = Control(new QPushButton(FromLatin1Bytes(str::PhoneBookButton), this), ids::NumbersPhoneBook);
    phoneBook->setAutoDefault(false);
    auto* ok = Control(new QPushButton(FromLatin1Bytes(str::OkButton), this), ids::DialogOk);
    ok->setDefault(true);
    auto* cancel = Control(new QPushButton(FromLatin1Bytes(str::CancelButton), this), ids::DialogCancel);
    cancel->setAutoDefault(false);
    buttons->addWidget(phoneBook);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    surface_ = std::make_unique<QtSurface>(this);
    logic_ = std::make_unique<NumberSetDialog>(*surface_, ui, phoneBookDialogs, data);
    logic_->Open();
    setWindowTitle(FromLatin1Bytes(logic_->Title()));
    // The check box was created without text, so its caption is read after Open().
    enabled->setAccessibleName(enabled->text());

    // activated: only the operator's choice; the logic's own selection does not come back here.
    connect(list, &QComboBox::activated, this, [this] { logic_->OnSelectionChange(); });
    // clicked, unlike toggled, is not emitted by setChecked(), so a check mark set by the program
    // does not come back as the operator's.
    connect(enabled, &QCheckBox::clicked, this, [this] { logic_->OnEnabledCheck(); });
    connect(choose, &QPushButton::clicked, this, [this] { logic_->OnChoose(); });
    connect(phoneBook, &QPushButton::clicked, this, [this] { logic_->OnPhoneBook(); });
    connect(ok, &QPushButton::clicked, this, &NumberSetWindow::accept);
    connect(cancel, &QPushButton::clicked, this, &NumberSetWindow::reject);
}

// Defined here because the header only forward-declares QtSurface, which unique_ptr needs complete
// to delete. logic_ is declared after surface_ and so is destroyed first, while the surface it was
// given still exists.
NumberSetWindow::~NumberSetWindow() = default;

void NumberSetWindow::accept()
{
    // A refused field keeps the dialog open; the operator has been told why.
    if (logic_->OnOk())
        QDialog::accept();
}

} // namespace velin
