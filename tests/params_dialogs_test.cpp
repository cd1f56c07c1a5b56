// The rules of the dialogs "Zugriffsschutz" (access protection and TTL numbers) and "Backup
// Parameter", on a recording surface with a scripted Ui.
#include <gtest/gtest.h>

#include "params/backup_parameters_dialog.h"
#include "params/number_set_dialog.h"
#include "phonebook/call_button_choice.h"
#include "phonebook/phone_book_dialog.h"
#include "res/ids.h"
#include "res/strings.h"
#include "support/recording_surface.h"

namespace velin {
namespace {

using testing::RecordingSurface;
using testing::ScriptedUi;

// The tests reach controls by resource id on the surface. These two, the list and the first number
// field, tell which entry the dialog shows.
constexpr int kList = ids::NumbersList;
constexpr int kNumber1 = ids::EditorNumbers[0];

// The scripted Ui with the call-button dialog and the warning of these dialogs.
class DialogUi : public ScriptedUi {
public:
    // The choice is copied before the script runs, so the tests see what the dialog handed in and
    // not what the script made of it. Without a script the answer is false, which plays a
    // cancelled dialog.
    bool RunCallButtonDialog(CallButtonChoice& choice) override
    {
        choices.push_back(choice);
        return onCallButton ? onCallButton(choice) : false;
    }
    void Warning(const std::string& title, const std::string& text) override { warnings.emplace_back(title, text); }

    std::vector<CallButtonChoice> choices;
    std::function<bool(CallButtonChoice&)> onCallButton;
    std::vector<std::pair<std::string, std::string>> warnings;
};

// Names and files run in parallel: index 1 holds "Konfig 2" and "velin2.cfg". The phone book tests
// rely on this pairing, since the picker gives back a file name while the dialog shows and stores
// the display name.
settings::ConfigTables Configs()
{
    settings::ConfigTables c{};
    for (int i = 0; i < settings::kConfigCount; ++i) {
        c.names[i] = "Konfig " + std::to_string(i + 1);
        c.files[i] = "velin" + std::to_string(i + 1) + ".cfg";
    }
    return c;
}

// A PC phone book choice as the picker gives it back.
std::function<bool(const PhoneBookDialogSetup&, PhoneBookDialogResult&)> Picks(const std::string& prefix,
                                                                               const std::string& number1,
                                                                               const std::string& configuration)
{
    // Capturing by value is needed: the parameters are references to temporaries made from
    // literals, and these are gone when the dialog calls the script later.
    return [=](const PhoneBookDialogSetup& setup, PhoneBookDialogResult& result) {
        // Both dialogs must open the phone book as a picker; any other view fails the test that
        // uses this script.
        EXPECT_EQ(setup.view, PhoneBookView::Picker);
        result.chosen.prefix = prefix;
        result.chosen.numbers[0] = number1;
        result.chosen.configuration = configuration;
        return true;
    };
}

// The dialog is declared last and so is destroyed first, before the surface, the Ui and the data
// it was built on. Tests preset fields of data, call Open, play the operator on the surface and
// read data again after OnOk.
class NumberSetDialogTest : public ::testing::Test {
protected:
    // Entry k gets the first number "10k", so the shown text tells the entry: "106" is entry 6.
    // Mode, count, configs and every numbers[0] are overwritten here; a test may preset other
    // fields such as slotNames or enabled beforehand.
    NumberSetDialog& Open(int mode, int count)
    {
        data.mode = mode;
        data.count = count;
        data.configs = Configs();
        for (std::size_t k = 0; k < data.entries.size(); ++k)
            data.entries[k].numbers[0] = "10" + std::to_string(k);
        dialog = std::make_unique<NumberSetDialog>(surface, ui, ui, data);
        dialog->Open();
        return *dialog;
    }
    // As with a real list, the surface already shows the new item when the handler runs. The
    // dialog therefore has to save the old entry by its own record of the current one, and must
    // set the list back if it refuses the change.
    void Choose(int item)
    {
        surface.SetCurrentIndex(kList, item);
        dialog->OnSelectionChange();
    }
    std::vector<std::string> Items() const
    {
        std::vector<std::string> out;
        for (const auto& item : surface.Get(kList).items)
            out.push_back(item.first);
        return out;
    }

