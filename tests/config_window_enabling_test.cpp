// The window "Konfiguration" on the offscreen platform: every control's effective enabled state
// (isEnabled, which a disabled parent forces off) is exactly its row of the enabling rules, also
// for controls that stay enabled inside a group the rules disable.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QWidget>
#include <map>
#include <string>

#include "frame/settings_parts.h"
#include "res/ids.h"
#include "settings/config_dialog.h"
#include "support/frame_fixture.h"
#include "support/qt_application.h"
#include "ui/config_dialog.h"
#include "ui/qt_surface.h"

using namespace velin;
using velin::testing::FrameFixture;
namespace c = velin::ids::config;

namespace {

struct Case {
    int flags;
    int unit;
    bool network, server;
    // The rules' results.
    bool isdn, cmd, mainOut, mainIn, monitor;
};

std::map<int, bool> Expected(const Case& k)
{
    const bool serial = k.network ? k.server : true;
    std::map<int, bool> e;
    for (int id : {c::ComGroup, c::Port, c::PortLabel, c::Rate, c::RateLabel, c::Parity, c::ParityLabel, c::Normal,
                   c::Keypad})
        e[id] = serial;
    e[c::Address] = !serial;
    e[c::Server] = k.network;
    // No rule touches these: they stay enabled, whatever their group.
    for (int id : {c::Instance, c::InstanceLabel, c::TcpGroup, c::Network, c::Prefix, c::PrefixLabel, ids::DialogOk,
                   ids::DialogCancel})
        e[id] = true;
    for (int id : {c::NumberGroup, c::ProtocolGroup, c::Dss1, c::Tr6, c::ChargesGroup, c::Currency, c::CurrencyLabel,
                   c::Factor, c::FactorLabel})
        e[id] = k.isdn;
    for (int n = 0; n < 6; ++n)
        e[c::Numbers[n]] = e[c::NumberLabels[n]] = k.isdn;
    for (int id : {c::CmdGroup, c::CmdLevelIn, c::CmdLevelInLabel, c::CmdLevelOut, c::CmdLevelOutLabel})
        e[id] = k.cmd;
    for (int id : {c::MainGroup, c::MainLevelOut, c::MainLevelOutLabel})
        e[id] = k.mainOut;
    for (int id : {c::MainLevelIn, c::MainLevelInLabel})
        e[id] = k.mainIn;
    for (int id : {c::Monitor, c::MonitorLabel, c::MonitorUnit})
        e[id] = k.monitor;
    return e;
}

class ConfigWindowEnabling : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        MakeFrame();
    }
};

TEST_F(ConfigWindowEnabling, EachControlIsEnabledExactlyByItsRule)
{
    const Case cases[] = {
        {0x00, 0, false, false, false, false, false, false, false},
        {0x00, 1, false, false, false, false, true, false, true},
        {0x10, 0, false, false, false, false, false, false, true}, // monitoring enabled in a disabled "Main"
        {0x12, 1, false, false, false, false, true, false, true},
        {0x02, 0, false, false, false, false, false, false, false},
        {0x04, 0, false, false, false, false, true, true, true},   // "Amtsholung" enabled in a disabled "Rufnummer"
        {0x05, 0, false, false, false, true, true, true, true},
        {0x08, 0, false, false, true, false, true, true, true},
        {0x0C, 0, false, false, true, true, true, true, true},
        {0x24, 1, false, false, true, true, true, true, true},
        {0x0C, 0, true, false, true, true, true, true, true},      // a client: "Instanz" stays enabled
        {0x10, 0, true, false, false, false, false, false, true},
        {0x0C, 0, true, true, true, true, true, true, true},
    };
    for (const Case& k : cases) {
        frame->codecStatus().deviceFlags = k.flags;
        frame->codecStatus().unitPresent = k.unit;
        app.profile.WriteInt("Ports", "Network", k.network ? 1 : 0);
        app.profile.WriteInt("Ports", "Server", k.server ? 1 : 0);
        CConfigDialog logic(ConfigDialogPartsOf(*frame));
        ConfigurationWindow dialog(logic);
        dialog.show();
        const std::string at = "flags " + std::to_string(k.flags) + " unit " + std::to_string(k.unit) + " network " +
                               std::to_string(k.network) + " server " + std::to_string(k.server);
        const std::map<int, bool> expected = Expected(k);
        int checked = 0;
        // Every control with an id: none may be left out of the table above.
        for (QWidget* w : dialog.findChildren<QWidget*>()) {
            bool isId = false;
            const int id = w->objectName().toInt(&isId);
            if (!isId)
                continue;
            const auto it = expected.find(id);
            ASSERT_NE(it, expected.end()) << "control " << id << " has no rule in the test";
            // A group's own state is its caption's; what it holds follows the rules alone.
            const bool on = qobject_cast<QGroupBox*>(w) ? dialog.Surface().IsEnabled(id) : w->isEnabled();
            EXPECT_EQ(on, it->second) << at << " control " << id;
            ++checked;
        }
        EXPECT_EQ(checked, static_cast<int>(expected.size())) << at;
    }
}

} // namespace
