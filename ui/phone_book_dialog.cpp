/*
 * Builds the phone book dialog's controls and passes the operator's actions on to PhoneBookDialog,
 * which is given a surface over this window and a runner for the entry editor. Signals are
 * connected before Open() runs, and the window title is taken from the logic afterwards. OK, a
 * double click on an entry, Cancel and Escape go through the overridden accept() and reject(), so
 * the logic hears of the end before the dialog closes.
 */
#include "ui/phone_book_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "res/ids.h"
#include "res/strings.h"
#include "ui/entry_editor_dialog.h"
#include "ui/item_list_model.h"
#include "ui/control_id.h"
#include "ui/latin1_text.h"
#include "ui/qt_surface.h"

namespace velin {

namespace {

QPushButton* Button(int id, const std::string& text, QWidget* parent)
{
    return Control(new QPushButton(FromLatin1Bytes(text), parent), id);
}

} // namespace

PhoneBookWindow::PhoneBookWindow(const PhoneBookDialogSetup& setup, UiService& ui, QWidget* parent,
                                 EntryEditorRunner editor)
    : QDialog(parent)
{
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    layout->addLayout(left, 1);
    // The whole phone book may be listed: compact rows, one line each, laid out without measuring
    // every text.
    auto* entries = Control(new QListView(this), ids::PhoneBookEntries);
    // setModel() does not take ownership; with the view as its parent the model is deleted along
    // with it.
    entries->setModel(new ItemListModel(entries));
    entries->setProperty("sorted", true);
    entries->setUniformItemSizes(true);
    auto* label = new QLabel(FromLatin1Bytes(str::ChoosePartner), this);
    label->setBuddy(entries);
    left->addWidget(label);
    left->addWidget(entries, 1);

    auto* right = new QVBoxLayout;
    layout->addLayout(right);
    auto* ok = Button(ids::DialogOk, str::OkButton, this);
    ok->setDefault(true);
    auto* cancel = Button(ids::DialogCancel, str::CancelButton, this);
    auto* edit = Button(ids::PhoneBookEdit, str::EditEntry, this);
    auto* remove = Button(ids::PhoneBookDelete, str::DeleteEntry, this);
    auto* create = Button(ids::PhoneBookNew, str::NewEntry, this);
    auto* manual = Button(ids::PhoneBookManualDial, str::ManualDial, this);
    for (QPushButton* b : {ok, cancel, edit, remove, create, manual})
        right->addWidget(b);

    auto* callButtons = Control(new QGroupBox(FromLatin1Bytes(str::CallButtonsGroup), this), ids::CallButtonGroup);
    auto* callGrid = new QGridLayout(callButtons);
    // Radio buttons with the same parent exclude one another, so no QButtonGroup is needed. k = 0
    // gives the button "1" in column 0.
    for (int k = 0; k < 3; ++k)
        callGrid->addWidget(Control(new QRadioButton(QString::number(k + 1), callButtons), ids::CallButtonRadios[k]), 0, k);
    auto* storeCall = Button(ids::CallButtonStore, str::StoreButton, callButtons);
    auto* viewCall = Button(ids::CallButtonView, str::ViewButton, callButtons);
    callGrid->addWidget(storeCall, 1, 0, 1, 2);
    callGrid->addWidget(viewCall, 1, 2);
    right->addWidget(callButtons);

    auto* speedDial = Control(new QGroupBox(FromLatin1Bytes(str::SpeedDialGroup), this), ids::SpeedDialGroup);
    auto* speedLayout = new QVBoxLayout(speedDial);
    auto* storeSpeed = Button(ids::SpeedDialStore, str::StoreButton, speedDial);
    speedLayout->addWidget(storeSpeed);
    right->addWidget(speedDial);
    right->addStretch();

    surface_ = std::make_unique<QtSurface>(this);
    // A runner given by the caller is moved into the logic; an empty one is replaced by the Qt
    // editor on this window.
    logic_ = std::make_unique<PhoneBookDialog>(*surface_, ui, setup, editor ? std::move(editor) : QtEntryEditorRunner(ui, this));

    connect(ok, &QPushButton::clicked, this, &PhoneBookWindow::accept);
    connect(cancel, &QPushButton::clicked, this, &PhoneBookWindow::reject);
    connect(entries, &QListView::doubleClicked, this, &PhoneBookWindow::accept);
    connect(edit, &QPushButton::clicked, this, [this] { logic_->OnEdit(); });
    connect(remove, &QPushButton::clicked, this, [this] { logic_->OnDelete(); });
    connect(create, &QPushButton::clicked, this, [this] { logic_->OnNew(); });
    // Calls QDialog::accept() directly: going through the override would also run OnOk() after the
    // manual dial. When OnManualDial() returns false the dialog stays open.
    connect(manual, &QPushButton::clicked, this, [this] {
        if (logic_->OnManualDial())
            QDialog::accept();
    });
    connect(storeCall, &QPushButton::clicked, this, [this] { logic_->OnCallButtonStore(); });
    connect(viewCall, &QPushButton::clicked, this, [this] { logic_->OnCallButtonView(); });
    connect(storeSpeed, &QPushButton::clicked, this, [this] { logic_->OnSpeedDialStore(); });

    logic_->Open();
    setWindowTitle(FromLatin1Bytes(logic_->Title()));
}

PhoneBookWindow::~PhoneBookWindow() = default;

// There is no refusal here: the dialog closes whatever OnOk() did.
void PhoneBookWindow::accept()
{
    logic_->OnOk();
    QDialog::accept();
}

// QDialog sends Escape and the close box here too, so OnCancel() runs for them as it does for the
// button.
void PhoneBookWindow::reject()
{
    logic_->OnCancel();
    QDialog::reject();
}

} // namespace velin
