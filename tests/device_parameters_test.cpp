// Access protection numbers, TTL numbers and backup parameters on the frame: the fetches, the
// phone book lines of their reserved names (fed as status 105), the dialogs scripted through
// the Ui, and what reaches the codec, which the simulator records.
#include <gtest/gtest.h>

#include "control/config_slots.h"
#include "control/status_decoder.h"
#include "params/backup_parameters.h"
#include "params/backup_test.h"
#include "params/backup_parameters_dialog.h"
#include "params/number_set_dialog.h"
#include "params/number_sets.h"
#include "phonebook/call_button_choice.h"
#include "phonebook/device_phone_book.h"
#include "res/ids.h"
#include "res/strings.h"
#include "sim/device_model.h"
#include "support/frame_fixture.h"

namespace velin::testing {
namespace {

using Bytes = std::vector<int>;

// Scripts the two parameter dialogs. Each call first stores a copy of the data as the frame handed
// it over, then lets the test's handler edit the original, so the stored copies show the input and
// not the edits. Without a handler the dialog counts as cancelled.
class ParamsUi : public ScriptedUi {
public:
    bool RunNumberSetDialog(NumberSetDialogData& data) override
    {
        numberSets.push_back(data);
        return onNumberSet ? onNumberSet(data) : false;
    }
    bool RunBackupParametersDialog(BackupDialogData& data) override
    {
        backups.push_back(data);
        return onBackup ? onBackup(data) : false;
    }

    std::vector<NumberSetDialogData> numberSets;
    std::function<bool(NumberSetDialogData&)> onNumberSet;
    std::vector<BackupDialogData> backups;
    std::function<bool(BackupDialogData&)> onBackup;
};

// Builds the bytes of a text-carrying telegram: Text('<', 1, "222", true) gives '<', 1, '2', '2',
// '2', 0, 0. The filler is the second zero, which the entry-writing telegrams carry.
Bytes Text(int code, int a, const std::string& text, bool filler)
{
    Bytes d{code, a};
    d.insert(d.end(), text.begin(), text.end());
    d.push_back(0);
    if (filler)
        d.push_back(0);
    return d;
}
// The request is always nine bytes: "_inc1" leaves three zeros behind it, "b call" two. A name of
// more than eight characters would be cut.
Bytes Fetch(const std::string& name)
{
    Bytes d{'i'};
    d.insert(d.end(), name.begin(), name.end());
    d.resize(9, 0);
    return d;
}
// What StoreDeviceEntry sends for an entry with only these texts.
std::vector<Bytes> Store(const std::string& name, int slot, const std::string& prefix,
                         const std::array<std::string, 6>& numbers)
{
    std::vector<Bytes> out{Text('<', 0, prefix, true)};
    for (int i = 0; i < 6; ++i)
        out.push_back(Text('<', i + 1, numbers[i], true));
    out.push_back(Text('=', slot, name, true));
    return out;
}

class FrameSimParams : public FrameFixture {
protected:
    // Builds the frame here so that it gets the scripted dialogs of pui. The simulator has to run
    // before OnCreate for the frame to have a link, and the closing Flush drops the start-up
    // telegrams, so Sent() later shows only what a test caused.
    void SetUp() override
    {
        FrameFixture::SetUp();
        StartSim();
        frame = std::make_unique<CMainFrame>(app, surface, pui, window, clock, posts.Callback(), pui.Runners());
        frame->AddObserver(hooks);
        frame->OnCreate();
        ASSERT_NE(frame->link(), nullptr);
        Flush();
    }

