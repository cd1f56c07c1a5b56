// The dialog "Rozadediz Konfiguration" as logic: opening values, validation, what OK writes and
// changes in the frame, the configuration file copy, the phone book hint, and the standard-slot
// telegram against the codec simulator.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <chrono>
#include <fstream>
#include <sys/stat.h>

#include "calls/calls.h"
#include "control/config_slots.h"
#include "calls/desktop_alerts.h"
#include "frame/settings_parts.h"
#include "res/ids.h"
#include "res/strings.h"
#include "settings/program_config_dialog.h"
#include "sim/device_model.h"
#include "support/frame_fixture.h"

using namespace velin;
using namespace velin::testing;
using velin::testing::FrameFixture;
using velin::testing::RecordingSurface;
namespace pc = velin::ids::progconfig;

namespace {

// Drives the program configuration dialog without a window. A hook in the recorded user interface
// opens the dialog on recorded controls, lets the test edit them and presses OK, while the frame's
// own command starts the whole run. The tests then compare three places: the settings file, the
// frame's state with its main surface, and the messages and questions the user would have seen.
// The last fixture repeats this with a connected codec simulator, to see which telegrams an OK
// sends.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so it is closed and flushed at the end of the statement; a read on
// the next line sees the full text. An existing file is truncated first.
void WriteAll(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class ProgramConfigDialog : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        MakeFrame();
        // The codec's slots carry the list's names: no alignment question unless a test asks.
        for (int n = 0; n < 10; ++n)
            frame->configSlots().names[static_cast<std::size_t>(n)] = settings::DefaultCfgName(n + 1);
        frame->configurations().ReloadTables();
        ui.answerYes = false;
        // Stands in for the modal dialog. Open must run before edit, because it fills the controls
        // and would overwrite what a test typed; the result of Ok goes back to the frame as the
        // dialog's result.
        ui.onProgramConfigDialog = [this](CVedevazirConfigDialog& d) {
            d.Open(controls);
            // An empty edit is skipped, so a test that sets none confirms exactly the values that
            // Open showed.
            if (edit)
                edit(d, controls);
            return d.Ok(controls);
        };
    }
    // Goes through the frame's command rather than calling the dialog, so what the frame does
    // after a successful OK is covered too.
    void Run() { frame->OnCommand(ids::CmdRozadedizConfig); }

    // The dialog's controls, separate from the inherited surface, which shows the frame's main
    // window. They outlive a single dialog, so a later Open has to replace what an earlier run
    // left.
    RecordingSurface controls;
    std::function<void(CVedevazirConfigDialog&, RecordingSurface&)> edit;
};

TEST_F(ProgramConfigDialog, OpeningShowsTheSettingsAndTheFramesState)
{
    // Keys count from 1 and the control arrays from 0: CfgName3 appears in Names[2], and TTLName2
    // in SignalNames + 1.
    app.profile.WriteString("CONFIG", "CfgName3", "Studio");
    app.profile.WriteString("TTL01", "TTLName2", "Rotlicht");
    // The frame keeps the idle time in milliseconds and the dialog shows seconds: 30000 is
    // expected as "30".
    frame->ChangeShutdownSetting({true, 30000});
    frame->calls().SetCloseConnOnExit(1);
    // Slots 0 to 9 have a button; 10 and 255 lie outside. Their expected -1 equals no k, so all
    // ten buttons must be off. As 10 follows 9 on the same controls, Open must also clear the
    // button checked before.
    for (const auto& [reported, button] : {std::pair{3, 3}, std::pair{9, 9}, std::pair{10, -1}, std::pair{255, -1}}) {
        frame->codecStatus().backupReport.standardSlot = static_cast<std::uint8_t>(reported);
        CVedevazirConfigDialog d(ProgramConfigPartsOf(*frame));
        d.Open(controls);
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(controls.IsChecked(pc::StandardSlots[k]), k == button) << reported << " " << k;
    }
    EXPECT_EQ(controls.Text(pc::Names[0]), "VELIN");
    EXPECT_EQ(controls.Text(pc::Names[2]), "Studio");
    EXPECT_EQ(controls.Text(pc::Files[9]), "Distri_6.cfg");
    EXPECT_EQ(controls.Text(pc::SignalNames), "Signal 1");
    EXPECT_EQ(controls.Text(pc::SignalNames + 1), "Rotlicht");
    EXPECT_EQ(controls.Text(pc::PhoneBookFile), "velin.nrs");
    EXPECT_EQ(controls.Text(pc::IdleTime), "30");
    EXPECT_TRUE(controls.IsChecked(pc::AutoExit));
    EXPECT_TRUE(controls.IsChecked(pc::CloseConnOnExit));
    EXPECT_FALSE(controls.IsChecked(pc::UseCfgsOnVelin));
    EXPECT_FALSE(controls.IsChecked(pc::AlignNow));
    EXPECT_EQ(controls.Text(pc::Title), "VELIN Rozadediz");
}