    RecordingSurface surface;
    DialogUi ui;
    NumberSetDialogData data;
    std::unique_ptr<NumberSetDialog> dialog;
};

// List index and entry index differ in access mode. Four channels give five items, and the last of
// them, index 4, stands for entry 6.
TEST_F(NumberSetDialogTest, AccessListCountsChannelsAndTheServiceItemShowsItsEntry)
{
    Open(NumberSetDialogData::Access, 4);
    EXPECT_EQ(Items(), (std::vector<std::string>{"B-Kanal 1", "B-Kanal 2", "B-Kanal 3", "B-Kanal 4",
                                                  "Service Zugriffsnummer"}));
    EXPECT_EQ(dialog->Title(), "Zugriffsschutz");
    EXPECT_EQ(surface.Text(ids::NumbersEnabled), "Zugriffsschutz");
    for (int id : {ids::NumbersConfigLabel, ids::NumbersConfig, ids::NumbersChoose, ids::NumbersPrefixLabel,
                   ids::EditorPrefix})
        EXPECT_FALSE(surface.Get(id).visible) << id;
    // No item has been chosen yet, so opening itself must have loaded entry 0.
    EXPECT_EQ(surface.Text(kNumber1), "100");

    Choose(4);
    EXPECT_EQ(dialog->CurrentEntry(), 6);
    EXPECT_EQ(surface.Text(kNumber1), "106");
}

// With a count of 0 the service item moves up to index 0 but still stands for entry 6, so opening
// must translate the index before it loads the first number.
TEST_F(NumberSetDialogTest, WithoutChannelsOnlyTheServiceItem)
{
    Open(NumberSetDialogData::Access, 0);
    EXPECT_EQ(Items(), std::vector<std::string>{"Service Zugriffsnummer"});
    EXPECT_EQ(dialog->CurrentEntry(), 6);
    EXPECT_EQ(surface.Text(kNumber1), "106");
}

// The pin is not simply the item number: number 1 is on pin 1, but number 5 is on pin 6 and number
// 8 on pin 9. The expected texts also hold two blanks before a one-digit pin.
TEST_F(NumberSetDialogTest, TtlItemsNameTheirPinsAndShowTheTtlControls)
{
    Open(NumberSetDialogData::Ttl, 8);
    ASSERT_EQ(Items().size(), 8u);
    EXPECT_EQ(Items()[0], "Nummer 1 (User-I/O Pin  1)");
    EXPECT_EQ(Items()[4], "Nummer 5 (User-I/O Pin  6)");
    EXPECT_EQ(Items()[7], "Nummer 8 (User-I/O Pin  9)");
    EXPECT_EQ(dialog->Title(), "TTL Rufnummern");
    for (int id : {ids::NumbersConfigLabel, ids::NumbersConfig, ids::NumbersChoose, ids::EditorPrefix})
        EXPECT_TRUE(surface.Get(id).visible) << id;
    // There is no service item in this mode, so list index 7 is entry 7.
    Choose(7);
    EXPECT_EQ(dialog->CurrentEntry(), 7);
}

// Two paths write an entry back: the selection change saves entry 0 before entry 2 is loaded, and
// OnOk saves entry 2, which is still shown. Entry 1 was never shown and must keep "101".
TEST_F(NumberSetDialogTest, EditsAreKeptPerEntryAndOkTakesTheShownOne)
{
    // Starting from true makes the final check meaningful, as false is what an untouched dialog
    // would start with.
    data.enabled = true;
    Open(NumberSetDialogData::Access, 6);
    surface.SetText(kNumber1, "555");
    Choose(2);
    surface.SetText(ids::EditorNumbers[5], "777");
    surface.SetChecked(ids::NumbersEnabled, false);
    ASSERT_TRUE(dialog->OnOk());
    EXPECT_EQ(data.entries[0].numbers[0], "555");
    EXPECT_EQ(data.entries[2].numbers[5], "777");
    EXPECT_EQ(data.entries[1].numbers[0], "101");
    EXPECT_FALSE(data.enabled);
}

TEST_F(NumberSetDialogTest, TheCheckBoxEnablesItsDependants)
{
    Open(NumberSetDialogData::Ttl, 8);
    // The list is a dependant too, so no other entry can be picked while the box is unchecked.
    const int dependants[] = {ids::EditorPrefix, kNumber1, ids::EditorNumbers[5], kList, ids::NumbersChoose,
                              ids::NumbersConfig};
    for (int id : dependants)
        EXPECT_FALSE(surface.IsEnabled(id)) << id;
    // Setting the check on the surface stands for the click; the handler call after it is what
    // passes the new state on to the dependants.
    surface.SetChecked(ids::NumbersEnabled, true);
    dialog->OnEnabledCheck();
    for (int id : dependants)
        EXPECT_TRUE(surface.IsEnabled(id)) << id;
    EXPECT_TRUE(surface.IsEnabled(ids::NumbersPhoneBook));
}

// The text has 21 characters, one more than allowed. The check comes before the entry is saved, so
// entry 0 keeps "100" both after the refused change and after the refused OK.
TEST_F(NumberSetDialogTest, ALongTextStopsTheChangeAndOk)
{
    Open(NumberSetDialogData::Access, 6);
    surface.SetText(kNumber1, std::string(21, '1'));
    Choose(3);
    // This is compared before OnOk is called, so it counts the message of the selection change
    // alone.
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Geben Sie bitte nicht mehr als 20 Zeichen ein."});
    EXPECT_EQ(dialog->CurrentEntry(), 0);
    // Choose had already moved the list to 3. Without setting it back, the list would name one
    // entry while the fields show another.
    EXPECT_EQ(surface.CurrentIndex(kList), 0);
    EXPECT_FALSE(dialog->OnOk());
    EXPECT_EQ(data.entries[0].numbers[0], "100");
}

// The picked configuration "velin2.cfg" is dropped in access mode, while prefix and numbers are
// taken. The slot stays 0, which means none, as slots count from 1.
TEST_F(NumberSetDialogTest, PhoneBookInAccessModeTakesNumbersWithoutConfiguration)
{
    Open(NumberSetDialogData::Access, 6);
    ui.onPhoneBookDialog = Picks("030", "1234", "velin2.cfg");
    dialog->OnPhoneBook();
    ASSERT_TRUE(dialog->OnOk());
    EXPECT_EQ(data.entries[0].prefix, "030");
    EXPECT_EQ(data.entries[0].numbers[0], "1234");
    EXPECT_EQ(data.entries[0].configuration, "");
    EXPECT_EQ(data.entries[0].slot, 0);
}

// The lookup has two steps. "VELIN2.CFG" matches the file "velin2.cfg" regardless of case, which
// gives the name "Konfig 2"; that name stands in slotNames[3], so the slot is 4. As a slot was
// found, neither the warning nor the call-button dialog may appear.
TEST_F(NumberSetDialogTest, PhoneBookInTtlModeFindsTheSlotByDisplayName)
{
    data.slotNames[3] = "Konfig 2";
    Open(NumberSetDialogData::Ttl, 8);
    ui.onPhoneBookDialog = Picks("", "1234", "VELIN2.CFG");
    dialog->OnPhoneBook();
    EXPECT_EQ(surface.Text(ids::NumbersConfig), "Konfig 2");
    EXPECT_TRUE(ui.warnings.empty());
    EXPECT_TRUE(ui.choices.empty());
    ASSERT_TRUE(dialog->OnOk());
    EXPECT_EQ(data.entries[0].configuration, "Konfig 2");
    EXPECT_EQ(data.entries[0].slot, 4);
}

// "velin3.cfg" is known as "Konfig 3", but no slot holds that name. The dialog then warns and lets
// the operator choose a slot, passing on the item's text, the picked numbers and the current slot
// names.
TEST_F(NumberSetDialogTest, PhoneBookInTtlModeWarnsAndAsksForASlotWhenNoneHoldsTheConfiguration)
{
    data.slotNames[0] = "Konfig 1";
    Open(NumberSetDialogData::Ttl, 8);
    Choose(4);
    ui.onPhoneBookDialog = Picks("0", "99", "velin3.cfg");
    // The script plays an operator who stores the configuration in slot 7, which is index 6 of the
    // slot names.
    ui.onCallButton = [](CallButtonChoice& c) {
        c.slot = 7;
        c.slotNames[6] = "Konfig 3";
        return true;
    };
    dialog->OnPhoneBook();
    ASSERT_EQ(ui.warnings.size(), 1u);
    EXPECT_EQ(ui.warnings[0].first, "Hinweis");
    EXPECT_EQ(ui.warnings[0].second, str::TtlConfigNotStored);
    ASSERT_EQ(ui.choices.size(), 1u);
    const CallButtonChoice& c = ui.choices[0];
    EXPECT_EQ(c.form, CallButtonChoice::Configuration);
    EXPECT_FALSE(c.checksActive);
    EXPECT_EQ(c.name, "Nummer 5 (User-I/O Pin  6)");
    EXPECT_EQ(c.configuration, "Konfig 3");
    // Still 0 and not 7, because this copy was recorded before the script changed the choice.
    EXPECT_EQ(c.slot, 0);
    EXPECT_EQ(c.instruction, str::TtlSlotInstruction);
    EXPECT_EQ(c.slotNames[0], "Konfig 1");
    EXPECT_EQ(c.entry.numbers[0], "99");
    ASSERT_TRUE(dialog->OnOk());
    // The slot names come back along with the entry: OnOk must store both, or the entry would
    // point to slot 7 while data still has no name there.
    EXPECT_EQ(data.entries[4].slot, 7);
    EXPECT_EQ(data.entries[4].configuration, "Konfig 3");
    EXPECT_EQ(data.slotNames[6], "Konfig 3");
}

// These presets survive Open, which replaces just the first number of each entry.
TEST_F(NumberSetDialogTest, ChooseKeepsTheShownFieldsAndCancelChangesNothing)
{
    data.entries[1].configuration = "Konfig 1";
    data.entries[1].slot = 1;
    Open(NumberSetDialogData::Ttl, 8);
    Choose(1);
    // The number is typed but not yet saved when the call-button dialog opens. It must outlast
    // both the cancelled and the accepted run.
    surface.SetText(kNumber1, "4711");
    dialog->OnChoose(); // cancelled
    EXPECT_EQ(ui.choices.at(0).configuration, "Konfig 1");
    EXPECT_EQ(ui.choices.at(0).slot, 1);
    // Accepting with slot 0 and an empty configuration removes the assignment; the dialog must
    // take these empty values and not treat them as no change.
    ui.onCallButton = [](CallButtonChoice& c) {
        c.slot = 0;
        c.configuration.clear();
        return true;
    };
    dialog->OnChoose();
    EXPECT_EQ(surface.Text(kNumber1), "4711");
    ASSERT_TRUE(dialog->OnOk());
    EXPECT_EQ(data.entries[1].numbers[0], "4711");
    EXPECT_EQ(data.entries[1].slot, 0);
    EXPECT_EQ(data.entries[1].configuration, "");
}

// ---- "Backup Parameter"

class BackupDialogTest : public ::testing::Test {
protected:
    // Unlike the fixture above, this one changes nothing in data, so tests fill it completely
    // before the call. It may be called repeatedly; each call replaces the dialog.
    void Open()
    {
        dialog = std::make_unique<BackupParametersDialog>(surface, ui, ui, data);
        dialog->Open();
    }

