/*
 * Lays out the program configuration dialog and connects it to CVedevazirConfigDialog, which is
 * held by reference and must outlive the window. The constructor builds five group boxes and the
 * button row, then creates the surface over the finished window and lets the logic open on it.
 * Browse buttons call the logic with that surface, and OK closes the dialog only if the logic
 * agrees. Cancel is plain QDialog::reject(), of which the logic is not told.
 */
#include "ui/program_config_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "res/labels.h"
#include "res/ids.h"
#include "res/strings.h"
#include "settings/program_config_dialog.h"
#include "ui/latin1_text.h"
#include "ui/qt_surface.h"

namespace velin {
namespace {

namespace pc = ids::progconfig;

QString Id(int id) { return QString::number(id); }

// The accessible name is passed in because a line edit has no caption of its own for a screen
// reader.
QLineEdit* Edit(int id, const QString& accessible, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(Id(id));
    e->setAccessibleName(accessible);
    return e;
}

// autoDefault is off so that a focused Browse or Cancel does not take Enter; the constructor makes
// OK the default button.
QPushButton* Button(int id, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(Id(id));
    b->setAutoDefault(false);
    b->setAccessibleName(text);
    return b;
}

QCheckBox* Check(int id, const QString& text, QWidget* parent)
{
    auto* b = new QCheckBox(text, parent);
    b->setObjectName(Id(id));
    b->setAccessibleName(text);
    return b;
}

} // namespace

ProgramConfigurationWindow::ProgramConfigurationWindow(CVedevazirConfigDialog& logic, QWidget* parent)
    : QDialog(parent), logic_(logic)
{
    setObjectName(Id(pc::Dialog));
    setWindowTitle(FromLatin1Bytes(str::ProgramConfigTitle));
    const QString browse = QString::fromLatin1(str::BrowseButton);

    // The ten configurations: standard-slot button, name, file, "Durchsuchen".
    auto* configs = new QGroupBox(QText(label::ConfigsGroup), this);
    auto* grid = new QGridLayout(configs);
    grid->addWidget(new QLabel(QText(label::StandardSlot), configs), 0, 0);
    grid->addWidget(new QLabel(QText(label::NameFileHeader), configs), 0, 1, 1, 2);
    auto* slotButtons = new QButtonGroup(this);
    slotButtons->setExclusive(false); // the codec may report a slot no button stands for
    // Row 0 holds the headings, so configuration k stands in row k + 1: the first in row 1, the
    // tenth in row 10.
    for (int k = 0; k < 10; ++k) {
        auto* radio = new QRadioButton(configs);
        radio->setObjectName(Id(pc::StandardSlots[k]));
        radio->setAccessibleName(FromLatin1Bytes(str::Fill(label::StandardSlotN, k + 1)));
        // The group id is the index 0 to 9, separate from the control id in objectName; the click
        // handler below compares group ids.
        slotButtons->addButton(radio, k);
        grid->addWidget(radio, k + 1, 0);
        grid->addWidget(Edit(pc::Names[k], FromLatin1Bytes(str::Fill(label::NameN, k + 1)), configs), k + 1, 1);
        grid->addWidget(Edit(pc::Files[k], FromLatin1Bytes(str::Fill(label::FileN, k + 1)), configs), k + 1, 2);
        auto* b = Button(pc::Browse[k], browse, configs);
        // surface_ is still null while the buttons are built; the lambda captures this and reads
        // the pointer at the click, when it is set.
        connect(b, &QPushButton::clicked, this, [this, k] { logic_.OnBrowseConfiguration(*surface_, k); });
        grid->addWidget(b, k + 1, 3);
    }
    // One of ten or none: a click checks its button and clears the others.
    connect(slotButtons, &QButtonGroup::idClicked, this, [slotButtons](int id) {
        // In a group that is not exclusive, clicking a checked button unchecks it; this loop
        // checks it again. A click on the third button arrives as id 2, and the other nine are
        // cleared. setChecked() does not emit idClicked, so the handler does not call itself.
        for (QAbstractButton* b : slotButtons->buttons())
            b->setChecked(slotButtons->id(b) == id);
    });
    grid->addWidget(Check(pc::AlignNow, QText(label::AlignNow), configs),
                    11, 0, 1, 4);

    auto* signalGroup = new QGroupBox(QText(label::SignalGroup), this);
    auto* signalGrid = new QGridLayout(signalGroup);
    for (int k = 0; k < 8; ++k) {
        // The eight name fields have consecutive control ids from SignalNames on, where the
        // configurations take theirs from arrays.
        auto* e = Edit(pc::SignalNames + k, FromLatin1Bytes(str::Fill(label::SignalN, k + 1)), signalGroup);
        auto* label = new QLabel(QString::number(k + 1), signalGroup);
        label->setBuddy(e);
        // Two rows of four pairs: k = 5 gives row 1, with the label in column 2 and the field in
        // column 3.
        signalGrid->addWidget(label, k / 4, 2 * (k % 4));
        signalGrid->addWidget(e, k / 4, 2 * (k % 4) + 1);
    }

    auto* phoneBook = new QGroupBox(QText(label::PhoneBookGroup), this);
    auto* phoneRow = new QHBoxLayout(phoneBook);
    auto* phoneEdit = Edit(pc::PhoneBookFile, QText(label::FileName), phoneBook);
    auto* phoneLabel = new QLabel(QText(label::FileName), phoneBook);
    phoneLabel->setBuddy(phoneEdit);
    phoneRow->addWidget(phoneLabel);
    phoneRow->addWidget(phoneEdit, 1);
    auto* phoneBrowse = Button(pc::PhoneBookBrowse, browse, phoneBook);
    connect(phoneBrowse, &QPushButton::clicked, this, [this] { logic_.OnBrowsePhoneBook(*surface_); });
    phoneRow->addWidget(phoneBrowse);

    auto* exitFrame = new QGroupBox(this);
    auto* exitLayout = new QVBoxLayout(exitFrame);
    exitLayout->addWidget(Check(pc::AutoExit, QText(label::AutoExit), exitFrame));
    auto* idleRow = new QHBoxLayout;
    auto* idle = Edit(pc::IdleTime, QText(label::IdleTime), exitFrame);
    // Longer text is cut to three characters, so the largest whole number the field can hold is
    // 999.
    idle->setMaxLength(3);
    auto* idleLabel = new QLabel(QText(label::IdleTime), exitFrame);
    idleLabel->setBuddy(idle);
    idleRow->addWidget(idleLabel);
    idleRow->addWidget(idle);
    idleRow->addWidget(new QLabel(QText(label::Seconds), exitFrame));
    exitLayout->addLayout(idleRow);

    // "Erweitert": one check box per switch of the list, then the title text.
    auto* extended = new QGroupBox(QText(label::ExtendedGroup), this);
    auto* extendedLayout = new QVBoxLayout(extended);
    // A switch added to the list gets its check box here without further code, with its id as
    // objectName.
    for (const ExtendedSwitch& e : ExtendedSwitches())
        extendedLayout->addWidget(Check(e.id, FromLatin1Bytes(e.caption), extended));
    auto* titleRow = new QHBoxLayout;
    auto* title = Edit(pc::Title, QText(label::TitleText), extended);
    auto* titleLabel = new QLabel(QText(label::TitleText), extended);
    titleLabel->setBuddy(title);
    titleRow->addWidget(titleLabel);
    titleRow->addWidget(title, 1);
    extendedLayout->addLayout(titleRow);
    auto* languageRow = new QHBoxLayout;
    auto* language = new QComboBox(extended);
    language->setObjectName(Id(pc::Language));
    language->setAccessibleName(QText(label::Language));
    auto* languageLabel = new QLabel(QText(label::Language), extended);
    languageLabel->setBuddy(language);
    auto* languageNote = new QLabel(extended);
    languageNote->setObjectName(Id(pc::LanguageNote));
    languageNote->setWordWrap(true);
    languageRow->addWidget(languageLabel);
    languageRow->addWidget(language);
    languageRow->addWidget(languageNote, 1);
    extendedLayout->addLayout(languageRow);

    auto* ok = Button(ids::DialogOk, QText(label::Ok), this);
    ok->setDefault(true);
    auto* cancel = Button(ids::DialogCancel, QText(label::Cancel), this);
    connect(ok, &QPushButton::clicked, this, &ProgramConfigurationWindow::accept);
    connect(cancel, &QPushButton::clicked, this, &ProgramConfigurationWindow::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : {static_cast<QWidget*>(configs), static_cast<QWidget*>(signalGroup), static_cast<QWidget*>(phoneBook),
                       static_cast<QWidget*>(exitFrame), static_cast<QWidget*>(extended)})
        layout->addWidget(w);
    layout->addLayout(buttons);

    // Comes last because Open() is given the surface over this window, whose controls must exist
    // by then.
    surface_ = std::make_unique<QtSurface>(this);
    logic_.Open(*surface_);
}

ProgramConfigurationWindow::~ProgramConfigurationWindow() = default;

// Reached from the OK button and from Enter through it; when Ok() returns false the dialog stays
// open.
void ProgramConfigurationWindow::accept()
{
    if (logic_.Ok(*surface_))
        QDialog::accept();
}

} // namespace velin