    // A phone book line of the codec: kind, slot byte, name and text.
    void Line(int kind, int slotByte, const std::string& name, const std::string& text = {})
    {
        // Kind 0 carries the prefix and kinds 1 to 6 the numbers; name and text each end with a
        // zero. The status is decoded directly, so its effects, a dialog included, are over when
        // Line returns.
        std::vector<std::uint8_t> d{105, static_cast<std::uint8_t>(kind), static_cast<std::uint8_t>(slotByte)};
        d.insert(d.end(), name.begin(), name.end());
        d.push_back(0);
        d.insert(d.end(), text.begin(), text.end());
        d.push_back(0);
        DecodeStatus(*frame, MakeCodecTelegram(tt::Control, d));
    }
    // Every line of an entry, numbers only where given; the last line (number 6) ends it.
    void Entry(const std::string& name, const std::string& prefix, const std::string& number1 = {}, int slotByte = 0)
    {
        // As number 6 ends the entry, a waiting fetch can open its dialog inside the last Line
        // call. Handlers therefore have to be set before the entry that completes the fetch.
        Line(0, slotByte, name, prefix);
        Line(1, slotByte, name, number1);
        for (int k = 2; k <= 6; ++k)
            Line(k, slotByte, name);
    }
    // Status 107 with these settings (setting i is byte 7 + i).
    void Report107(std::initializer_list<std::pair<int, int>> settings)
    {
        // Settings 0 to 23 fit, setting 23 landing in the last byte, d[24]. Settings not listed
        // are reported as 0, so a second report also clears what an earlier one had set.
        std::vector<std::uint8_t> d(25, 0);
        d[0] = 107;
        for (auto [i, v] : settings)
            d[static_cast<std::size_t>(1 + i)] = static_cast<std::uint8_t>(v);
        DecodeStatus(*frame, MakeCodecTelegram(tt::Control, d));
    }
    // The bytes are passed on as given, without a length check, so a test can also send a report
    // that is too short.
    void Report115(std::vector<std::uint8_t> seven)
    {
        seven.insert(seven.begin(), 115);
        DecodeStatus(*frame, MakeCodecTelegram(tt::Control, seven));
    }
    // Takes everything sent since the last Flush. Text telegrams are put in the form 'T', 0, text,
    // 0 so that they compare with control data in one list. The queue marker does not show up
    // here: a list can be empty although its echo is still to come.
    std::vector<Bytes> Sent()
    {
        std::vector<Bytes> out;
        for (const TelegrammTyp& t : Flush())
            out.push_back(t.type() == tt::Text ? Text('T', 0, TelegramText(t), false) : Data(t));
        return out;
    }
    // Runs the link's notifications until the queue marker's echo closed the wait dialog.
    bool MarkerEchoed() { return posts.RunUntil(*frame, [this] { return !pui.waitShown; }, 3000); }

