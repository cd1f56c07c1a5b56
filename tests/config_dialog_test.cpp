// The dialog "Konfiguration" as logic: its opening values, the enabling rules, the network rule,
// validation, and what OK and the Normal/Keypad switch send to the codec simulator through the
// frame's real link, read back from the codec's own reports.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "calls/calls.h"
#include "app/settings.h"
#include "control/config_slots.h"
#include "frame/settings_parts.h"
#include "res/ids.h"
#include "res/strings.h"
#include "settings/config_dialog.h"
#include "settings/device_telegrams.h"
#include "sim/device_model.h"
#include "support/frame_fixture.h"

using namespace velin;
using namespace velin::testing;
using velin::testing::FrameFixture;
using velin::testing::RecordingSurface;
namespace c = velin::ids::config;

namespace {

// Runs "Konfiguration" on a recording surface: Open, the test's edits, then OK (or cancel).
class DialogDriver {
public:
    // The lambda keeps a pointer to this driver inside the ScriptedUi, so the driver must not be
    // moved or copied and has to live as long as the frame may open the dialog.
    explicit DialogDriver(velin::testing::ScriptedUi& ui)
    {
        ui.onConfigDialogWith = [this](CConfigDialog& d) {
            ++runs;
            // Open runs before the edits, because it fills the controls from the frame and would
            // overwrite anything a test had entered earlier.
            d.Open(controls, devicesFound);
            if (edit)
                edit(d, controls);
            // With ok set to false the short circuit skips d.Ok, so nothing is validated, stored
            // or sent, and the frame gets false just as it does for a cancelled dialog.
            return ok && d.Ok(controls);
        };
    }
    RecordingSurface controls;
    std::vector<std::string> devicesFound;
    // May stay empty; the dialog then goes straight from Open to Ok.
    std::function<void(CConfigDialog&, RecordingSurface&)> edit;
    bool ok = true;
    int runs = 0;
};

// ---- Rules without a codec

class ConfigDialogRules : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        MakeFrame(); // no link: nothing reaches a codec
    }
    // Each call opens a new dialog on the same recording surface. Open refills the controls, so
    // text or checks left by an earlier case in a loop do not leak into the next one.
    CConfigDialog Opened()
    {
        CConfigDialog d(ConfigDialogPartsOf(*frame));
        d.Open(controls);
        return d;
    }
    RecordingSurface controls;
};

TEST_F(ConfigDialogRules, OpeningShowsTheFramesValuesAndTheStoredPort)
{
    app.profile.WriteString("Ports", "Codec1Port", "/dev/ttyUSB3");
    app.profile.WriteString("Ports", "Codec1Rate", "19200");
    app.profile.WriteInt("Ports", "Codec1Parity", 3); // mark: shown as None
    app.instanceNumber = 2;
    frame->codecStatus().prefixText = "0";
    frame->codecStatus().numbers = {"11", "", "33", "", "", "66"};
    frame->codecStatus().currency = "DM";
    // The charge unit is kept in hundredths, so 23 appears as "0.23" in the factor field.
    frame->codecStatus().chargeUnit = 23;
    frame->codecStatus().extensionByte10 = 30;
    // The level codes are used directly as list indices. Despite its name, inputLevelCode2 feeds
    // the output level list, and -1 leaves that list without a selection.
    frame->codecStatus().backupReport.inputLevelCode1 = 2;
    frame->codecStatus().backupReport.inputLevelCode2 = -1;
    // Entry 36 of the codec image holds the main input level and entry 37 the main output level,
    // each as a list index.
    frame->codecStatus().codecImage.Set(36, 6);
    frame->codecStatus().codecImage.Set(37, 9); // no entry of the list
    frame->calls().SetIsdnProtocol(2);
    CConfigDialog d(ConfigDialogPartsOf(*frame));
    // COM2 is already among the nine fixed entries, so three devices add only two: 9 + 2 = 11,
    // with the new ones at indices 9 and 10.
    d.Open(controls, {"/dev/ttyUSB3", "COM2", "/dev/ttyACM0"});

    // COM1 ... COM9, then the devices found, each once.
    ASSERT_EQ(controls.ItemCount(c::Port), 11);
    EXPECT_EQ(controls.ItemText(c::Port, 9), "/dev/ttyUSB3");
    EXPECT_EQ(controls.ItemText(c::Port, 10), "/dev/ttyACM0");
    EXPECT_EQ(controls.Text(c::Port), "/dev/ttyUSB3");
    EXPECT_EQ(controls.CurrentIndex(c::Rate), 1);
    EXPECT_EQ(controls.CurrentIndex(c::Parity), 0);
    EXPECT_EQ(d.values().mode, 0); // 19200 without parity: Normal
    EXPECT_TRUE(controls.IsChecked(c::Normal));
    EXPECT_FALSE(controls.IsChecked(c::Keypad));
    EXPECT_EQ(controls.Text(c::Instance), "2");
    EXPECT_EQ(controls.Text(c::Prefix), "0");
    EXPECT_EQ(controls.Text(c::Numbers[2]), "33");
    EXPECT_EQ(controls.Text(c::Currency), "DM");
    EXPECT_EQ(controls.Text(c::Factor), "0.23");
    EXPECT_EQ(controls.Text(c::Monitor), "30");
    EXPECT_EQ(controls.CurrentIndex(c::CmdLevelIn), 2);
    EXPECT_EQ(controls.CurrentIndex(c::CmdLevelOut), -1);
    EXPECT_EQ(controls.CurrentIndex(c::MainLevelIn), 6);
    EXPECT_EQ(controls.CurrentIndex(c::MainLevelOut), -1);
    // The list is filled even though the stored value 9 selects nothing in it.
    EXPECT_EQ(controls.ItemText(c::MainLevelOut, 0), "-20 dBu");
    EXPECT_FALSE(controls.IsChecked(c::Dss1));
    EXPECT_TRUE(controls.IsChecked(c::Tr6));
}

