// The "Call Button Einstellungen" dialog's rules on a recording surface with a scripted UI:
// opening in its forms, the questions when a slot is chosen, and what OK gives back.

#include <gtest/gtest.h>

#include "phonebook/call_button_dialog.h"
#include "phonebook/entry_editor.h"
#include "res/ids.h"
#include "res/strings.h"
#include "support/recording_surface.h"

using namespace velin;
using velin::testing::RecordingSurface;
using velin::testing::ScriptedUi;

namespace {

// Tests the dialog's rules without a window: the recording surface holds what the controls would
// show, and the scripted UI gives preset answers and collects the questions. The fixture's choice
// object is both input and result, so a test changes it, calls Open, reports chosen slots and
// reads it again after OnOk. Slot numbers run one ahead of the labels: 0 is the button for storing
// nowhere, and 1 to 10 stand for slotNames[0] to slotNames[9].
constexpr int kYes = 6, kNo = 7, kOverwrite = 1, kCancel = 2;

class CallButtonDialogTest : public ::testing::Test {
protected:
    // The names cover the cases the tests need: slot 1 is occupied by another configuration, slot
    // 3 differs from "Musik" only in case, slot 4 holds a second name and the others are empty.
    CallButtonDialogTest()
    {
        choice.name = "Genf";
        choice.configuration = "Musik";
        choice.instruction = str::SlotInstruction;
        choice.slotNames = {"VELIN", "", "musik", "Sprache", "", "", "", "", "", ""};
        choice.checksActive = true;
        choice.entry.numbers[0] = "22";
    }
    // Replaces the dialog of an earlier call but not the choice, surface or UI. What OnOk wrote
    // into the choice is therefore the input of the next opening unless the test resets it.
    CallButtonDialog& Open()
    {
        dialog = std::make_unique<CallButtonDialog>(surface, ui, ui, choice);
        dialog->Open();
        return *dialog;
    }
    // Gives the number of the checked button, or -1 for none. The loop goes on after the first hit
    // so that a second checked button fails the test.
    int Checked() const
    {
        int found = -1;
        for (int s = 0; s <= 10; ++s)
            if (surface.IsChecked(s == 0 ? ids::ChoiceNoSlot : ids::ChoiceSlots[s - 1])) {
                EXPECT_EQ(found, -1) << "two radio buttons checked";
                found = s;
            }
        return found;
    }

