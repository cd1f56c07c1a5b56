// The windows of "Konfiguration" and "Rozadediz Konfiguration" on the offscreen platform: a
// click on a control reaches the dialog's rules, and OK goes through them.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>

#include "frame/settings_parts.h"
#include "res/ids.h"
#include "res/strings.h"
#include "settings/config_dialog.h"
#include "settings/program_config_dialog.h"
#include "support/frame_fixture.h"
#include "support/qt_application.h"
#include "support/window_doubles.h"
#include "ui/config_dialog.h"
#include "ui/main_window.h"
#include "ui/qt_ui_service.h"
#include "ui/program_config_dialog.h"
#include "ui/qt_surface.h"

using namespace velin;
using velin::testing::FrameFixture;
namespace c = velin::ids::config;
namespace pc = velin::ids::progconfig;

namespace {

// Controls are found by their decimal id used as the Qt object name, and the type has to match W
// as well. A miss is recorded with the id and null is returned, since the fatal ASSERT macros
// cannot be used in a function that returns a value.
template <typename W>
W* Child(QWidget& dialog, int id)
{
    W* w = dialog.findChild<W*>(QString::number(id));
    EXPECT_NE(w, nullptr) << id;
    return w;
}

class SettingsWindows : public FrameFixture {
protected:
    // The codec flags live in the frame, so they can be set only after MakeFrame, and they are set
    // here so that they are in place before a test builds its dialog logic from that frame.
    void SetUp() override
    {
        FrameFixture::SetUp();
        MakeFrame();
        frame->codecStatus().deviceFlags = 0x0C;
    }
};

TEST_F(SettingsWindows, ConfigurationWindowForwardsClicksAndOk)
{
    // The logic is declared before the window that works on it, so it is destroyed after it. It
    // also keeps the accepted values, which the end of the test reads back.
    CConfigDialog logic(ConfigDialogPartsOf(*frame));
    ConfigurationWindow dialog(logic);
    auto* port = Child<QComboBox>(dialog, c::Port);
    // The list offers COM names only; the device path typed in further down depends on the box
    // being editable.
    EXPECT_TRUE(port->isEditable());
    EXPECT_EQ(port->itemText(0), "COM1");
    EXPECT_EQ(port->itemText(8), "COM9");
    EXPECT_EQ(Child<QComboBox>(dialog, c::Rate)->count(), 3);
    EXPECT_EQ(Child<QComboBox>(dialog, c::MainLevelIn)->itemText(3), "2,75 dBu");
    EXPECT_EQ(Child<QLineEdit>(dialog, c::Prefix)->maxLength(), 5);
    EXPECT_EQ(Child<QLineEdit>(dialog, c::Numbers[5])->maxLength(), 8);
    EXPECT_EQ(Child<QLineEdit>(dialog, c::Currency)->maxLength(), 3);

    // Network on, server off: a client uses the address only.
    auto* network = Child<QCheckBox>(dialog, c::Network);
    auto* address = Child<QLineEdit>(dialog, c::Address);
    EXPECT_FALSE(address->isEnabled());
    network->click();
    EXPECT_FALSE(dialog.Surface().IsEnabled(c::ComGroup));
    EXPECT_FALSE(port->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(dialog, c::Keypad)->isEnabled());
    EXPECT_TRUE(address->isEnabled());
    // With both switches on, the two fields swap again: the port is usable and the address is not.
    // The test stays in this state, so the OK below stores Server as "1" together with the edited
    // port.
    Child<QCheckBox>(dialog, c::Server)->click();
    EXPECT_TRUE(port->isEnabled());
    EXPECT_FALSE(address->isEnabled());

    // The stored 9600 odd is Keypad; clicking it again changes nothing.
    auto* keypad = Child<QPushButton>(dialog, c::Keypad);
    EXPECT_TRUE(keypad->isChecked());
    keypad->click();
    EXPECT_TRUE(keypad->isChecked());
    EXPECT_FALSE(Child<QPushButton>(dialog, c::Normal)->isChecked());
    EXPECT_EQ(ui.waitShows, 0);

    // OK through the rules: a refused value keeps it open, then it writes the ports.
    auto* monitor = Child<QLineEdit>(dialog, c::Monitor);
    monitor->setText("3");
    // 3 lies below the lower limit of 5. Comparing the whole message list also proves that nothing
    // else was reported before or during this click.
    Child<QPushButton>(dialog, ids::DialogOk)->click();
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Geben Sie bitte eine ganze Zahl zwischen 5 und 255 ein."});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    monitor->setText("10");
    port->setEditText("/dev/ttyUSB7");
    Child<QPushButton>(dialog, ids::DialogOk)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(app.profile.ReadString("Ports", "Codec1Port", ""), "/dev/ttyUSB7");
    EXPECT_EQ(app.profile.ReadString("Ports", "Server", ""), "1");
    EXPECT_EQ(logic.values().monitorSeconds, 10);
}

TEST_F(SettingsWindows, ProgramConfigurationWindowKeepsOneStandardSlotAndBrowses)
{
    // Set before the logic is built from the frame. No radio button stands for slot 12, so the row
    // has to start with nothing selected.
    frame->codecStatus().backupReport.standardSlot = 12;
    CVedevazirConfigDialog logic(ProgramConfigPartsOf(*frame));
    ProgramConfigurationWindow dialog(logic);
    std::vector<QRadioButton*> slotButtons;
    for (int id : pc::StandardSlots)
        slotButtons.push_back(Child<QRadioButton>(dialog, id));
    EXPECT_TRUE(std::none_of(slotButtons.begin(), slotButtons.end(), [](QRadioButton* r) { return r->isChecked(); }));
    // Two clicks in a row show that the buttons exclude each other: after 2 and then 7, only index
    // 7 may remain checked. That zero-based index is also the value expected in standardSlot after
    // OK.
    slotButtons[2]->click();
    slotButtons[7]->click();
    for (std::size_t k = 0; k < slotButtons.size(); ++k)
        EXPECT_EQ(slotButtons[k]->isChecked(), k == 7) << k;

    // The "Erweitert" group holds one check box per switch.
    for (const ExtendedSwitch& e : ExtendedSwitches()) {
        auto* box = Child<QCheckBox>(dialog, e.id);
        // The cast gives null when the parent is not a group box, and the fatal check then ends
        // the test before the title is read.
        auto* group = qobject_cast<QGroupBox*>(box->parentWidget());
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->title(), "Erweitert");
        EXPECT_EQ(box->text(), QString::fromLatin1(e.caption.c_str()));
    }