TEST_F(ConfigDialogRules, ModeFollowsTheStoredRateAndParity)
{
    struct Case {
        const char* rate;
        int parity;
        int mode;
    };
    // Mode 1 (Keypad) needs 9600 with stored parity 1, and mode 0 (Normal) needs 19200 without
    // parity. Any other pair in the table gives -1. Stored parity 3 counts as none, so 19200 with
    // 3 is still Normal.
    for (const Case k : {Case{"9600", 1, 1}, Case{"19200", 0, 0}, Case{"9600", 0, -1}, Case{"19200", 1, -1},
                         Case{"38400", 0, -1}, Case{"19200", 3, 0}}) {
        app.profile.WriteString("Ports", "Codec1Rate", k.rate);
        app.profile.WriteInt("Ports", "Codec1Parity", k.parity);
        // The mode is read without calling Open, so the constructor itself must take rate and
        // parity from the profile. That is why each case writes the profile first and then builds
        // a new dialog.
        EXPECT_EQ(CConfigDialog(ConfigDialogPartsOf(*frame)).values().mode, k.mode) << k.rate << " " << k.parity;
    }
}

TEST_F(ConfigDialogRules, ControlsAreEnabledByDeviceType)
{
    struct Case {
        int flags;
        int unit;
        bool isdn, cmd, mainOut, mainIn, monitor;
    };
    // ISDN controls follow bit 0x08 or 0x20. The command levels need 0x04 together with another
    // bit: 0x05, 0x0C and 0x24 enable them, 0x04 alone does not. The main input level is enabled
    // in the rows with 0x04 or 0x08, and the main output level also when a unit is present. The
    // monitor field follows the output level, but bit 0x10 enables it too.
    for (const Case k : {
             Case{0x00, 0, false, false, false, false, false},
             Case{0x00, 1, false, false, true, false, true},
             Case{0x10, 0, false, false, false, false, true},
             Case{0x12, 1, false, false, true, false, true},
             Case{0x02, 0, false, false, false, false, false},
             Case{0x08, 0, true, false, true, true, true},   // ISDN without bit 0x04: no command channel
             Case{0x0C, 0, true, true, true, true, true},
             Case{0x05, 0, false, true, true, true, true},
             Case{0x24, 0, true, true, true, true, true},
             Case{0x04, 0, false, false, true, true, true},
         }) {
        // Flags and unit have to be set before Opened, since Open applies the enabling rules. The
        // returned dialog is dropped; the recorded control states are what the test examines.
        frame->codecStatus().deviceFlags = k.flags;
        frame->codecStatus().unitPresent = k.unit;
        Opened();
        const std::string at = "flags " + std::to_string(k.flags) + " unit " + std::to_string(k.unit);
        // The prefix is the one field that stays enabled in every row, even for a device with no
        // flags and no unit.
        EXPECT_TRUE(controls.IsEnabled(c::Prefix)) << at;
        EXPECT_TRUE(controls.IsEnabled(c::PrefixLabel)) << at;
        for (int id : {c::NumberGroup, c::Numbers[0], c::Numbers[5], c::NumberLabels[3], c::ProtocolGroup, c::Dss1,
                       c::Tr6, c::ChargesGroup, c::Currency, c::Factor, c::FactorLabel})
            EXPECT_EQ(controls.IsEnabled(id), k.isdn) << at << " control " << id;
        for (int id : {c::CmdGroup, c::CmdLevelIn, c::CmdLevelOut, c::CmdLevelInLabel})
            EXPECT_EQ(controls.IsEnabled(id), k.cmd) << at << " control " << id;
        for (int id : {c::MainGroup, c::MainLevelOut, c::MainLevelOutLabel})
            EXPECT_EQ(controls.IsEnabled(id), k.mainOut) << at << " control " << id;
        for (int id : {c::MainLevelIn, c::MainLevelInLabel})
            EXPECT_EQ(controls.IsEnabled(id), k.mainIn) << at << " control " << id;
        for (int id : {c::Monitor, c::MonitorLabel, c::MonitorUnit})
            EXPECT_EQ(controls.IsEnabled(id), k.monitor) << at << " control " << id;
    }
}

