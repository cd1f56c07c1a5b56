/*
 * Builds the controls for the backup settings and connects them to BackupParametersDialog, which
 * decides what they show and whether OK may close the window. The constructor creates each control
 * under its id, then wraps the window in a QtSurface, creates the logic on that surface and opens
 * it. From then on clicks are forwarded to the logic, while the window itself keeps no copy of the
 * settings.
 */
#include "ui/backup_parameters_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "res/ids.h"
#include "res/strings.h"
#include "ui/control_id.h"
#include "ui/latin1_text.h"
#include "ui/qt_surface.h"

namespace velin {

BackupParametersWindow::BackupParametersWindow(BackupDialogData& data, UiService& ui, PhoneBookDialogs& phoneBookDialogs,
                                               QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("BackupParametersWindow"));
    setWindowTitle(FromLatin1Bytes(str::BackupTitle));
    auto* layout = new QVBoxLayout(this);

    auto* backupOn = Control(new QCheckBox(FromLatin1Bytes(str::BackupModeCheck), this), ids::BackupMode);
    layout->addWidget(backupOn);
    const std::pair<int, const str::Text*> radios[] = {
        {ids::BackupTtlRadio, &str::BackupTtlMode}, {ids::Backup2MbitRadio, &str::Backup2MbitMode},
        {ids::BackupX21Radio, &str::BackupX21Mode}};
    // Siblings, so auto-exclusive: one mode at a time.
    for (auto [id, text] : radios)
        layout->addWidget(Control(new QRadioButton(FromLatin1Bytes(*text), this), id));

    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    // One row per value: edit id, caption and unit. A null unit, as for the number of attempts,
    // leaves the third column empty.
    const struct {
        int id;
        const str::Text* label;
        const str::Text* unit;
    } values[] = {
        {ids::BackupMaxTime, &str::BackupMaxTime, &str::HoursUnit},
        {ids::BackupAlarmInterval, &str::BackupAlarmInterval, &str::SecondsUnit},
        {ids::BackupSetUpDelay, &str::BackupSetUpDelay, &str::SecondsUnit},
        {ids::BackupLockTime, &str::BackupLockTime, &str::MinutesUnit},
        {ids::BackupMaxAttempts, &str::BackupMaxAttempts, nullptr},
    };
    int row = 0;
    for (const auto& v : values) {
        auto* edit = LabelledEdit(v.id, *v.label, this);
        auto* label = new QLabel(FromLatin1Bytes(*v.label), this);
        // With the buddy set, a mnemonic in the caption moves the focus to its edit.
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        if (v.unit)
            grid->addWidget(new QLabel(FromLatin1Bytes(*v.unit), this), row, 2);
        ++row;
    }
    layout->addWidget(Control(new QCheckBox(FromLatin1Bytes(str::BackupLevelAlarm), this), ids::BackupLevelAlarm));

    auto* group = new QGroupBox(FromLatin1Bytes(str::BackupNumberGroup), this);
    auto* numbers = new QGridLayout(group);
    auto* prefix = LabelledEdit(ids::EditorPrefix, str::PrefixLabel, group);
    numbers->addWidget(new QLabel(FromLatin1Bytes(str::PrefixLabel), group), 0, 0);
    numbers->addWidget(prefix, 0, 1);
    // The prefix has row 0, so number k goes to row k + 1 and is captioned k + 1: k = 5 gives
    // caption number 6 in row 6. The phone book button follows in row 7, which has to move if the
    // count changes.
    for (int k = 0; k < 6; ++k) {
        const std::string label = str::NumberLabel + std::to_string(k + 1);
        numbers->addWidget(new QLabel(FromLatin1Bytes(label), group), 1 + k, 0);
        numbers->addWidget(LabelledEdit(ids::EditorNumbers[k], label, group), 1 + k, 1);
    }
    auto* phoneBook = Control(new QPushButton(FromLatin1Bytes(str::PhoneBookButton), group), ids::NumbersPhoneBook);
    // Without autoDefault this button can't become the default by getting the focus, so Enter
    // keeps meaning OK. The same holds for Cancel.
    phoneBook->setAutoDefault(false);
    numbers->addWidget(phoneBook, 7, 1);
    layout->addWidget(group);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    auto* ok = Control(new QPushButton(FromLatin1Bytes(str::OkButton), this), ids::DialogOk);
    ok->setDefault(true);
    auto* cancel = Control(new QPushButton(FromLatin1Bytes(str::CancelButton), this), ids::DialogCancel);
    cancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    // The order matters: the logic addresses controls by id through the surface, so all of them
    // must exist before Open, and the surface must exist before the logic that refers to it.
    surface_ = std::make_unique<QtSurface>(this);
    logic_ = std::make_unique<BackupParametersDialog>(*surface_, ui, phoneBookDialogs, data);
    logic_->Open();

    // clicked reports user clicks but not setChecked, so a check mark set by program code does not
    // call OnBackupCheck. The lambdas use logic_, which is set by now.
    connect(backupOn, &QCheckBox::clicked, this, [this] { logic_->OnBackupCheck(); });
    connect(phoneBook, &QPushButton::clicked, this, [this] { logic_->OnPhoneBook(); });
    connect(ok, &QPushButton::clicked, this, &BackupParametersWindow::accept);
    connect(cancel, &QPushButton::clicked, this, &BackupParametersWindow::reject);
}

// Defined here because the header only forward-declares QtSurface, and unique_ptr needs the full
// type to delete it. The members go in reverse order, logic_ before the surface_ it uses, and both
// before the child widgets.
BackupParametersWindow::~BackupParametersWindow() = default;

// Reached from the OK button. When OnOk returns false the window stays open with its input; Cancel
// closes through reject without asking the logic.
void BackupParametersWindow::accept()
{
    if (logic_->OnOk())
        QDialog::accept();
}

} // namespace velin