TEST_F(ProgramConfigDialog, RefusedNameOrIdleTimeKeepsTheDialogOpenAndWritesNothing)
{
    struct Case {
        int id;
        const char* text;
        const char* message;
    };
    // The name has 13 characters, one over the limit. The idle times lie just below 5 and just
    // above 600, and the empty text must be refused as well instead of counting as a number.
    for (const Case& k : std::vector<Case>{
             {pc::Names[4], "Dreizehn Zchn", "Geben Sie bitte nicht mehr als 12 Zeichen ein."},
             {pc::IdleTime, "4", "Geben Sie bitte eine ganze Zahl zwischen 5 und 600 ein."},
             {pc::IdleTime, "601", "Geben Sie bitte eine ganze Zahl zwischen 5 und 600 ein."},
             {pc::IdleTime, "", "Geben Sie bitte eine ganze Zahl zwischen 5 und 600 ein."},
         }) {
        ui.messages.clear();
        CVedevazirConfigDialog d(ProgramConfigPartsOf(*frame));
        d.Open(controls);
        controls.SetText(k.id, k.text);
        EXPECT_FALSE(d.Ok(controls)) << k.text;
        // Comparing the whole list proves that exactly one message came up, and the focus below
        // must be on the control that caused it.
        EXPECT_EQ(ui.messages, std::vector<std::string>{k.message}) << k.text;
        EXPECT_EQ(controls.focus, k.id) << k.text;
    }
    // The file was never created, so a refused OK did not save the fields that were valid either.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(app.settingsPath)));
    // The accepted side of both limits: 5 and 600 themselves, together with a name of exactly 12
    // characters.
    for (const char* edge : {"5", "600"}) {
        CVedevazirConfigDialog d(ProgramConfigPartsOf(*frame));
        d.Open(controls);
        controls.SetText(pc::Names[4], "Zwoelf Zchn!");
        controls.SetText(pc::IdleTime, edge);
        EXPECT_TRUE(d.Ok(controls)) << edge;
    }
}