TEST_F(ConfigDialogRules, NetworkRuleLeavesTheComControlsToSerialAndServer)
{
    CConfigDialog d = Opened();
    const int com[] = {c::ComGroup, c::PortLabel, c::RateLabel, c::ParityLabel, c::Port, c::Rate, c::Parity,
                       c::Normal, c::Keypad};
    struct Step {
        bool network, server;
        bool serverEnabled, comEnabled;
    };
    // The COM controls are enabled unless Network is checked without Server. The Server box
    // follows Network, so a Server check left over while Network is off has no effect, as the last
    // step shows. The address is the opposite of the COM controls: it is needed just for a client,
    // {true, false}.
    for (const Step k : {Step{false, false, false, true}, Step{true, false, true, false}, Step{true, true, true, true},
                         Step{false, true, false, true}}) {
        controls.SetChecked(c::Network, k.network);
        controls.SetChecked(c::Server, k.server);
        d.OnNetworkRule(controls);
        EXPECT_EQ(controls.IsEnabled(c::Server), k.serverEnabled) << k.network << k.server;
        for (int id : com)
            EXPECT_EQ(controls.IsEnabled(id), k.comEnabled) << k.network << k.server << " control " << id;
        EXPECT_EQ(controls.IsEnabled(c::Address), !k.comEnabled) << k.network << k.server;
        // The first step already marks the dialog as changed although both boxes are off. The same
        // dialog serves all steps, so the mark must also survive the later calls.
        EXPECT_TRUE(d.changed());
    }
}

TEST_F(ConfigDialogRules, RefusedValuesKeepTheDialogOpenAndWriteNothing)
{
    // 0x0C enables the ISDN, command and monitor controls together, so that every field in the
    // table below is open to input.
    frame->codecStatus().deviceFlags = 0x0C;
    struct Case {
        int id;
        const char* text;
        std::string message;
    };
    const std::string between0and99999 = "Geben Sie bitte eine ganze Zahl zwischen 0 und 99999 ein.";
    // Length is tested before range: "123456" is both too long and above 99999, yet the message is
    // about the 5 characters. The factor ends at 655.35 because its 65535 hundredths are the most
    // that the two bytes of the charges telegram can hold.
    for (const Case& k : std::vector<Case>{
             {c::Prefix, "12a", between0and99999},
             {c::Prefix, "123456", "Geben Sie bitte nicht mehr als 5 Zeichen ein."},
             {c::Numbers[3], "1234567x", "Geben Sie bitte eine ganze Zahl zwischen 0 und 99999999 ein."},
             {c::Numbers[0], "123456789", "Geben Sie bitte nicht mehr als 8 Zeichen ein."},
             {c::Currency, "EURO", "Geben Sie bitte nicht mehr als 3 Zeichen ein."},
             {c::Factor, "abc", str::EnterNumber},
             {c::Factor, "-0.5", "Geben Sie bitte eine Zahl zwischen 0 und 655.35 ein."},
             {c::Factor, "700", "Geben Sie bitte eine Zahl zwischen 0 und 655.35 ein."},
             {c::Monitor, "4", "Geben Sie bitte eine ganze Zahl zwischen 5 und 255 ein."},
             {c::Monitor, "256", "Geben Sie bitte eine ganze Zahl zwischen 5 und 255 ein."},
         }) {
        ui.messages.clear();
        CConfigDialog d = Opened();
        controls.SetText(k.id, k.text);
        // Clearing the focus first proves that this call of Ok moved it to the refused field, and
        // not an earlier case.
        controls.focus = 0;
        EXPECT_FALSE(d.Ok(controls)) << k.text;
        ASSERT_EQ(ui.messages.size(), 1u) << k.text;
        EXPECT_EQ(ui.messages[0], k.message) << k.text;
        EXPECT_EQ(controls.focus, k.id) << k.text;
        // The fallback "(none)" comes back only if the key does not exist, so one refused field
        // must stop the whole write, including port settings that were valid.
        EXPECT_EQ(app.profile.ReadString("Ports", "Codec1Port", "(none)"), "(none)") << k.text;
    }
    // Empty numbers and a decimal comma pass.
    CConfigDialog d = Opened();
    controls.SetText(c::Prefix, "");
    controls.SetText(c::Numbers[1], "");
    controls.SetText(c::Factor, "0,15");
    EXPECT_TRUE(d.Ok(controls));
    // Ok leaves the parsed result in values(), with the comma read as the decimal point.
    EXPECT_DOUBLE_EQ(d.values().factor, 0.15);
}

