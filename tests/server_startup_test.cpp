// A server's first start without IP.ADR, in the real window against the simulator: the load
// message stands over the shown window, and while it is open the codec comes up. With the
// configuration names already in place, a codec whose slots carry them is aligned and asked
// nothing.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/app_context.h"
#include "app/settings.h"
#include "app/timing.h"
#include "control/configuration_switch.h"
#include "net/access_list.h"
#include "net/access_list_dialogs.h"
#include "res/strings.h"
#include "sim/codec_sim.h"
#include "ui/main_window.h"
#include "ui/qt_ui_service.h"
#include "support/frame_fixture.h"
#include "support/net_support.h"
#include "support/qt_application.h"
#include "support/window_doubles.h"

using namespace velin;
using velin::testing::PumpQt;

namespace {

// "TCP/IP Zugriffsschutz" closed with OK: an empty list is saved.
class AcceptingAccessList : public AccessListDialogs {
public:
    bool RunAccessListDialog(CAccessList&) override { return true; }
};

class ServerStartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        velin::testing::PrepareTestApp(dir, app);
        ASSERT_TRUE(cwd.isValid());
        old = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(cwd.path())); // IP.ADR lies in the current directory
        std::string error;
        ASSERT_TRUE(sim.Start(&error)) << error;
        sim.InstallDeviceModel();
        const int base = velin::testing::FreeBasePort(1);
        ASSERT_GT(base, 0);
        Profile& p = app.profile;
        p.WriteInt("Ports", "Network", 1);
        p.WriteInt("Ports", "Server", 1);
        p.WriteInt(settings::kNetworkSection, settings::kBasePort, base);
        p.WriteString("Ports", "Codec1Port", sim.SlavePath());
    }
    void TearDown() override
    {
        window.reset();
        QDir::setCurrent(old);
        ResetTimes();
    }

    QTemporaryDir dir;
    QTemporaryDir cwd;
    QString old;
    AppContext app;
    sim::CodecSimulator sim;
    velin::testing::RecordedMessages boxes;
    AcceptingAccessList accessList;
    std::unique_ptr<MainWindow> window;
};

TEST_F(ServerStartupTest, MissingAccessListIsTheOnlyQuestionWhenTheSlotsMatch)
{
    window = std::make_unique<MainWindow>(app, nullptr, &boxes, DialogRunners{.accessList = &accessList});
    MainWindow& w = *window;
    boxes.window = &w;
    std::vector<std::string> messages;
    std::vector<bool> visibleAtMessage;
    std::vector<std::string> questions;
    boxes.onMessage = [&](const std::string& text) {
        messages.push_back(text);
        visibleAtMessage.push_back(w.isVisible());
        // The operator reads the message while the codec answers its first polls, up to the
        // device state report that checks the slots.
        CMainFrame& f = w.Frame();
        PumpQt([&] { return f.connection().PcConnected() == 1 && f.connection().ConfigurationCheckDue() == 0; }, 5000);
    };
    boxes.onQuestion = [&](const std::string& text) {
        questions.push_back(text);
        return false;
    };

    ASSERT_TRUE(w.Create());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind(str::AccessListLoadFailed, 0), 0u);
    EXPECT_TRUE(visibleAtMessage[0]);
    EXPECT_TRUE(QFile::exists(QString::fromLatin1(kAccessListFile)));

    // Whatever the codec reports after the window stands asks nothing either.
    CMainFrame& f = w.Frame();
    EXPECT_TRUE(PumpQt([&] { return f.connection().PcConnected() == 1 && f.connection().ConfigurationCheckDue() == 0; }, 5000));
    EXPECT_TRUE(questions.empty()) << questions.front();
    EXPECT_EQ(f.configurations().SlotsAligned(), 1);
    EXPECT_EQ(f.configurations().Tables().names[0], "VELIN");
}

} // namespace