    ParamsUi pui;
};

// ---- Access protection numbers

TEST_F(FrameSimParams, AccessFetchAsksForTheSevenEntriesAndTheServiceLineOpensTheDialog)
{
    frame->codecStatus().deviceFlags = 0x10 | 0x20;
    frame->OnCommand(ids::CmdAccessNumbers);
    // The service entry is asked for last, so its answer can serve as the end of the whole fetch.
    std::vector<Bytes> fetches;
    for (const char* n : {"_inc1", "_inc2", "_inc3", "_inc4", "_inc5", "_inc6", "_incS"})
        fetches.push_back(Fetch(n));
    EXPECT_EQ(Sent(), fetches);
    EXPECT_TRUE(pui.waitShown);
    EXPECT_EQ(pui.waitText, "Bitte warten\nZugriffsnummern werden abgefragt");

    // The codec may answer in other letter case: "_INC2" still fills entries[1].
    Entry("_INC2", "", "222");
    // A kind outside 0 to 6 is a refusal. For this entry it neither opens the dialog nor ends the
    // waiting.
    Line(9, 0, "_inc3"); // no such entry
    EXPECT_TRUE(pui.numberSets.empty());
    Entry("_incS", "", "999");
    ASSERT_EQ(pui.numberSets.size(), 1u);
    const NumberSetDialogData& d = pui.numberSets[0];
    EXPECT_FALSE(pui.waitShown);
    EXPECT_FALSE(frame->accessNumbers().fetchWaiting);
    EXPECT_EQ(d.mode, NumberSetDialogData::Access);
    EXPECT_EQ(d.count, 4);
    EXPECT_EQ(d.entries[1].numbers[0], "222");
    EXPECT_EQ(d.entries[6].numbers[0], "999");
    // The access lines are the store's alone.
    EXPECT_TRUE(frame->devicePhoneBook().detail.name.empty());
    EXPECT_TRUE(Sent().empty()); // cancelled
}

TEST_F(FrameSimParams, AccessCountFollowsTheDeviceFlags)
{
    // Bit 0x10 limits the count to 4 where 0x08 alone gives 6; with 0x20 alone there are none, yet
    // the dialog still opens.
    const std::pair<int, int> cases[] = {{0x10 | 0x20, 4}, {0x08, 6}, {0x08 | 0x10, 4}, {0x20, 0}};
    for (auto [flags, count] : cases) {
        pui.numberSets.clear();
        frame->codecStatus().deviceFlags = flags;
        frame->OnCommand(ids::CmdAccessNumbers);
        // A refusal of the service entry ends the fetch just as its last line would, so one line
        // is enough per case.
        Line(0xFF, 0, "_incS");
        ASSERT_EQ(pui.numberSets.size(), 1u) << flags;
        EXPECT_EQ(pui.numberSets[0].count, count) << flags;
    }
}

TEST_F(FrameSimParams, SwitchingProtectionOnWithNoNumberChangedSendsOnlyTheSetting)
{
    frame->codecStatus().deviceFlags = 0x08;
    Report107({{4, 0x01}});
    frame->OnCommand(ids::CmdAccessNumbers);
    // Drops the seven fetches, leaving only the writes for the comparison below.
    Flush();
    pui.onNumberSet = [](NumberSetDialogData& d) {
        EXPECT_FALSE(d.enabled);
        d.enabled = true;
        return true;
    };
    Entry("_incS", "", "999");
    EXPECT_EQ(pui.waitText, str::ParamsWriting);
    // Protection is bit 0x02 of setting 4. The reported 0x01 becomes 0x03, so the bit that was
    // already set survives.
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{106, 4, 0x03, 0}}));
    EXPECT_TRUE(MarkerEchoed());
    // No new status 107 came in: the frame updates its own copy of the report when it sends the
    // setting.
    EXPECT_EQ(frame->status().backupReport.accessProtection, 1);
    EXPECT_FALSE(frame->OnUpdateCommand(ids::CmdTtlDialling));
}

TEST_F(FrameSimParams, AReportedPrefixIsEmptiedAndOnlyThatEntryWrittenBack)
{
    frame->codecStatus().deviceFlags = 0x08;
    frame->OnCommand(ids::CmdAccessNumbers);
    Entry("_inc2", "030", "222");
    Entry("_inc3", "", "333");
    // The handler accepts without editing, so the write that follows comes from the emptied prefix
    // alone.
    pui.onNumberSet = [](NumberSetDialogData&) { return true; };
    Flush();
    Entry("_incS", "", "");
    // "_inc3" came without a prefix and is not written. "_inc2" goes out whole, its number 222
    // included, because an entry is stored as one unit.
    EXPECT_EQ(Sent(), Store("_inc2", 0, "", {"222", "", "", "", "", ""}));
    EXPECT_EQ(frame->accessNumbers().entries[1].prefix, "");
}

TEST_F(FrameSimParams, AfterTheWaitLimitLateLinesOnlyUpdateTheEntries)
{
    frame->codecStatus().deviceFlags = 0x08;
    frame->OnCommand(ids::CmdAccessNumbers);
    // The test clock is moved just past the limit; the poll timer then notices it and gives up the
    // wait.
    clock.now += Times().accessFetchLimit + 1;
    frame->OnTimer(ids::TimerPoll);
    EXPECT_FALSE(pui.waitShown);
    EXPECT_FALSE(frame->accessNumbers().fetchWaiting);
    Entry("_incS", "", "999");
    EXPECT_TRUE(pui.numberSets.empty());
    EXPECT_EQ(frame->accessNumbers().entries[6].numbers[0], "999");
}

