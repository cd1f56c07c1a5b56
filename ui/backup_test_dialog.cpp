/*
 * Lays out the backup test form and connects its controls to a CBackupTestDialog owned elsewhere.
 * The logic works by control id through BackupTestSurface, which answers for the time picker
 * itself and leaves the other ids to QtSurface. The constructor only builds and connects; Start()
 * must follow to open the logic on the filled-in surface. Operator input then goes out through
 * signals, and both done() and the destructor tell the logic that the dialog closes.
 */
#include "ui/backup_test_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "res/ids.h"
#include "res/strings.h"
#include "ui/latin1_text.h"
#include "ui/qt_surface.h"

namespace velin {

namespace {

// One format serves the display and both directions of the surface, so a time such as "07:05:00"
// comes back from Text() exactly as SetText() took it.
const QString kTimeFormat = QStringLiteral("HH:mm:ss");

// The dialog's controls by id; the time picker is its text "HH:MM:SS" and its check box.
class BackupTestSurface : public QtSurface {
public:
    BackupTestSurface(QWidget* root, BackupTimePicker* picker) : QtSurface(root), picker_(picker) {}

    void SetText(int id, const std::string& text) override
    {
        if (id != ids::BackupTestTime)
            return QtSurface::SetText(id, text);
        // Text that does not match the format gives an invalid QTime, which setTime() ignores, so
        // the picker keeps the time it had.
        picker_->Time()->setTime(QTime::fromString(FromLatin1Bytes(text), kTimeFormat));
    }
    std::string Text(int id) const override
    {
        if (id != ids::BackupTestTime)
            return QtSurface::Text(id);
        // The time is returned even while the check box is off. Whether it counts is answered by
        // IsChecked() with the same id.
        return picker_->Time()->time().toString(kTimeFormat).toStdString();
    }
    void SetChecked(int id, bool on) override
    {
        if (id != ids::BackupTestTime)
            return QtSurface::SetChecked(id, on);
        // A real change of state fires toggled, which enables or disables the time edit and makes
        // the picker emit changed().
        picker_->Check()->setChecked(on);
    }
    bool IsChecked(int id) const override
    {
        return id == ids::BackupTestTime ? picker_->Check()->isChecked() : QtSurface::IsChecked(id);
    }

private:
    // Not owned: the picker is a child widget of the dialog. The dialog's members are destroyed
    // before its QDialog base deletes the children, so the pointer outlasts the surface's use of
    // it.
    BackupTimePicker* picker_;
};

// Makes a button that cannot become the default one by taking the focus, so Enter stays with OK,
// which is created without this helper.
QPushButton* Button(QWidget* parent, int id, const std::string& text)
{
    auto* b = new QPushButton(FromLatin1Bytes(text), parent);
    b->setObjectName(QString::number(id));
    b->setAutoDefault(false);
    b->setAccessibleName(b->text());
    return b;
}

// The limit of three characters bounds the length, not the value: 255 fits, and so does 999.
QLineEdit* ByteEdit(QWidget* parent, int id, const std::string& label)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::number(id));
    e->setMaxLength(3);
    e->setMaximumWidth(60);
    e->setAccessibleName(FromLatin1Bytes(label));
    return e;
}

QLabel* StateLabel(QWidget* parent, int id)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::number(id));
    // The label starts without text; the minimum size reserves its place beside the buttons from
    // the beginning.
    l->setMinimumSize(260, 40);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

} // namespace

BackupTimePicker::BackupTimePicker(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::number(ids::BackupTestTime));
    check_ = new QCheckBox(this);
    check_->setAccessibleName(FromLatin1Bytes(str::BackupTestTimeLabel));
    time_ = new QTimeEdit(this);
    time_->setDisplayFormat(kTimeFormat);
    time_->setAccessibleName(FromLatin1Bytes(str::BackupTestTimeLabel));
    // Matches the check box, which starts unchecked. From here on the toggled handler keeps the
    // two in step.
    time_->setEnabled(false);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(check_);
    row->addWidget(time_, 1);
    // The edit is switched before changed() goes out, so a listener finds the check box and the
    // edit in agreement.
    connect(check_, &QCheckBox::toggled, this, [this](bool on) {
        time_->setEnabled(on);
        emit changed();
    });
    connect(time_, &QTimeEdit::timeChanged, this, &BackupTimePicker::changed);
}