TEST_F(ConfigDialogRules, OkWritesThePortsSectionWithTheParityMapping)
{
    app.profile.WriteInt("Ports", "Codec1Parity", 3); // mark: shown as None, written as 0
    CConfigDialog d = Opened();
    // This path is not among the list entries, so the port box has to accept free text as well as
    // a selection.
    controls.SetText(c::Port, "/tmp/virtual-port");
    d.OnPortSelection(controls);
    controls.SetCurrentIndex(c::Rate, 2);
    controls.SetChecked(c::Network, true);
    controls.SetChecked(c::Server, true);
    controls.SetText(c::Address, "10.0.0.7");
    ASSERT_TRUE(d.Ok(controls));
    // A reference to the live profile, so the loop below also sees what its own dialogs write.
    const Profile& p = app.profile;
    EXPECT_EQ(p.ReadString("Ports", "Codec1Port", ""), "/tmp/virtual-port");
    EXPECT_EQ(p.ReadString("Ports", "Codec1Rate", ""), "38400");
    EXPECT_EQ(p.ReadString("Ports", "Codec1Parity", ""), "0");
    EXPECT_EQ(p.ReadString("Ports", "Network", ""), "1");
    EXPECT_EQ(p.ReadString("Ports", "Server", ""), "1");
    EXPECT_EQ(p.ReadString("Ports", "Address", "x"), "10.0.0.7");

    // List order and stored parity codes differ for the last two entries: index 1 is stored as 2
    // and index 2 as 1, while index 0 stays 0. Writing the index unchanged would swap the two
    // parities on the line.
    for (const auto& [index, stored] : {std::pair{1, "2"}, std::pair{2, "1"}}) {
        CConfigDialog e = Opened();
        controls.SetCurrentIndex(c::Parity, index);
        ASSERT_TRUE(e.Ok(controls));
        EXPECT_EQ(p.ReadString("Ports", "Codec1Parity", ""), stored);
    }
}

TEST(DeviceTelegrams, ChargeUnitsAndFieldLayouts)
{
    EXPECT_EQ(ChargeUnitOf(0.12), 12);
    // The unit is rounded, not cut off: 2.999 gives 299.9 and becomes 300. The next value guards
    // the same rule, as 0.29 * 100 is slightly below 29 in double arithmetic and truncation would
    // yield 28.
    EXPECT_EQ(ChargeUnitOf(2.999), 300);
    EXPECT_EQ(ChargeUnitOf(0.29), 29);
    // After the leading 81 comes the unit with its low byte first: 300 = 1 * 256 + 44, hence 44,
    // 1. The currency is padded with zeros to three characters and closed by one more zero.
    EXPECT_EQ(ChargesData(300, "EU"), (std::vector<std::uint8_t>{81, 44, 1, 'E', 'U', 0, 0}));
    // Five character places and a closing zero follow the 72, so the length stays 7 whatever the
    // prefix.
    EXPECT_EQ(PrefixData("0"), (std::vector<std::uint8_t>{72, '0', 0, 0, 0, 0, 0}));
    // The name is followed by two zero bytes, a 12-character one by one.
    EXPECT_EQ(StoreIntoSlotData(3, "Telos"), (std::vector<std::uint8_t>{5, 3, 'T', 'e', 'l', 'o', 's', 0, 0}));
    const auto twelve = StoreIntoSlotData(0, "CDQ1000-7kHz");
    // Two leading bytes, twelve characters and a single zero make 15. With two zeros, as after a
    // shorter name, it would be 16.
    ASSERT_EQ(twelve.size(), 15u);
    EXPECT_EQ(twelve[13], 'z');
    EXPECT_EQ(twelve[14], 0);
    // An empty name still yields a complete telegram: two leading bytes and two zeros.
    EXPECT_EQ(StoreIntoSlotData(1, "").size(), 4u);
    EXPECT_EQ(LevelInCommand(2), "SET_LEVEL_IN 6");
    EXPECT_EQ(LevelOutCommand(3), "SET_LEVEL_OUT 9,500");
    // An index outside the list gives no command at all. This covers -1, the value of a list
    // without a selection, so an unknown level is not sent as some default.
    EXPECT_FALSE(LevelInCommand(-1));
    EXPECT_FALSE(LevelOutCommand(4));
}