// ---- Menu rules

TEST_F(FrameSimParams, MenuEnablingFollowsFlagsMenuAndTheOtherSwitch)
{
    // Access needs 0x08 or 0x20, while TTL and backup need both 0x10 and 0x20. In setting 4,
    // protection (0x02) blocks the TTL item and TTL dialling (0x04) blocks the access item; backup
    // heeds neither. Without the full menu all three are off.
    const struct {
        int flags;
        int byteB;
        int fullMenu;
        bool access, ttl, backup;
    } cases[] = {
        {0x00, 0, 1, false, false, false}, {0x08, 0, 1, true, false, false}, {0x20, 0, 1, true, false, false},
        {0x10, 0, 1, false, false, false}, {0x30, 0, 1, true, true, true},   {0x30, 0x02, 1, true, false, true},
        {0x30, 0x04, 1, false, true, true}, {0x30, 0, 0, false, false, false},
    };
    for (const auto& c : cases) {
        frame->codecStatus().deviceFlags = c.flags;
        Report107({{4, c.byteB}});
        app.fullMenu = c.fullMenu;
        EXPECT_EQ(frame->OnUpdateCommand(ids::CmdAccessNumbers), c.access) << c.flags << " " << c.byteB;
        EXPECT_EQ(frame->OnUpdateCommand(ids::CmdTtlDialling), c.ttl) << c.flags << " " << c.byteB;
        EXPECT_EQ(frame->OnUpdateCommand(ids::CmdBackupParameters), c.backup) << c.flags << " " << c.byteB;
    }
}

// ---- TTL numbers

class FrameSimTtl : public FrameSimParams {
protected:
    // The names sit at index 0 to 9 while slot bytes count from 1, so slot 2 is "Slot 1" and slot
    // 0 stands for none. Flags 0x30 enable the TTL and backup items.
    void SetUp() override
    {
        FrameSimParams::SetUp();
        frame->codecStatus().deviceFlags = 0x30;
        for (int k = 0; k < 10; ++k)
            frame->configSlots().names[static_cast<std::size_t>(k)] = "Slot " + std::to_string(k);
    }
    // The command, then every entry as the codec answers it.
    void FetchAll()
    {
        // The dialog runs before this method returns, so onNumberSet must be set first. "_ttl3"
        // answers ahead of its turn and is the only one with a slot, which shows that lines are
        // matched by name and not by order.
        frame->OnCommand(ids::CmdTtlDialling);
        EXPECT_EQ(pui.waitText, "Bitte warten\nTelefonnummern werden abgefragt");
        Flush();
        Entry("_ttl3", "", "333", 2);
        for (int n : {1, 2, 4, 5, 6, 7, 8})
            Entry("_ttl" + std::to_string(n), "", std::to_string(n), 0);
    }
};

TEST_F(FrameSimTtl, LinesGiveSlotAndItsNameAndTheDialogGetsThem)
{
    FetchAll();
    ASSERT_EQ(pui.numberSets.size(), 1u);
    const NumberSetDialogData& d = pui.numberSets[0];
    EXPECT_EQ(d.mode, NumberSetDialogData::Ttl);
    EXPECT_EQ(d.count, 8);
    EXPECT_EQ(d.entries[2].configuration, "Slot 1");
    EXPECT_EQ(d.entries[2].slot, 2);
    EXPECT_EQ(d.entries[2].numbers[0], "333");
    EXPECT_EQ(d.entries[0].slot, 0);
    EXPECT_EQ(d.slotNames[9], "Slot 9");
    // A slot byte beyond 10 means none.
    Line(1, 11, "_ttl3", "333");
    // The dialog is long closed, but the line still reaches the stored entry and replaces its
    // earlier slot 2 and name.
    EXPECT_EQ(frame->ttlNumbers().entries[2].slot, 0);
    EXPECT_EQ(frame->ttlNumbers().entries[2].configuration, "");
}

