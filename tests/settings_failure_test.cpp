// A settings file that cannot be written: the frame says so once, the configuration dialog
// stays open. The failure is a path below a regular file, which binds root too.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

#include "frame/settings_parts.h"
#include "res/ids.h"
#include "res/strings.h"
#include "support/frame_fixture.h"
#include "support/qt_application.h"
#include "settings/config_dialog.h"
#include "ui/config_dialog.h"

using namespace velin;
using velin::testing::FrameFixture;

namespace {

class UnwritableSettings : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        QFile blocker(dir.filePath("plain"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        app.settingsPath = dir.filePath("plain/rozadediz.ini").toStdString();
        app.profile.SetPath(app.settingsPath);
    }
};

TEST_F(UnwritableSettings, FrameNamesFileAndReasonOnceForARunOfFailures)
{
    MakeFrame();
    for (bool on : {true, false, true}) {
        surface.SetChecked(ids::ExpandCheck, on);
        frame->Expand();
    }
    frame->OnClose();
    ASSERT_EQ(ui.messages.size(), 1u);
    const std::string& m = ui.messages[0];
    EXPECT_NE(m.find(app.settingsPath), std::string::npos) << m;
    EXPECT_NE(m.find(app.profile.lastError()), std::string::npos) << m;
    EXPECT_FALSE(app.profile.lastError().empty());

    // A write that works ends the run; the next failure is reported again.
    QFile::remove(dir.filePath("plain"));
    QDir().mkpath(dir.filePath("plain"));
    frame->Expand();
    EXPECT_EQ(app.profile.ReadString("Settings", "Expand", ""), "1");
    QDir(dir.filePath("plain")).removeRecursively();
    QFile(dir.filePath("plain")).open(QIODevice::WriteOnly);
    frame->Expand();
    EXPECT_EQ(ui.messages.size(), 2u);
}

TEST_F(UnwritableSettings, ConfigurationDialogStaysOpenAndShowsWhy)
{
    MakeFrame();
    CConfigDialog logic(ConfigDialogPartsOf(*frame));
    ConfigurationWindow dialog(logic);
    dialog.findChild<QComboBox*>(QString::number(ids::config::Rate))->setCurrentText(QStringLiteral("19200"));
    dialog.show();
    ui.messages.clear();
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find(app.settingsPath), std::string::npos) << ui.messages[0];
    EXPECT_NE(ui.messages[0].find(app.profile.lastError()), std::string::npos) << ui.messages[0];

    // Once the file can be written, OK closes it.
    QFile::remove(dir.filePath("plain"));
    QDir().mkpath(dir.filePath("plain"));
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(app.profile.ReadInt("Ports", "Codec1Rate", 0), 19200);
}

} // namespace