// ---- With the codec simulator

class FrameSimConfigDialog : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        StartSim();
        // The model is reached through the simulator, which must therefore be started first; the
        // fixture keeps a plain pointer and does not delete it.
        model = &sim->InstallDeviceModel();
    }
    // Creates the frame and polls until the codec has reported everything once.
    void Connect()
    {
        CreateFrame();
        // Being connected is not enough: the poll must also have dropped to its slow period. A
        // failed ASSERT here leaves just this helper, and the calling test continues.
        ASSERT_TRUE(TickUntil([&] { return frame->connection().PcConnected() == 1 && frame->poll().Period() == Times().pollSlow; }));
        ASSERT_TRUE(posts.RunUntil(*frame, [&] { return frame->connection().ConfigurationCheckDue() == 0; }, 3000));
        // Drops the start-up traffic, so that Sent() afterwards shows what the dialog caused.
        sim->ClearReceived();
    }
    // Everything the codec received, without the poll requests: data bytes of control and
    // extension telegrams, texts of text commands.
    std::vector<std::string> Sent()
    {
        std::vector<std::string> out;
        for (const TelegrammTyp& t : Flush()) {
            const auto d = Data(t);
            if (t.type() == tt::Text) {
                out.push_back(TelegramText(t));
                continue;
            }
            // A poll request is recognised by one of the listed first bytes followed by exactly
            // three zeros. Settings such as {1, 36, 2, 0} pass because their second byte is not
            // zero. A new poll request in the frame has to be added here, or it turns up as a sent
            // setting.
            const bool poll = t.type() == tt::Control && d.size() == 4 && d[1] == 0 && d[2] == 0 && d[3] == 0 &&
                              (d[0] == 4 || d[0] == 21 || d[0] == 28 || d[0] == 29 || d[0] == 53 || d[0] == 56 ||
                               d[0] == 80 || d[0] == 82 || d[0] == 107 || d[0] == 27);
            // Among the extension telegrams those with 70 as second byte are kept, which is the
            // form that carries the monitor value; others of two or more bytes count as polling.
            const bool extensionPoll = t.type() != tt::Control && d.size() >= 2 && d[1] != 70;
            if (poll || extensionPoll)
                continue;
            std::string s = t.type() == tt::Control ? "l" : "e";
            for (int b : d)
                s += " " + std::to_string(b);
            out.push_back(s);
        }
        return out;
    }
    // Writes expected data in the same form as Sent() writes control telegrams, so both can be
    // compared as text. The int loop variable makes a character such as '0' appear as its number
    // 48.
    static std::string Bytes(const std::vector<std::uint8_t>& d)
    {
        std::string s = "l";
        for (int b : d)
            s += " " + std::to_string(b);
        return s;
    }

    sim::DeviceModel* model = nullptr;
};

TEST_F(FrameSimConfigDialog, OkAtOnceSendsNothingRewritesThePortsAndRebuildsTheLink)
{
    Connect();
    DialogDriver dialog(ui);
    ui.waitShows = 0;
    frame->OnCommand(ids::CmdConfiguration);
    EXPECT_EQ(dialog.runs, 1);
    // A new link: not connected until the codec answers it.
    EXPECT_EQ(frame->connection().PcConnected(), 0);
    ASSERT_NE(frame->link(), nullptr);
    EXPECT_TRUE(ui.waitShown);
    EXPECT_EQ(ui.waitText, str::WritingData);
    EXPECT_EQ(ui.waitLimit, Times().writingDataLimit);
    EXPECT_TRUE(posts.RunUntil(*frame, [&] { return !ui.waitShown; }, 3000)) << "the queue marker's echo closes the wait";
    // Checked after the queue has run, so a telegram that was merely waiting would be found.
    // Settings are sent by difference, and no field was edited.
    EXPECT_TRUE(Sent().empty());
    const Profile& p = app.profile;
    EXPECT_EQ(p.ReadString("Ports", "Codec1Port", ""), sim->SlavePath());
    EXPECT_EQ(p.ReadString("Ports", "Codec1Rate", ""), "9600");
    EXPECT_EQ(p.ReadString("Ports", "Codec1Parity", ""), "1");
    EXPECT_EQ(p.ReadString("Ports", "Network", ""), "0");
    EXPECT_EQ(p.ReadString("Ports", "Server", ""), "0");
    EXPECT_EQ(p.ReadString("Ports", "Address", "x"), "");
    EXPECT_TRUE(TickUntil([&] { return frame->connection().PcConnected() == 1; }));
}