TEST_F(FrameSimTtl, ASlotOnlyChangeWritesThatEntryWithItsSlot)
{
    pui.onNumberSet = [](NumberSetDialogData& d) {
        // Slot and name are set together, as the dialog data holds both: slot 3 goes with "Slot
        // 2".
        d.entries[4].slot = 3;
        d.entries[4].configuration = "Slot 2";
        return true;
    };
    FetchAll();
    // A changed slot alone is enough to send the entry's texts again; the slot itself travels in
    // the closing '=' telegram.
    EXPECT_EQ(Sent(), Store("_ttl5", 3, "", {"5", "", "", "", "", ""}));
    EXPECT_TRUE(MarkerEchoed());
}

TEST_F(FrameSimTtl, NoChangeSendsNothingButStillWaitsForTheMarker)
{
    pui.onNumberSet = [](NumberSetDialogData&) { return true; };
    FetchAll();
    EXPECT_EQ(pui.waitText, str::ParamsWriting);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(MarkerEchoed());
}

TEST_F(FrameSimTtl, SwitchingTtlDiallingSetsBitTwo)
{
    Report107({{4, 0x01}});
    pui.onNumberSet = [](NumberSetDialogData& d) {
        d.enabled = true;
        return true;
    };
    FetchAll();
    // TTL dialling is bit 0x04 of setting 4: 0x01 becomes 0x05, and the access item is blocked
    // from then on.
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{106, 4, 0x05, 0}}));
    EXPECT_EQ(frame->status().backupReport.ttlDialling, 1);
    EXPECT_FALSE(frame->OnUpdateCommand(ids::CmdAccessNumbers));
}

// ---- Backup parameters

class FrameSimBackup : public FrameSimParams {
protected:
    void SetUp() override
    {
        FrameSimParams::SetUp();
        frame->codecStatus().deviceFlags = 0x30;
        // 2 Mbit/s backup on; max time 2 h, alarm check 30 s, delay 5 s, lock 10 min, 3 attempts.
        Report107({{2, 5}, {3, 10}, {4, 0x02}, {5, 3}, {7, 0x44 | 0x01}, {14, 2}, {15, 30}, {23, 0x01}});
        Report115({0x00, 0x0E, 0x10, 1, 3, 5, 0});
    }
    // The command and the codec's answer, with the dialog doing what edit does.
    void Run(const std::function<void(BackupDialogData&)>& edit)
    {
        // After this the dialog has been accepted and the frame has sent its writes. The Flush
        // between command and answer removes the fetch, so Sent() then holds the writes alone.
        pui.onBackup = [edit](BackupDialogData& d) {
            edit(d);
            return true;
        };
        frame->OnCommand(ids::CmdBackupParameters);
        Flush();
        Entry("b call", "0", "4711");
    }
};

