// The dialogs "Zugriffsschutz" and "Backup Parameter" as widgets on the offscreen platform:
// the operator's clicks reach their rules, and a refused value keeps the dialog open.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/clock.h"
#include "app/profile.h"
#include "params/backup_parameters_dialog.h"
#include "params/number_set_dialog.h"
#include "res/ids.h"
#include "support/qt_application.h"
#include "support/window_doubles.h"
#include "support/window_doubles.h"
#include "support/recording_surface.h"
#include "ui/qt_params_dialogs.h"
#include "ui/qt_phone_book_dialogs.h"
#include "ui/qt_ui_service.h"

namespace velin {
namespace {

// The widgets carry their resource id in decimal as object name. The result is null if the root is
// null, the id is unknown or the widget is of another type.
template <typename W>
W* Child(QWidget* root, int id)
{
    return root ? root->findChild<W*>(QString::number(id)) : nullptr;
}

// Runs f on the modal dialog as soon as it is up (from inside its own event loop).
void WhenModal(std::function<void(QWidget*)> f)
{
    // The timer fires once an event loop runs, so this must be called before the dialog is
    // started. The function gets null if no modal dialog is up. It has to end by closing the
    // dialog, or the call that runs it does not return.
    QTimer::singleShot(0, [f = std::move(f)] { f(QApplication::activeModalWidget()); });
}

// The order of the members is the order of construction: each object uses those above it, and
// destruction runs the other way, with the window last. Messages are recorded in boxes instead of
// being shown, so no message box blocks a test.
class ParamsWindowsTest : public ::testing::Test {
protected:
    QWidget window;
    Profile profile;
    testing::FakeClock clock;
    testing::RecordedMessages boxes{&window};
    QtUiService ui{&window, profile, clock, &boxes};
    QtPhoneBookDialogs phoneBook{&window, ui};
    QtParamsDialogs dialogs{&window, ui, phoneBook};
    std::vector<std::string>& messages = boxes.messages;
};

// Enabled is not set in the data, so the number field starts disabled until the box is clicked.
TEST_F(ParamsWindowsTest, TtlDialogTakesTheChosenEntrysEditsAndTheCheckBox)
{
    NumberSetDialogData data;
    data.mode = NumberSetDialogData::Ttl;
    data.count = 8;
    data.entries[4].numbers[0] = "55";
    bool checked = false;
    WhenModal([&](QWidget* d) {
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "TTL Rufnummern");
        auto* list = Child<QComboBox>(d, ids::NumbersList);
        auto* number = Child<QLineEdit>(d, ids::EditorNumbers[0]);
        auto* box = Child<QCheckBox>(d, ids::NumbersEnabled);
        ASSERT_TRUE(list && number && box);
        EXPECT_EQ(list->itemText(4), "Nummer 5 (User-I/O Pin  6)");
        EXPECT_FALSE(number->isEnabled());
        box->click();
        checked = number->isEnabled();
        list->setCurrentIndex(4);
        // Qt emits activated for the operator's choice only and not for setCurrentIndex, so the
        // test has to emit it for the dialog to load entry 4.
        emit list->activated(4);
        EXPECT_EQ(number->text(), "55");
        number->setText("5678");
        Child<QPushButton>(d, ids::DialogOk)->click();
    });
    // Blocks until the script has clicked OK, so the script may refer to local variables of the
    // test.
    EXPECT_TRUE(dialogs.RunNumberSetDialog(data));
    EXPECT_TRUE(checked);
    EXPECT_TRUE(data.enabled);
    EXPECT_EQ(data.entries[4].numbers[0], "5678");
}

// The mode is left at its default, which is the access mode, as the title shows. With a count of 0
// the service item is the only one and is selected at once.
TEST_F(ParamsWindowsTest, AccessDialogHidesTheTtlControls)
{
    NumberSetDialogData data;
    data.count = 0;
    WhenModal([&](QWidget* d) {
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "Zugriffsschutz");
        // isHidden asks whether the widget itself was hidden; a control that is merely not on
        // screen yet would not pass.
        EXPECT_TRUE(Child<QPushButton>(d, ids::NumbersChoose)->isHidden());
        EXPECT_TRUE(Child<QLineEdit>(d, ids::EditorPrefix)->isHidden());
        EXPECT_EQ(Child<QComboBox>(d, ids::NumbersList)->currentText(), "Service Zugriffsnummer");
        Child<QPushButton>(d, ids::DialogCancel)->click();
    });
    EXPECT_FALSE(dialogs.RunNumberSetDialog(data));
}

// The same run is refused once and then accepted: 12 is above the limit of 10, so the dialog stays
// open, and 7 closes it.
TEST_F(ParamsWindowsTest, BackupDialogKeepsARefusedValueOpenThenTakesTheFields)
{
    BackupDialogData data;
    data.backupOn = true;
    data.mode = 1;
    WhenModal([&](QWidget* d) {
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "Backup Parameter");
        EXPECT_TRUE(Child<QRadioButton>(d, ids::Backup2MbitRadio)->isChecked());
        Child<QLineEdit>(d, ids::BackupSetUpDelay)->setText("12");
        Child<QPushButton>(d, ids::DialogOk)->click();
        EXPECT_TRUE(d->isVisible());
        Child<QLineEdit>(d, ids::BackupSetUpDelay)->setText("7");
        // Radio buttons of one parent exclude each other in Qt, so this click also clears the 2
        // Mbit button and the mode goes from 1 to 2.
        Child<QRadioButton>(d, ids::BackupX21Radio)->click();
        Child<QPushButton>(d, ids::DialogOk)->click();
    });
    EXPECT_TRUE(dialogs.RunBackupParametersDialog(data));
    // Exactly one message: the second OK passed without another refusal.
    EXPECT_EQ(messages, std::vector<std::string>{"Geben Sie bitte eine ganze Zahl zwischen 0 und 10 ein."});
    EXPECT_EQ(data.isdnSetUpDelay, 7);
    EXPECT_EQ(data.mode, 2);
}

} // namespace
} // namespace velin