TEST_F(FrameSimConfigDialog, CancelSendsNothingAndWritesNothing)
{
    Connect();
    DialogDriver dialog(ui);
    dialog.ok = false;
    // The edit matters: without a changed field, an empty Sent() would not show that cancelling
    // discards anything.
    dialog.edit = [](CConfigDialog&, RecordingSurface& s) { s.SetText(c::Prefix, "9"); };
    frame->OnCommand(ids::CmdConfiguration);
    EXPECT_EQ(frame->connection().PcConnected(), 1); // the link stays
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(app.profile.ReadString("Ports", "Codec1Rate", "(none)"), "(none)");
}

TEST_F(FrameSimConfigDialog, ChangedDeviceSettingsReachTheCodecAndComeBackInItsReports)
{
    Connect();
    // The expected list below depends on this: the device must have both ISDN and the command
    // channel.
    ASSERT_EQ(frame->status().deviceFlags, 0x0C);
    DialogDriver dialog(ui);
    dialog.edit = [](CConfigDialog&, RecordingSurface& s) {
        s.SetText(c::Prefix, "0");
        s.SetText(c::Factor, "2.999");
        s.SetText(c::Currency, "CHF");
        s.SetText(c::Numbers[3], "1234");
        s.SetText(c::Numbers[5], "");
        s.SetCurrentIndex(c::CmdLevelIn, 1);
        s.SetText(c::Monitor, "20");
        s.SetCurrentIndex(c::MainLevelIn, 2);
        s.SetCurrentIndex(c::MainLevelOut, 5);
    };
    frame->OnCommand(ids::CmdConfiguration);
    // The frame takes over the new numbers at once, before the codec has reported them.
    std::array<std::string, 6> numbers = frame->status().numbers;
    EXPECT_EQ(numbers[3], "1234");
    std::vector<std::uint8_t> numbersData = NumbersData(numbers);
    // One leading byte and six fields of nine bytes: 1 + 6 * 9 = 55. A field holds up to 8 digits
    // and a closing zero. The sixth starts at 1 + 5 * 9 = 46 and is all zeros, since Numbers[5]
    // was emptied.
    EXPECT_EQ(numbersData.size(), 55u);
    EXPECT_EQ(std::vector<std::uint8_t>(numbersData.begin() + 46, numbersData.end()), std::vector<std::uint8_t>(9, 0));
    // The comparison fixes the order as well as the content. The two level commands go out as a
    // pair even though the input level alone was edited; the output level therefore repeats the
    // reported code 3, which is "9,500".
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          Bytes({72, '0', 0, 0, 0, 0, 0}),
                          Bytes({81, 44, 1, 'C', 'H', 'F', 0}),
                          Bytes(numbersData),
                          "SET_LEVEL_IN 3",
                          "SET_LEVEL_OUT 9,500", // the output level as the codec reported it
                          "e 129 70 20 0",
                          Bytes({1, 36, 2, 0}),
                          Bytes({1, 37, 5, 0}),
                      }));
    EXPECT_EQ(frame->status().chargeUnit, 300);
    EXPECT_EQ(surface.Text(ids::Charges), "0.00 CHF");

    // The codec took them: its reports bring them back.
    CodecStatus& st = frame->codecStatus();
    // The frame already holds the values just entered. Wiping them here makes their return
    // evidence of the codec's reports and not of the frame's own copy.
    st.prefixText.clear();
    st.numbers = {};
    st.currency.clear();
    st.chargeUnit = 0;
    st.extensionByte10 = 0;
    st.backupReport.inputLevelCode1 = st.backupReport.inputLevelCode2 = -1;
    st.codecImage.Set(36, 0);
    EXPECT_TRUE(TickUntil([&] {
        // numbers[0] was not edited. It must come back unchanged, because a change to one number
        // sends all six in a single telegram.
        return st.prefixText == "0" && st.numbers[3] == "1234" && st.numbers[0] == "4711001" && st.numbers[5].empty() &&
               st.currency == "CHF" && st.chargeUnit == 300 && st.extensionByte10 == 20 &&
               st.backupReport.inputLevelCode1 == 1 && st.backupReport.inputLevelCode2 == 3 && st.codecImage.Get(36) == 2 &&
               st.codecImage.Get(37) == 5;
    })) << "prefix " << st.prefixText << ", unit " << st.chargeUnit << ", monitor " << int(st.extensionByte10);
}