TEST_F(ProgramConfigDialog, OkWritesTheSettingsAndTheFrameFollows)
{
    frame->ChangeShutdownSetting({true, frame->shutdown().Time()});
    // Started by hand so that there is a running timer for OK to stop; otherwise the check for a
    // stopped timer further down would prove nothing.
    ui.SetTimer(ids::TimerShutdown, 1000);
    edit = [](CVedevazirConfigDialog&, RecordingSurface& s) {
        s.SetText(pc::Names[1], "Reporter");
        s.SetText(pc::Files[1], "reporter.cfg");
        s.SetText(pc::Names[9], "");
        s.SetText(pc::SignalNames + 7, "Mikro");
        s.SetText(pc::PhoneBookFile, "/net/share/studio.nrs");
        s.SetChecked(pc::AutoExit, false);
        s.SetText(pc::IdleTime, "90");
        s.SetChecked(pc::CloseConnOnExit, true);
        s.SetChecked(pc::CallLog, true);
        s.SetChecked(pc::Notify, true);
        s.SetText(pc::Title, "Studio 3");
    };
    EXPECT_FALSE(frame->alerts().enabled());
    Run();
    const Profile& p = app.profile;
    EXPECT_EQ(p.ReadString("CONFIG", "CfgName2", ""), "Reporter");
    EXPECT_EQ(p.ReadString("CONFIG", "CfgFile2", ""), "reporter.cfg");
    // This row was not edited, yet it is in the file: OK writes the rows as a whole. The empty
    // default would show up here if the key were absent.
    EXPECT_EQ(p.ReadString("CONFIG", "CfgName1", ""), "VELIN");
    EXPECT_EQ(p.ReadString("TTL01", "TTLName8", ""), "Mikro");
    EXPECT_EQ(p.ReadString("Settings", "TelBook", ""), "/net/share/studio.nrs");
    EXPECT_EQ(p.ReadString("ShutDown", "Enabled", ""), "0");
    EXPECT_EQ(p.ReadString("ShutDown", "Time", ""), "90");
    EXPECT_EQ(p.ReadString("Extended", "CloseConnOnExit", ""), "1");
    // An unchecked box is written as "0", not left out.
    EXPECT_EQ(p.ReadString("Extended", "UseCfgsOnVelin", ""), "0");
    EXPECT_EQ(p.ReadString("Extended", "CallLog", ""), "1");
    EXPECT_EQ(p.ReadString("Extended", "Notify", ""), "1");
    EXPECT_TRUE(frame->alerts().enabled()) << "the alerts follow at once";
    EXPECT_EQ(p.ReadString("Settings", "TITLE", ""), "Studio 3");

    EXPECT_EQ(frame->configurations().Tables().names[1], "Reporter");
    EXPECT_EQ(surface.Text(ids::AnswerAsButtons[1]), "Reporter");
    EXPECT_EQ(surface.Text(ids::SignalFirst + 7), "Mikro");
    EXPECT_EQ(surface.Text(ids::SignalFirst), "Signal 1");
    // The configuration box holds the names that are not empty.
    ASSERT_EQ(surface.ItemCount(ids::ConfigurationCombo), 9);
    EXPECT_EQ(surface.ItemText(ids::ConfigurationCombo, 1), "Reporter");
    EXPECT_EQ(frame->shutdown().Setting().enabled, 0);
    // The 90 seconds in the file are 90000 ms in the frame, and the countdown restarts from the
    // full new time.
    EXPECT_EQ(frame->shutdown().Time(), 90000);
    EXPECT_EQ(frame->shutdown().Remaining(), 90000);
    EXPECT_FALSE(ui.TimerRunning(ids::TimerShutdown));
    EXPECT_EQ(frame->calls().State().closeConnOnExit, 1);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.questions.size(), 1u); // the list no longer matches the codec's slots
}

// The language list shows the setting and OK writes a changed choice, or takes the key out for
// "Automatisch"; an unchanged choice leaves the file's value as it is, also one it cannot read.
TEST_F(ProgramConfigDialog, LanguageChoiceWritesOrRemovesTheSettingWhenChanged)
{
    // The numbers are list positions: 0 automatic, 1 German, 2 English. " EN " is recognised
    // despite spaces and capitals. "fr" is shown as automatic, and since position 0 is also
    // chosen, nothing changed and "fr" stays in the file.
    struct Case {
        const char* before; // nullptr: no Language key
        int shown;
        int chosen;
        const char* after;  // "-": no key
    };
    const Case cases[] = {
        {nullptr, 0, 2, "en"}, {nullptr, 0, 1, "de"}, {"en", 2, 0, "-"}, {" EN ", 2, 1, "de"},
        {"de", 1, 1, "de"}, {"fr", 0, 0, "fr"}, {nullptr, 0, 0, "-"},
    };
    for (const Case& c : cases) {
        const std::string label = c.before ? c.before : "(none)";
        // The cases share one settings file, so each first sets or removes the key; otherwise it
        // would start from the previous case's result.
        if (c.before)
            app.profile.WriteString("Extended", "Language", c.before);
        else
            app.profile.RemoveKey("Extended", "Language");
        int shown = -1;
        // Captures shown and c by reference. That holds because Run is called in the same pass of
        // the loop; the function must not run after it.
        edit = [&](CVedevazirConfigDialog&, RecordingSurface& s) {
            shown = s.CurrentIndex(pc::Language);
            s.SetCurrentIndex(pc::Language, c.chosen);
        };
        Run();
        EXPECT_EQ(shown, c.shown) << label;
        EXPECT_EQ(app.profile.ReadString("Extended", "Language", "-"), c.after) << label << " -> " << c.chosen;
    }
    // The dialog was opened seven times on the same controls, so three entries also show that Open
    // refills the list instead of appending to it.
    ASSERT_EQ(controls.ItemCount(pc::Language), 3);
    EXPECT_EQ(controls.ItemText(pc::Language, 0), "Automatisch");
    EXPECT_EQ(controls.ItemText(pc::Language, 1), "Deutsch");
    EXPECT_EQ(controls.ItemText(pc::Language, 2), "English");
    EXPECT_EQ(controls.Text(pc::LanguageNote), str::L1("Die Sprache wechselt beim nächsten Start."));
}