    RecordingSurface surface;
    ScriptedUi ui;
    CallButtonChoice choice;
    // Declared last and so destroyed first, while the surface, UI and choice it was built with
    // still exist.
    std::unique_ptr<CallButtonDialog> dialog;
};

TEST_F(CallButtonDialogTest, OpeningPreselectsTheSlotNamedLikeTheConfigurationAndLabelsTheSlots)
{
    // Set beforehand so that the false expected after Open shows that opening clears it.
    choice.mustStore = true;
    Open();
    EXPECT_EQ(dialog->selected(), 3); // "musik" matches "Musik" without regard to case
    EXPECT_EQ(Checked(), 3);
    EXPECT_FALSE(choice.mustStore);
    EXPECT_EQ(surface.Text(ids::ChoiceSlots[0]), " 0 : VELIN");
    EXPECT_EQ(surface.Text(ids::ChoiceSlots[1]), " 1 : ");
    EXPECT_EQ(surface.Text(ids::ChoiceNoSlot), " keine speichern");
    EXPECT_EQ(surface.Text(ids::ChoiceName), "Genf");
    EXPECT_EQ(surface.Text(ids::ChoiceConfiguration), "Musik");
    EXPECT_EQ(surface.Text(ids::ChoiceInstruction), str::SlotInstruction);
    EXPECT_TRUE(surface.IsEnabled(ids::ChoiceSlots[1])); // something to store: empty slots take it

    // With no configuration to store, no slot is preselected. An empty slot has nothing to offer
    // and is disabled, while an occupied one can still be chosen for its name.
    choice.configuration.clear();
    Open();
    EXPECT_EQ(Checked(), 0);
    EXPECT_FALSE(surface.IsEnabled(ids::ChoiceSlots[1]));
    EXPECT_TRUE(surface.IsEnabled(ids::ChoiceSlots[0]));
}

TEST_F(CallButtonDialogTest, TitlesAndNumbersButtonByForm)
{
    const struct {
        int form;
        std::string title;
        bool numbers;
    } forms[] = {
        {CallButtonChoice::CallButton, "Call Button Einstellungen", true},
        {CallButtonChoice::Configuration, "Konfigurationsauswahl", false},
        {CallButtonChoice::SpeedDial, "Kurzwahlnummer Konfigurationsauswahl", true},
        {CallButtonChoice::Makeln, "Makelnummer Konfigurationsauswahl", true},
    };
    for (const auto& f : forms) {
        choice.form = f.form;
        Open();
        EXPECT_EQ(dialog->Title(), f.title);
        EXPECT_EQ(surface.Text(ids::ChoiceGroup), f.title);
        // Configuration is the one form that hides the numbers button.
        EXPECT_EQ(surface.Get(ids::ChoiceNumbers).visible, f.numbers) << f.title;
    }
}

TEST_F(CallButtonDialogTest, ChoosingAsksAndARefusalKeepsThePreviousSlot)
{
    Open(); // slot 2 ("musik") chosen
    ui.freeButtonResult = kNo;
    dialog->OnSlotChosen(0); // " keine speichern", answered No
    EXPECT_EQ(ui.messages.back(), str::DiscardConfigurationQuestion);
    EXPECT_EQ(dialog->selected(), 3);
    EXPECT_EQ(Checked(), 3);

    ui.freeButtonResult = kCancel;
    dialog->OnSlotChosen(1); // occupied by VELIN: "Abbrechen"
    EXPECT_EQ(ui.messages.back(), str::SlotOccupiedQuestion);
    EXPECT_EQ(dialog->selected(), 3);

    // The messages add up over the whole test, so "no question" is shown by an unchanged count.
    const std::size_t asked = ui.messages.size();
    dialog->OnSlotChosen(2); // an empty slot: no question
    EXPECT_EQ(ui.messages.size(), asked);
    EXPECT_EQ(Checked(), 2);

    ui.freeButtonResult = kYes;
    dialog->OnSlotChosen(0);
    // After Yes the choice of slot 0 stands, and OK then empties the configuration, leaving
    // nothing to store.
    EXPECT_EQ(dialog->selected(), 0);
    dialog->OnOk();
    EXPECT_EQ(choice.slot, 0);
    EXPECT_EQ(choice.configuration, "");
    EXPECT_FALSE(choice.mustStore);
}

TEST_F(CallButtonDialogTest, OkWorksOutWhetherTheConfigurationMustBeStored)
{
    // The slot holding the configuration (other spelling) still asks, and then must store:
    // the comparison on OK is exact.
    Open();
    ui.freeButtonResult = kOverwrite;
    dialog->OnSlotChosen(3);
    EXPECT_EQ(ui.messages.back(), str::SlotOccupiedQuestion);
    dialog->OnOk();
    EXPECT_EQ(choice.slot, 3);
    EXPECT_TRUE(choice.mustStore);
    EXPECT_EQ(choice.configuration, "Musik");

    // Exactly the same name: no store.
    choice.configuration = "Sprache";
    // Starts as true so that a false result cannot simply be the value left from before.
    choice.mustStore = true;
    Open();
    dialog->OnSlotChosen(4);
    dialog->OnOk();
    EXPECT_EQ(choice.slot, 4);
    EXPECT_FALSE(choice.mustStore);

    // Overwriting another slot's configuration.
    choice.configuration = "Musik";
    Open();
    // The scripted answer is still kOverwrite from the first part, so slot 1 is taken. Its name
    // "VELIN" differs from "Musik", which makes storing necessary.
    dialog->OnSlotChosen(1);
    dialog->OnOk();
    EXPECT_TRUE(choice.mustStore);

    // Nothing to store: the chosen slot's name becomes the configuration, without a question.
    choice.configuration.clear();
    Open();
    const std::size_t asked = ui.messages.size();
    dialog->OnSlotChosen(4);
    dialog->OnOk();
    EXPECT_EQ(ui.messages.size(), asked);
    EXPECT_EQ(choice.configuration, "Sprache");
    EXPECT_FALSE(choice.mustStore);
}

TEST_F(CallButtonDialogTest, WithoutChecksNothingIsAskedAndNumbersShowsTheEntry)
{
    choice.checksActive = false;
    Open();
    // An occupied slot and then no slot at all: the two choices that raise questions when checks
    // are active.
    dialog->OnSlotChosen(1);
    dialog->OnSlotChosen(0);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(dialog->selected(), 0);

    ui.onEntryEditor = [](const EntryEditorInput& in, EntryEditorResult&) {
        EXPECT_TRUE(in.readOnly);
        EXPECT_EQ(in.entry.numbers[0], "22");
        return true;
    };
    dialog->OnNumbers();
    // The expectations on the editor's input sit in the callback and would go unnoticed if it
    // never ran; the count proves that it did.
    EXPECT_EQ(ui.entryEditors, 1);
}

} // namespace