TEST_F(FrameSimConfigDialog, PrefixComparesWithoutCaseAndReachesACodecWithoutIsdn)
{
    // Changed before Connect, so that the first reports already carry this prefix.
    model->Change([](sim::DeviceState& s) { s.prefix = "ab"; });
    Connect();
    ASSERT_EQ(frame->status().prefixText, "ab");
    DialogDriver dialog(ui);
    dialog.edit = [](CConfigDialog&, RecordingSurface& s) { s.SetText(c::Prefix, "AB"); };
    frame->OnCommand(ids::CmdConfiguration);
    EXPECT_TRUE(Sent().empty());

    // Without an ISDN interface only the prefix goes out; numbers and charges stay.
    frame->codecStatus().deviceFlags = 0x04;
    frame->codecStatus().prefixText = "7";
    dialog.edit = [](CConfigDialog&, RecordingSurface& s) {
        s.SetText(c::Prefix, "9");
        s.SetText(c::Factor, "1");
        s.SetText(c::Numbers[0], "5");
    };
    frame->OnCommand(ids::CmdConfiguration);
    EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({72, '9', 0, 0, 0, 0, 0})});
}

TEST_F(FrameSimConfigDialog, ProtocolIsSentOnlyWhenTheCodecReportedOne)
{
    Connect();
    DialogDriver dialog(ui);
    // Zero means that no protocol is known. The dialog then checks neither button, and a choice
    // made there is neither sent nor remembered.
    ASSERT_EQ(frame->calls().State().isdnProtocol, 0);
    const auto chooseTr6 = [](CConfigDialog&, RecordingSurface& s) {
        s.SetChecked(c::Dss1, false);
        s.SetChecked(c::Tr6, true);
    };
    dialog.edit = [&](CConfigDialog& d, RecordingSurface& s) {
        EXPECT_FALSE(s.IsChecked(c::Dss1));
        EXPECT_FALSE(s.IsChecked(c::Tr6));
        chooseTr6(d, s);
    };
    frame->OnCommand(ids::CmdConfiguration);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(frame->calls().State().isdnProtocol, 0);

    frame->calls().SetIsdnProtocol(1);
    dialog.edit = chooseTr6;
    frame->OnCommand(ids::CmdConfiguration);
    // The telegram and the frame use different codes for Tr6: 0 after the 83 on the line, but 2 in
    // the frame's state and in the model.
    EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({83, 0})});
    EXPECT_EQ(frame->calls().State().isdnProtocol, 2);
    EXPECT_TRUE(posts.RunUntil(*frame, [&] { return model->state().isdnProtocol == 2; }, 2000));
}