    QTemporaryDir elsewhere;
    // The chosen file lies outside the program directory. Browsing has to bring it in: the field
    // shows the bare name, and the file exists under the program directory.
    const std::string chosen = elsewhere.path().toStdString() + "/neu.cfg";
    // The temporary stream is closed at the end of this statement, so the content is written
    // before the click on Browse.
    std::ofstream(chosen) << "cfg";
    ui.chosenFile = chosen;
    Child<QPushButton>(dialog, pc::Browse[6])->click();
    EXPECT_EQ(Child<QLineEdit>(dialog, pc::Files[6])->text(), "neu.cfg");
    EXPECT_TRUE(QFile::exists(QString::fromStdString(app.programDirectory + "/neu.cfg")));

    // 601 is refused and leaves the dialog unaccepted; 30 then passes in the same window, with the
    // slot and file chosen earlier still kept.
    Child<QLineEdit>(dialog, pc::IdleTime)->setText("601");
    Child<QPushButton>(dialog, ids::DialogOk)->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    Child<QLineEdit>(dialog, pc::IdleTime)->setText("30");
    Child<QPushButton>(dialog, ids::DialogOk)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(logic.values().standardSlot, 7);
    EXPECT_EQ(logic.values().files[6], "neu.cfg");
}

TEST_F(SettingsWindows, MenuCommandsFollowTheFullMenu)
{
    // The frame already exists when the flag changes, so both passes show that the commands are
    // judged by the current value and not by the one at creation.
    for (int full : {1, 0}) {
        app.fullMenu = full;
        EXPECT_EQ(frame->OnUpdateCommand(ids::CmdConfiguration), full == 1);
        EXPECT_EQ(frame->OnUpdateCommand(ids::CmdRozadedizConfig), full == 1);
    }
}

TEST_F(SettingsWindows, MenuEntriesOpenTheDialogs)
{
    // A port that does not exist makes Create open the configuration dialog on its own, so the
    // path has to be stored before the window is created.
    app.profile.WriteString("Ports", "Codec1Port", app.programDirectory + "/no-such-port");
    velin::testing::RecordedMessages boxes;
    velin::testing::ScriptedSettingsDialogs dialogs;
    MainWindow window(app, nullptr, &boxes, DialogRunners{.settings = &dialogs});
    boxes.window = &window;
    // Attaching needs the finished window and its Ui, yet has to come before Create, which already
    // runs the first dialog.
    dialogs.Attach(&window, window.Ui());
    // A reference, so the later checks see the counter as it stands then.
    int& configurations = dialogs.configurations;
    int programConfigurations = 0;
    dialogs.onProgramConfig = [&](CVedevazirConfigDialog& d) {
        ++programConfigurations;
        EXPECT_EQ(d.values().names[0], "VELIN");
        return false;
    };
    ASSERT_TRUE(window.Create());
    EXPECT_EQ(configurations, 1); // the missing port
    // No menu is opened by hand in this test, so each top-level menu is updated explicitly before
    // the state of its entries is checked.
    for (QAction* top : window.MenuBar()->actions())
        window.UpdateMenu(top->menu());
    ASSERT_NE(window.MenuAction(ids::CmdConfiguration), nullptr);
    EXPECT_TRUE(window.MenuAction(ids::CmdConfiguration)->isEnabled());
    window.MenuAction(ids::CmdConfiguration)->trigger();
    window.MenuAction(ids::CmdRozadedizConfig)->trigger();
    // One run came from the missing port at start and one from the menu entry, which makes two.
    EXPECT_EQ(configurations, 2);
    EXPECT_EQ(programConfigurations, 1);
}

} // namespace