    RecordingSurface surface;
    DialogUi ui;
    BackupDialogData data;
    std::unique_ptr<BackupParametersDialog> dialog;
};

// Mode 2 belongs to the X.21 button. Backup is off in the data, so the dependants start disabled
// and follow the check box after its handler has run.
TEST_F(BackupDialogTest, OpensWithTheValuesAndEnablesByBackupMode)
{
    data.mode = 2;
    data.maxBackupHours = 2;
    data.isdnSetUpDelay = 5;
    data.entry.prefix = "0";
    data.entry.numbers[5] = "66";
    Open();
    EXPECT_TRUE(surface.IsChecked(ids::BackupX21Radio));
    EXPECT_FALSE(surface.IsChecked(ids::BackupTtlRadio));
    EXPECT_EQ(surface.Text(ids::BackupMaxTime), "2");
    EXPECT_EQ(surface.Text(ids::BackupSetUpDelay), "5");
    EXPECT_EQ(surface.Text(ids::EditorNumbers[5]), "66");
    const int dependants[] = {ids::BackupMaxTime, ids::BackupMaxAttempts, ids::EditorPrefix, ids::EditorNumbers[5],
                              ids::BackupLevelAlarm};
    for (int id : dependants)
        EXPECT_FALSE(surface.IsEnabled(id)) << id;
    // The kind of backup can be chosen even while backup is off, so this button is no dependant.
    EXPECT_TRUE(surface.IsEnabled(ids::BackupTtlRadio));
    surface.SetChecked(ids::BackupMode, true);
    dialog->OnBackupCheck();
    for (int id : dependants)
        EXPECT_TRUE(surface.IsEnabled(id)) << id;
}

// The cases cover a value one above the upper limit, text, a negative number, an empty field and
// an overlong number. An empty field is refused and not read as 0.
TEST_F(BackupDialogTest, RefusedValuesNameTheirRange)
{
    const struct {
        int id;
        std::string text;
        std::string message;
    } cases[] = {
        {ids::BackupSetUpDelay, "11", "Geben Sie bitte eine ganze Zahl zwischen 0 und 10 ein."},
        {ids::BackupMaxTime, "256", "Geben Sie bitte eine ganze Zahl zwischen 0 und 255 ein."},
        {ids::BackupLockTime, "abc", "Geben Sie bitte eine ganze Zahl zwischen 0 und 255 ein."},
        {ids::BackupMaxAttempts, "-1", "Geben Sie bitte eine ganze Zahl zwischen 0 und 255 ein."},
        {ids::BackupAlarmInterval, "", "Geben Sie bitte eine ganze Zahl zwischen 0 und 255 ein."},
        {ids::EditorNumbers[2], std::string(21, '5'), "Geben Sie bitte nicht mehr als 20 Zeichen ein."},
    };
    for (const auto& c : cases) {
        // Each case needs fresh controls, messages and data; a bad text left from the case before
        // would be refused again and hide the result of this one.
        surface = RecordingSurface{};
        ui.messages.clear();
        data = BackupDialogData{};
        Open();
        surface.SetText(c.id, c.text);
        EXPECT_FALSE(dialog->OnOk()) << c.id;
        EXPECT_EQ(ui.messages, std::vector<std::string>{c.message}) << c.id;
        // A refused OK leaves data as it was, so the hours keep their initial 0 and do not take a
        // part of the input.
        EXPECT_EQ(data.maxBackupHours, 0);
    }
}

// The values sit on the upper limits, 255 and 10, which are still accepted. The leading blank in "
// 10" is accepted as well.
TEST_F(BackupDialogTest, OkTakesEveryFieldAndThePhoneBookFillsTheNumbers)
{
    Open();
    surface.SetChecked(ids::BackupMode, true);
    // The old button is cleared by hand, so exactly one of the two is checked without relying on
    // the surface to group them.
    surface.SetChecked(ids::BackupTtlRadio, false);
    surface.SetChecked(ids::Backup2MbitRadio, true);
    surface.SetText(ids::BackupMaxTime, "255");
    surface.SetText(ids::BackupSetUpDelay, " 10");
    surface.SetChecked(ids::BackupLevelAlarm, true);
    ui.onPhoneBookDialog = Picks("030", "12345", "velin1.cfg");
    // The phone book fills the shown fields; the values get into data with OnOk, like typed ones.
    dialog->OnPhoneBook();
    ASSERT_TRUE(dialog->OnOk());
    EXPECT_TRUE(data.backupOn);
    EXPECT_EQ(data.mode, 1);
    EXPECT_EQ(data.maxBackupHours, 255);
    EXPECT_EQ(data.isdnSetUpDelay, 10);
    EXPECT_TRUE(data.levelAlarm);
    EXPECT_EQ(data.entry.prefix, "030");
    EXPECT_EQ(data.entry.numbers[0], "12345");
}

} // namespace
} // namespace velin