TEST_F(FrameSimConfigDialog, KeypadAtNineSixHundredOddDoesNothing)
{
    Connect();
    DialogDriver dialog(ui);
    dialog.ok = false;
    // Set to zero after Connect, so that the count covers the button press alone.
    ui.waitShows = 0;
    dialog.edit = [](CConfigDialog& d, RecordingSurface& s) {
        EXPECT_TRUE(s.IsChecked(c::Keypad));
        // Mode 1 is already active at 9600 with parity 1, so the button must not start a switch.
        // The dialog is cancelled afterwards, which leaves the button as the one thing that could
        // have disturbed the link.
        d.OnModeButton(s, 1);
        EXPECT_FALSE(d.modeSwitched());
    };
    frame->OnCommand(ids::CmdConfiguration);
    EXPECT_EQ(ui.waitShows, 0);
    EXPECT_EQ(frame->connection().PcConnected(), 1);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(FrameSimConfigDialog, NormalSwitchesTheCodecsInterfaceAndStoresIntoTheStandardSlot)
{
    model->Change([](sim::DeviceState& s) { s.backup[16] = 12; }); // standard slot 12: none of the ten
    Connect();
    ASSERT_EQ(frame->status().backupReport.standardSlot, 12);
    DialogDriver dialog(ui);
    dialog.edit = [this](CConfigDialog& d, RecordingSurface& s) {
        // The switch happens during this call, while the dialog is still open: when it returns,
        // the wait is over, and the new rate and parity are in the controls and already in the
        // profile without OK.
        d.OnModeButton(s, 0);
        EXPECT_TRUE(d.modeSwitched());
        // The new line settings are in use already, so the dialog counts as unchanged and OK has
        // no reason to rebuild the link.
        EXPECT_FALSE(d.changed());
        EXPECT_EQ(ui.waitText, str::ModeSwitchWait);
        EXPECT_EQ(ui.waitLimit, Times().modeSwitchLimit);
        EXPECT_FALSE(ui.waitShown);
        EXPECT_EQ(s.CurrentIndex(c::Rate), 1);
        EXPECT_EQ(s.CurrentIndex(c::Parity), 0);
        EXPECT_TRUE(s.IsChecked(c::Normal));
        EXPECT_FALSE(s.IsChecked(c::Keypad));
        EXPECT_EQ(app.profile.ReadString("Ports", "Codec1Rate", ""), "19200");
        EXPECT_EQ(app.profile.ReadString("Ports", "Codec1Parity", ""), "0");
        // The codec took the switch on the old line and now understands only the new one.
        const auto rx = sim->Received();
        EXPECT_TRUE(std::any_of(rx.begin(), rx.end(), [](const sim::ReceivedTelegram& r) {
            // This telegram writes 13 into backup entry 19, which the model confirms below. It is
            // searched for among all received telegrams because others may surround it.
            return Data(r.telegram) == std::vector<int>{106, 19, 13, 0};
        }));
        EXPECT_EQ(model->state().backup[19], 13);
        sim->ClearReceived();
    };
    frame->OnCommand(ids::CmdConfiguration);
    // No set-up after OK (the switch came last), so the new link still runs and is connected.
    EXPECT_TRUE(TickUntil([&] { return frame->connection().PcConnected() == 1; }));
    const std::string name = frame->configSlots().names[0];
    ASSERT_FALSE(name.empty());
    std::vector<std::string> sent = Sent();
    // Keeps the slot telegrams and drops the remaining traffic of the new connection. The space
    // after the number matters: without it "l 5" would also match "l 53".
    sent.erase(std::remove_if(sent.begin(), sent.end(), [](const std::string& t) { return t.rfind("l 5 ", 0) != 0 && t.rfind("l 18 ", 0) != 0; }),
               sent.end());
    // Slot 12 is outside the ten slots, so the store falls back to slot 0 and keeps that slot's
    // name. The store comes first, then {18, 0} makes slot 0 the standard one.
    EXPECT_EQ(sent, (std::vector<std::string>{Bytes(StoreIntoSlotData(0, name)), Bytes({18, 0})}));
    EXPECT_EQ(frame->status().backupReport.standardSlot, 0);
    // 99 is a marker that the frame would not arrive at itself, so a return to 0 has to come from
    // a codec report.
    frame->codecStatus().backupReport.standardSlot = 99;
    EXPECT_TRUE(TickUntil([&] { return frame->status().backupReport.standardSlot == 0; })) << "the codec reports slot 0";
    EXPECT_EQ(model->state().backup[16], 0);
    EXPECT_EQ(sim->counters().wrongLine, 0u);
}

TEST_F(FrameSimConfigDialog, BusyPortOpensTheDialogAndItsOkSetsTheLinkUp)
{
    CCodecLink holder; // another program holds the port
    ASSERT_EQ(holder.Open(sim->SlavePath()), 1);
    // Must exist before CreateFrame, because the dialog opens during that call when the port
    // cannot be opened.
    DialogDriver dialog(ui);
    dialog.edit = [&](CConfigDialog& d, RecordingSurface&) {
        // Marked as changed without any edit: there is no working link, and OK has to set one up
        // even if the user accepts the values as they are.
        EXPECT_TRUE(d.changed());
        // Released between Open and Ok, so the first attempt meets a busy port and the one made by
        // OK finds it free.
        holder.Close();
    };
    CreateFrame();
    EXPECT_EQ(ui.messages, std::vector<std::string>{str::PortBusy});
    EXPECT_EQ(dialog.runs, 1);
    ASSERT_NE(frame->serialLink(), nullptr);
    EXPECT_TRUE(frame->serialLink()->IsOpen());
}

} // namespace