TEST_F(ProgramConfigDialog, CancelWritesNothing)
{
    // Replaces the fixture's hook, so Ok is never called; returning false is what a cancelled
    // dialog reports.
    ui.onProgramConfigDialog = [this](CVedevazirConfigDialog& d) {
        d.Open(controls);
        controls.SetText(pc::Title, "Anders");
        return false;
    };
    Run();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(app.settingsPath)));
}

TEST_F(ProgramConfigDialog, AdoptingTheCodecsNamesDiscardsRowEdits)
{
    frame->configSlots().names[0] = "Im Codec";
    edit = [](CVedevazirConfigDialog&, RecordingSurface& s) {
        s.SetChecked(pc::UseCfgsOnVelin, true);
        s.SetText(pc::Names[0], "Getippt");
    };
    Run();
    // The typed name must not reach the file: the "(none)" default can come back only if the key
    // is absent.
    EXPECT_EQ(app.profile.ReadString("CONFIG", "CfgName1", "(none)"), "(none)");
    EXPECT_EQ(app.profile.ReadString("Extended", "UseCfgsOnVelin", ""), "1");
    EXPECT_EQ(frame->configurations().AdoptsCodecSlotNames(), 1);
    EXPECT_EQ(frame->configurations().Tables().names[0], "Im Codec");
    EXPECT_EQ(surface.ItemText(ids::ConfigurationCombo, 0), "Im Codec");
    // Slot 1 differs from the default list, but with adoption on the codec's names are the list,
    // so there is nothing to align and no question.
    EXPECT_TRUE(ui.questions.empty());
}

TEST_F(ProgramConfigDialog, SwitchingAdoptionOffWritesTheRowsAndAsksAgain)
{
    frame->configurations().SetAdoptsCodecSlotNames(true);
    frame->configSlots().answered = true; // answered with No before
    // Differs from the fifth default name, "Telos", so the list and the codec disagree once
    // adoption is off. The question must then come although it was answered before.
    frame->configSlots().names[4] = "Anderer";
    edit = [](CVedevazirConfigDialog&, RecordingSurface& s) {
        EXPECT_TRUE(s.IsChecked(pc::UseCfgsOnVelin));
        s.SetChecked(pc::UseCfgsOnVelin, false);
    };
    Run();
    EXPECT_EQ(app.profile.ReadString("CONFIG", "CfgName5", ""), "Telos");
    EXPECT_EQ(ui.questions.size(), 1u);

    // Unchanged, the answer stands; the one-time check box asks all the same.
    ui.questions.clear();
    edit = nullptr;
    Run();
    EXPECT_TRUE(ui.questions.empty());
    edit = [](CVedevazirConfigDialog&, RecordingSurface& s) { s.SetChecked(pc::AlignNow, true); };
    Run();
    EXPECT_EQ(ui.questions.size(), 1u);
}

