/*
 * Offers a choice between no stored configuration and one of ten slots, with CallButtonDialog
 * deciding which choice stands. The constructor lays out captions, empty labels and radio buttons
 * under their ids, then creates the surface and the logic and opens it. Clicks on a slot or on the
 * numbers button go to the logic, and OK hands over to it before closing.
 */
#include "ui/call_button_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "res/ids.h"
#include "res/strings.h"
#include "ui/control_id.h"
#include "ui/latin1_text.h"
#include "ui/qt_surface.h"

namespace velin {

CallButtonWindow::CallButtonWindow(CallButtonChoice& choice, UiService& ui, PhoneBookDialogs& phoneBookDialogs,
                                   QWidget* parent) : QDialog(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* group = Control(new QGroupBox(FromLatin1Bytes(str::CallButtonTitle), this), ids::ChoiceGroup);
    layout->addWidget(group);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(FromLatin1Bytes(str::CallButtonNameLabel), group), 0, 0);
    grid->addWidget(Control(new QLabel(group), ids::ChoiceName), 0, 1);
    grid->addWidget(new QLabel(FromLatin1Bytes(str::CallButtonConfigLabel), group), 1, 0);
    grid->addWidget(Control(new QLabel(group), ids::ChoiceConfiguration), 1, 1);
    auto* numbers = Control(new QPushButton(FromLatin1Bytes(str::CallButtonNumbers), group), ids::ChoiceNumbers);
    grid->addWidget(numbers, 0, 2);
    auto* instruction = Control(new QLabel(group), ids::ChoiceInstruction);
    instruction->setWordWrap(true);
    grid->addWidget(instruction, 2, 0, 1, 3);

    auto* slotBox = new QGroupBox(FromLatin1Bytes(str::StoredConfigurationsGroup), group);
    auto* slotLayout = new QVBoxLayout(slotBox);
    grid->addWidget(slotBox, 3, 0, 1, 3);
    // Choice 0 means no slot and has its own id; choices 1 to 10 map to ChoiceSlots[0] to
    // ChoiceSlots[9]. The logic receives s, not the control id.
    for (int s = 0; s <= 10; ++s) {
        const int id = s == 0 ? ids::ChoiceNoSlot : ids::ChoiceSlots[s - 1];
        auto* radio = Control(new QRadioButton(slotBox), id);
        // The rules decide which one is checked: a refused choice goes back.
        radio->setAutoExclusive(false);
        slotLayout->addWidget(radio);
        // With auto-exclusion off, Qt toggles just the clicked button and leaves the others alone,
        // so the marks depend on what the logic does in OnSlotChosen. logic_ is read at click time
        // and may therefore be created further down.
        connect(radio, &QRadioButton::clicked, this, [this, s] { logic_->OnSlotChosen(s); });
    }

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    auto* ok = Control(new QPushButton(FromLatin1Bytes(str::OkButton), this), ids::DialogOk);
    ok->setDefault(true);
    auto* cancel = Control(new QPushButton(FromLatin1Bytes(str::CancelButton), this), ids::DialogCancel);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &CallButtonWindow::accept);
    connect(cancel, &QPushButton::clicked, this, &CallButtonWindow::reject);
    connect(numbers, &QPushButton::clicked, this, [this] { logic_->OnNumbers(); });

    surface_ = std::make_unique<QtSurface>(this);
    logic_ = std::make_unique<CallButtonDialog>(*surface_, ui, phoneBookDialogs, choice);
    logic_->Open();
    // The title is supplied by the logic, so it can't be set before logic_ exists.
    setWindowTitle(FromLatin1Bytes(logic_->Title()));
}

CallButtonWindow::~CallButtonWindow() = default;

// OnOk runs while the controls still exist and the dialog is open. Its outcome is not consulted,
// so OK closes the window every time.
void CallButtonWindow::accept()
{
    logic_->OnOk();
    QDialog::accept();
}

} // namespace velin
