// The widgets of "Boot Mode Auswahl" and "RPK Backup Test": clicks reach the rules, and what
// the rules decide shows in the controls.

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include "params/backup_test.h"
#include "params/backup_test_dialog.h"
#include "res/ids.h"
#include "support/frame_fixture.h"
#include "support/qt_application.h"
#include "ui/backup_test_dialog.h"
#include "ui/boot_mode_dialog.h"

using namespace velin;

namespace {

// Drives two dialogs through their Qt controls and checks both what the controls show and what the
// objects behind them hold. The boot mode test ticks list items and compares the bytes the
// selection finally accepts. The backup test fills the record first, then puts a dialog on its
// logic object and follows the send button through each change. Child finds a control by its id,
// written in decimal as the object name, and gives null when no widget of that type has it.
template <typename W>
W* Child(QWidget& parent, int id)
{
    return parent.findChild<W*>(QString::number(id));
}

} // namespace

TEST(BootModeDialogWidget, CheckingTheSelectedOptionClearsWhatItExcludes)
{
    auto options = MakeBootModeOptions();
    // The test supplies its own RTF, so the plain text expected below does not depend on the help
    // text the options come with.
    options[2].description = "{\\rtf1 {\\b TTL-Pins}\\par acht Nummern\\par}";
    BootModeSelection selection({0x80, 0x01, 0x00}, std::move(options));
    BootModeDialog dialog(selection);
    QListWidget* list = dialog.List();
    ASSERT_EQ(list->count(), 7);
    EXPECT_EQ(list->item(3)->text(), QStringLiteral(" Zugriffsschutz"));
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(list->currentRow(), -1);

    list->setCurrentRow(2); // a click on the check box selects the item, then checks it
    EXPECT_EQ(dialog.Description()->toPlainText().trimmed(), QStringLiteral("TTL-Pins\nacht Nummern"));
    list->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
    list->setCurrentRow(3);
    EXPECT_TRUE(dialog.Description()->toPlainText().isEmpty()); // no help text for this one
    list->item(6)->setCheckState(Qt::Checked); // not selected: no rule yet, but the check counts
    // The bytes started as 80 01 00. 0x80 stays, 0x01 goes with the cleared item 1, and the two
    // new checks bring 0x04 and 0x02.
    EXPECT_EQ(selection.Accept(), (BootModeBytes{0x80, 0x04, 0x02}));
}

class BackupTestDialogWidget : public velin::testing::FrameFixture {};

TEST_F(BackupTestDialogWidget, ControlsShowTheScheduleAndForwardChanges)
{
    MakeFrame();
    BackupTest& test = frame->backupTest();
    // Three bytes, highest first, counting seconds: 0x0E10 is 14 * 256 + 16 = 3600, which the time
    // control shows as 1:00:00.
    test.record.parameters.time = {0x00, 0x0E, 0x10};
    test.record.parameters.everyNthDay = 0; // shown as 1
    test.record.deviceState = 2;
    CBackupTestDialog logic(*frame, frame->ui(), test);
    BackupTestDialog dialog(logic);
    dialog.Start();
    dialog.show();
    EXPECT_EQ(test.openDialog(), &logic);

    EXPECT_TRUE(dialog.Picker()->Check()->isChecked());
    EXPECT_TRUE(dialog.Picker()->Time()->isEnabled());
    EXPECT_EQ(dialog.Picker()->Time()->time(), QTime(1, 0, 0));
    EXPECT_EQ(Child<QLineEdit>(dialog, ids::BackupTestEveryNthDay)->text(), QStringLiteral("1"));
    auto* send = Child<QPushButton>(dialog, ids::BackupTestSend);
    EXPECT_FALSE(send->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(dialog, ids::BackupTestRun)->isEnabled()); // state 2: backup

    dialog.Picker()->Check()->click();
    EXPECT_FALSE(dialog.Picker()->Time()->isEnabled());
    EXPECT_TRUE(send->isEnabled());
    // The second click restores the original state and the button goes off again, so it follows
    // the difference from the record and not the fact that something was clicked.
    dialog.Picker()->Check()->click();
    EXPECT_FALSE(send->isEnabled());
    auto* tries = Child<QLineEdit>(dialog, ids::BackupTestTries);
    tries->setText(QStringLiteral("9"));
    // setText does not emit editingFinished by itself; without this line the dialog would not
    // learn of the new number.
    emit tries->editingFinished();
    EXPECT_TRUE(send->isEnabled());

    Child<QPushButton>(dialog, ids::DialogOk)->click();
    EXPECT_FALSE(dialog.isVisible());
    // The logic object is local to this test, so the frame's BackupTest must not keep pointing to
    // it once the dialog is closed.
    EXPECT_EQ(test.openDialog(), nullptr);
    EXPECT_FALSE(ui.TimerRunning(ids::CmdRequestAllRpkData));
}