TEST_F(FrameSimBackup, FetchAsksForTheEntryAndTheDialogShowsTheReport)
{
    frame->backupTest().record.parametersArrived = false;
    frame->OnCommand(ids::CmdBackupParameters);
    // 0x73 is 115, the number of the status it asks for. The test parameters are requested ahead
    // of the phone book entry.
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0x73, 0, 0, 0}, Fetch("b call")}));
    EXPECT_EQ(pui.waitText, "Bitte warten\nParameter werden abgefragt");
    // The last byte is the level alarm; 7 counts as on just as 1 does.
    Report115({0xFF, 0xFF, 0xFF, 1, 3, 5, 7});
    // The prefix has 23 characters and is cut to 20. The name again matches regardless of case.
    Line(0, 0, "B CALL", "01234567890123456789012");
    // Number 6 ends the entry even though numbers 1 to 5 were not sent.
    Line(6, 0, "b call", "66");
    ASSERT_EQ(pui.backups.size(), 1u);
    const BackupDialogData& d = pui.backups[0];
    EXPECT_TRUE(d.backupOn);
    EXPECT_EQ(d.mode, 1);
    EXPECT_EQ(d.maxBackupHours, 2);
    EXPECT_EQ(d.alarmCheckSeconds, 30);
    EXPECT_EQ(d.isdnSetUpDelay, 5);
    EXPECT_EQ(d.lockMinutes, 10);
    EXPECT_EQ(d.maxAttempts, 3);
    EXPECT_TRUE(d.levelAlarm);
    EXPECT_EQ(d.entry.prefix, "01234567890123456789");
    EXPECT_EQ(d.entry.numbers[5], "66");
    // The device phone book's detail entry gets the lines too.
    EXPECT_EQ(frame->devicePhoneBook().detail.numbers[5], "66");
    EXPECT_TRUE(pui.questions.empty()); // cancelled
    EXPECT_TRUE(Sent().empty());
}

TEST_F(FrameSimBackup, BothModeBitsShowX21AndNoFetchWaitingLeavesLinesToTheDetailEntry)
{
    // No fetch is waiting yet, so the line reaches the detail entry and leaves the backup entry
    // empty.
    Line(1, 0, "b call", "1");
    EXPECT_EQ(frame->devicePhoneBook().detail.numbers[0], "1");
    EXPECT_EQ(frame->backupParameters().entry.numbers[0], "");
    // Bits 0x44 of setting 7 mean 2 Mbit/s backup and bit 0x02 of setting 23 means X.21. With both
    // set, X.21 (mode 2) wins.
    Report107({{4, 0}, {7, 0x44}, {23, 0x02}});
    Run([](BackupDialogData&) {});
    EXPECT_EQ(pui.backups.at(0).mode, 2);
}

TEST_F(FrameSimBackup, OkWithoutChangeSendsOnlyTheMarkerAndAsksForTheReset)
{
    pui.answerYes = false;
    Run([](BackupDialogData&) {});
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(pui.questions, std::vector<std::string>{str::BackupResetQuestion});
    EXPECT_TRUE(MarkerEchoed());
}

TEST_F(FrameSimBackup, YesToTheResetSendsWarm)
{
    // pui answers yes unless told otherwise, so accepting the dialog leads straight to the reset.
    Run([](BackupDialogData&) {});
    EXPECT_EQ(Sent(), (std::vector<Bytes>{Text('T', 0, "warm", false)}));
}

TEST_F(FrameSimBackup, ChangedValuesGoInTheirOrderAndTheModeAsThreeSettings)
{
    pui.answerYes = false;
    // The start values are 0x02, 0x45 and 0x01 for settings 4, 7 and 23. A mode change clears 0x44
    // in setting 7, then sets 0x02 in setting 23 for X.21 or 0x01 in setting 4 for TTL. All three
    // are sent even if one keeps its value. Other values go in the frame's order, 14, 2, 5,
    // whatever order they were edited in.
    const struct {
        std::string what;
        std::function<void(BackupDialogData&)> edit;
        std::vector<Bytes> sent;
        int byteB, byteA, byteC;
    } cases[] = {
        {"2 Mbit/s to X.21", [](BackupDialogData& d) { d.mode = 2; },
         {{106, 4, 0x02, 0}, {106, 7, 0x01, 0}, {106, 23, 0x03, 0}}, 0x02, 0x01, 0x03},
        {"backup off", [](BackupDialogData& d) { d.backupOn = false; },
         {{106, 4, 0x02, 0}, {106, 7, 0x01, 0}, {106, 23, 0x01, 0}}, 0x02, 0x01, 0x01},
        {"to TTL", [](BackupDialogData& d) { d.mode = 0; },
         {{106, 4, 0x03, 0}, {106, 7, 0x01, 0}, {106, 23, 0x01, 0}}, 0x03, 0x01, 0x01},
        {"values", [](BackupDialogData& d) {
             d.maxAttempts = 9;
             d.maxBackupHours = 4;
             d.isdnSetUpDelay = 0;
         },
         {{106, 14, 4, 0}, {106, 2, 0, 0}, {106, 5, 9, 0}}, 0x02, 0x45, 0x01},
    };
    for (const auto& c : cases) {
        // Each case on a fresh frame and codec.
        TearDown();
        // Brings back the reported start values, so no case builds on the settings of the one
        // before.
        SetUp();
        pui.answerYes = false;
        Run(c.edit);
        EXPECT_EQ(Sent(), c.sent) << c.what;
        const BackupParameterReport& r = frame->status().backupReport;
        EXPECT_EQ(r.bootModeByte1, c.byteB) << c.what;
        EXPECT_EQ(r.bootModeByte0, c.byteA) << c.what;
        EXPECT_EQ(r.bootModeByte2, c.byteC) << c.what;
    }
}