BackupTestDialog::BackupTestDialog(CBackupTestDialog& logic, QWidget* parent) : QDialog(parent), logic_(logic)
{
    setWindowTitle(FromLatin1Bytes(str::BackupTestTitle));

    picker_ = new BackupTimePicker(this);
    auto* day = ByteEdit(this, ids::BackupTestEveryNthDay, str::BackupTestEveryLabel);
    auto* tries = ByteEdit(this, ids::BackupTestTries, str::BackupTestTriesLabel);
    auto* minutes = ByteEdit(this, ids::BackupTestMinutes, str::BackupTestMinutesLabel);
    auto* send = Button(this, ids::BackupTestSend, str::BackupTestSend);

    auto* schedule = new QGridLayout;
    schedule->addWidget(new QLabel(FromLatin1Bytes(str::BackupTestTimeLabel), this), 0, 0);
    // The picker spans two columns because its row has no unit label, unlike the rows of the edits
    // below.
    schedule->addWidget(picker_, 0, 1, 1, 2);
    schedule->addWidget(new QLabel(FromLatin1Bytes(str::BackupTestEveryLabel), this), 1, 0);
    schedule->addWidget(day, 1, 1);
    schedule->addWidget(new QLabel(FromLatin1Bytes(str::BackupTestDayLabel), this), 1, 2);
    schedule->addWidget(new QLabel(FromLatin1Bytes(str::BackupTestTriesLabel), this), 2, 0);
    schedule->addWidget(tries, 2, 1);
    schedule->addWidget(new QLabel(FromLatin1Bytes(str::BackupTestTriesUnit), this), 2, 2);
    schedule->addWidget(new QLabel(FromLatin1Bytes(str::BackupTestMinutesLabel), this), 3, 0);
    schedule->addWidget(minutes, 3, 1);
    schedule->addWidget(new QLabel(FromLatin1Bytes(str::BackupTestMinutesUnit), this), 3, 2);
    schedule->addWidget(send, 4, 2);

    auto* stateGroup = new QGroupBox(FromLatin1Bytes(str::BackupTestStateGroup), this);
    auto* stateText = StateLabel(stateGroup, ids::BackupTestState);
    auto* requestState = Button(stateGroup, ids::BackupTestRequestState, str::BackupTestRequestState);
    auto* deviceTime = Button(stateGroup, ids::BackupTestDeviceTime, str::BackupTestDeviceTime);
    auto* stateLayout = new QGridLayout(stateGroup);
    stateLayout->addWidget(stateText, 0, 0, 2, 1);
    stateLayout->addWidget(requestState, 0, 1);
    stateLayout->addWidget(deviceTime, 1, 1);

    auto* resultGroup = new QGroupBox(FromLatin1Bytes(str::BackupTestStatusGroup), this);
    auto* resultText = StateLabel(resultGroup, ids::BackupTestResult);
    auto* requestResult = Button(resultGroup, ids::BackupTestRequestResult, str::BackupTestRequestResult);
    auto* run = Button(resultGroup, ids::BackupTestRun, str::BackupTestRun);
    auto* resultLayout = new QGridLayout(resultGroup);
    resultLayout->addWidget(resultText, 0, 0, 2, 1);
    resultLayout->addWidget(requestResult, 0, 1);
    resultLayout->addWidget(run, 1, 1);

    auto* ok = new QPushButton(FromLatin1Bytes(str::OkButton), this);
    ok->setObjectName(QString::number(ids::DialogOk));
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(schedule);
    layout->addWidget(stateGroup);
    layout->addWidget(resultGroup);
    layout->addLayout(buttons);

    connect(picker_, &BackupTimePicker::changed, this, [this] { logic_.OnTimeChanged(); });
    // editingFinished comes when an edit loses the focus or Enter is pressed, so the logic does
    // not see half-typed numbers at each keystroke.
    for (QLineEdit* e : {day, tries, minutes})
        connect(e, &QLineEdit::editingFinished, this, [this] { logic_.OnEditLeft(); });
    connect(send, &QPushButton::clicked, this, [this] { logic_.OnSend(); });
    connect(requestState, &QPushButton::clicked, this, [this] { logic_.OnRequestState(); });
    connect(deviceTime, &QPushButton::clicked, this, [this] { logic_.OnDeviceTime(); });
    connect(requestResult, &QPushButton::clicked, this, [this] { logic_.OnRequestResult(); });
    connect(run, &QPushButton::clicked, this, [this] { logic_.OnRunTest(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // The surface is made here but reaches the logic only in Start(), so the logic must not need
    // it earlier.
    surface_ = std::make_unique<BackupTestSurface>(this, picker_);
}

// After a normal close done() has already called OnClose(), so the logic gets a second call here
// and has to accept it. The call also covers a dialog destroyed without being closed. The logic
// must outlive the dialog, and surface_ still exists while this body runs.
BackupTestDialog::~BackupTestDialog()
{
    logic_.OnClose();
}

void BackupTestDialog::Start()
{
    // Filling the controls is no change of the operator's.
    const QSignalBlocker blockPicker(picker_);
    // The blocker silences the picker's own changed() signal only. The check box inside it still
    // emits toggled, so its handler goes on running during the fill.
    logic_.OnInitDialog(*surface_);
    // Brings the edit in line with whatever check state the logic left, even if that state did not
    // change and toggled never fired.
    picker_->Time()->setEnabled(picker_->Check()->isChecked());
}

// OK, Escape and the window's close button all end here through accept() or reject(). The logic is
// told first, while the controls are still in place and before finished() is emitted.
void BackupTestDialog::done(int result)
{
    logic_.OnClose();
    QDialog::done(result);
}

} // namespace velin