TEST_F(ProgramConfigDialog, BrowsedConfigurationFileLandsInTheProgramDirectory)
{
    QTemporaryDir elsewhere;
    const std::string source = elsewhere.path().toStdString() + "/telos.cfg";
    WriteAll(source, "new");
    const std::string target = app.programDirectory + "/telos.cfg";
    WriteAll(target, "old");
    const std::string upper = app.programDirectory + "/TELOS.CFG";
    // Differs from the target only in letter case, so this needs a file system that tells the two
    // apart. It must keep its content throughout.
    WriteAll(upper, "upper");
    // The program directory spelled in other letter case counts as the program directory.
    std::string otherCase = app.programDirectory;
    for (char& ch : otherCase)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const std::string viaLink = elsewhere.path().toStdString() + "/prog";
    ASSERT_TRUE(QFile::link(QString::fromStdString(app.programDirectory), QString::fromStdString(viaLink)));

    struct Case {
        std::string chosen;
        std::string shown;
        std::string targetAfter;
    };
    // The order matters: the first case replaces "old" by "new", and the later ones check that it
    // stays. In the link case source and target are one file, which a plain copy onto itself could
    // empty.
    for (const Case& k : std::vector<Case>{
             {source, "telos.cfg", "new"},                   // another directory: copied, replacing
             {otherCase + "/TELOS.CFG", "TELOS.CFG", "new"}, // same directory, other case: no copy
             {viaLink + "/telos.cfg", "telos.cfg", "new"},   // the file itself by another way: kept
             {app.programDirectory + "/..", "telos.cfg", "new"}, // no file name: the row keeps its file
         }) {
        CVedevazirConfigDialog d(ProgramConfigPartsOf(*frame));
        d.Open(controls);
        controls.SetText(pc::Files[4], "telos.cfg");
        controls.SetText(pc::Names[4], "Telos neu"); // typed before browsing: kept
        ui.chosenFile = k.chosen;
        d.OnBrowseConfiguration(controls, 4);
        EXPECT_EQ(controls.Text(pc::Files[4]), k.shown) << k.chosen;
        EXPECT_EQ(controls.Text(pc::Names[4]), "Telos neu") << k.chosen;
        EXPECT_EQ(ReadAll(target), k.targetAfter) << k.chosen;
        EXPECT_EQ(ReadAll(upper), "upper") << k.chosen;
    }
    EXPECT_EQ(ui.fileDialogs.back(), (std::pair<std::string, std::string>{"cfg", str::ConfigFileFilter}));
    // Still just the two files made above, hidden ones included: no stray copy or temporary file
    // is left.
    EXPECT_EQ(QDir(QString::fromStdString(app.programDirectory)).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // A pipe is no file to copy: the row names it, nothing is read from it.
    const std::string pipe = elsewhere.path().toStdString() + "/pipe.cfg";
    // Opening a pipe without a writer for reading blocks, so an attempt to copy it would hang here
    // rather than fail.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(AdoptConfigurationFile(pipe, app.programDirectory), "pipe.cfg");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(app.programDirectory + "/pipe.cfg")));

    // Cancelled: nothing changes.
    CVedevazirConfigDialog d(ProgramConfigPartsOf(*frame));
    d.Open(controls);
    ui.chosenFile.reset();
    d.OnBrowseConfiguration(controls, 0);
    EXPECT_EQ(controls.Text(pc::Files[0]), "velin.cfg");
}

TEST_F(ProgramConfigDialog, NetworkHintComesBeforeEveryPhoneBookChoice)
{
    for (const NetworkRole role : {NetworkRole::Local, NetworkRole::Server, NetworkRole::Client}) {
        frame->connection().SetRole(role);
        ui.messages.clear();
        ui.fileDialogs.clear();
        ui.fileDialogAtMessage.clear();
        CVedevazirConfigDialog d(ProgramConfigPartsOf(*frame));
        d.Open(controls);
        ui.chosenFile = "/net/share/velin.nrs";
        d.OnBrowsePhoneBook(controls);
        d.OnBrowsePhoneBook(controls);
        const bool network = role != NetworkRole::Local;
        // Two choices give two hints in either network role and none locally, so the hint is not
        // limited to the first time.
        EXPECT_EQ(ui.messages, std::vector<std::string>(network ? 2 : 0, str::PhoneBookNetworkHint));
        // Holds the number of messages already shown when each file dialog opened. {1, 2} means
        // each hint came before its dialog; with the hint afterwards it would be {0, 1}.
        EXPECT_EQ(ui.fileDialogAtMessage, (network ? std::vector<std::size_t>{1, 2} : std::vector<std::size_t>{0, 0}));
        EXPECT_EQ(ui.fileDialogs.front().first, "nrs");
        EXPECT_EQ(controls.Text(pc::PhoneBookFile), "/net/share/velin.nrs"); // the full path, not copied
    }
}

// ---- The standard slot, with the codec simulator

class FrameSimProgramConfig : public ProgramConfigDialog {
protected:
    void SetUp() override
    {
        ProgramConfigDialog::SetUp();
        // The base fixture has already made a frame without a codec. It is destroyed before the
        // simulator starts, and a new one is created to connect to it.
        frame.reset();
        StartSim();
        model = &sim->InstallDeviceModel();
        CreateFrame();
        ui.answerYes = false;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Fires the poll timer by hand until the frame is connected and has settled to slow
        // polling, for at most 5 seconds. The condition that is always false makes RunUntil use
        // its whole time slice.
        while (!(frame->connection().PcConnected() == 1 && frame->poll().Period() == Times().pollSlow) &&
               std::chrono::steady_clock::now() < until) {
            frame->OnTimer(ids::TimerPoll);
            posts.RunUntil(*frame, [] { return false; }, Times().pollFast / 2);
        }
        // The loop above also ends on timeout, so the connection is checked here before the tests
        // rely on it.
        ASSERT_EQ(frame->connection().PcConnected(), 1);
        ASSERT_TRUE(posts.RunUntil(*frame, [&] { return frame->connection().ConfigurationCheckDue() == 0; }, 3000));
        // Drops the telegrams of the connection phase, so that the tests count only what an OK
        // sends.
        sim->ClearReceived();
    }
    std::vector<std::vector<int>> StandardSlotTelegrams()
    {
        std::vector<std::vector<int>> out;
        // Keeps control telegrams whose byte 6 is 18, the value that also leads the data compared
        // in the test. The test expects each call to return only what was sent since the last one.
        for (const TelegrammTyp& t : Flush())
            if (t.type() == tt::Control && t.bytes[6] == 18)
                out.push_back(Data(t));
        return out;
    }
    sim::DeviceModel* model = nullptr;
};

TEST_F(FrameSimProgramConfig, StandardSlotIsSentOnlyWhenItChanges)
{
    for (const int reported : {0, 9}) {
        // Set directly in the frame's status, with no poll before Run that could overwrite it. The
        // dialog opens with that button checked and OK finds it unchanged.
        frame->codecStatus().backupReport.standardSlot = static_cast<std::uint8_t>(reported);
        Run();
        EXPECT_TRUE(StandardSlotTelegrams().empty()) << reported;
    }
    // No button matches 10, so OK without a choice sends 0xFF for no slot, and the simulator's
    // backup data takes it over.
    frame->codecStatus().backupReport.standardSlot = 10;
    Run();
    EXPECT_EQ(StandardSlotTelegrams(), (std::vector<std::vector<int>>{{18, 0xFF, 0, 0}}));
    EXPECT_EQ(model->state().backup[16], 0xFF);

    edit = [](CVedevazirConfigDialog&, RecordingSurface& s) { s.SetChecked(pc::StandardSlots[4], true); };
    Run();
    EXPECT_EQ(StandardSlotTelegrams(), (std::vector<std::vector<int>>{{18, 4, 0, 0}}));
    // The codec reports it as its standard slot.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polls until the codec's own report brings the 4 back, which shows the round trip and not
    // just the sending. The check after the loop catches a timeout.
    while (frame->status().backupReport.standardSlot != 4 && std::chrono::steady_clock::now() < until) {
        frame->OnTimer(ids::TimerPoll);
        posts.RunUntil(*frame, [] { return false; }, Times().pollFast / 2);
    }
    EXPECT_EQ(frame->status().backupReport.standardSlot, 4);
}

} // namespace