TEST_F(FrameSimBackup, LevelAlarmTravelsWithTheReportedTestParametersAndTheEntryIsWritten)
{
    pui.answerYes = false;
    Run([](BackupDialogData& d) {
        d.levelAlarm = true;
        d.entry.numbers[1] = "4712";
    });
    // The 'r' telegram repeats the reported 0x00 0x0E 0x10, 1, 3, 5 and changes only the last byte
    // from 0 to 1. The entry's eight telegrams follow it, with the prefix "0" kept.
    std::vector<Bytes> expected{{'r', 0x00, 0x0E, 0x10, 1, 3, 5, 1}};
    for (const Bytes& b : Store("b call", 0, "0", {"4711", "4712", "", "", "", ""}))
        expected.push_back(b);
    EXPECT_EQ(Sent(), expected);
    EXPECT_TRUE(frame->backupParameters().LevelAlarm());
}

TEST_F(FrameSimBackup, WithoutReportedTestParametersTheLevelAlarmIsNotSent)
{
    frame->backupTest().record.parametersArrived = false;
    // The 'r' telegram carries the level alarm together with the other test parameters. Three
    // bytes do not count as a report, so there is nothing to fill those with.
    Report115({0x00, 0x0E, 0x10}); // cut short: no parameters
    pui.answerYes = false;
    Run([](BackupDialogData& d) { d.levelAlarm = true; });
    EXPECT_TRUE(Sent().empty());
}

// ---- The simulator's side

TEST_F(FrameSimParams, TheSimulatorReportsWrittenSettingsAndTakesTheWarmReset)
{
    // The device model makes the simulator act on telegrams and answer them, so here the values
    // come back over the link and not from a status fed by hand.
    sim::DeviceModel& model = sim->InstallDeviceModel();
    frame->SendControl(106, 14, 7, 0);
    frame->SendControl(106, 23, 0x02, 0);
    frame->SendControl(106, 40, 9, 0); // beyond the report: ignored
    // Asks for status 107. The writes before it are seen only through this report: setting 14 as 7
    // hours, setting 23 as X.21 on.
    frame->SendControl(107, 0, 0, 0);
    ASSERT_TRUE(posts.RunUntil(*frame, [this] { return frame->status().backupReport.maxBackupHours == 7; }, 3000));
    EXPECT_EQ(frame->status().backupReport.bootModeByte2, 0x02);
    EXPECT_EQ(frame->status().backupReport.backupMode, 1);
    std::string answer;
    // Set before the command is sent, so the answer cannot arrive unnoticed.
    hooks.onTextTelegram = [&answer](const TelegrammTyp& t) { answer = TelegramText(t); };
    frame->link()->SendCommand("warm");
    ASSERT_TRUE(posts.RunUntil(*frame, [&answer] { return !answer.empty(); }, 3000));
    EXPECT_EQ(answer, "OK warm");
    EXPECT_EQ(model.state().warmResets, 1);
}

} // namespace
} // namespace velin::testing
