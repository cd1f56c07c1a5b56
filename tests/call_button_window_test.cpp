// The "Call Button Einstellungen" window on the offscreen platform, run through the UI service:
// its title and radio buttons, a refused choice going back, OK giving the choice.
#include <functional>

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/profile.h"
#include "phonebook/call_button_choice.h"
#include "res/ids.h"
#include "res/strings.h"
#include "support/qt_application.h"
#include "support/window_doubles.h"
#include "ui/call_button_dialog.h"
#include "ui/qt_phone_book_dialogs.h"
#include "ui/qt_ui_service.h"

namespace velin {
namespace {

// Runs the call button dialog as a modal window and clicks its real buttons. RunCallButtonDialog
// returns only when the window has closed, so the clicks are queued on a zero timer beforehand and
// run in the dialog's own event loop. The message double refuses to overwrite and records each
// question for the checks at the end. Child finds a control by its id as decimal object name and
// gives null for a null root or a missing control.
template <typename W>
W* Child(QWidget* root, int id)
{
    return root ? root->findChild<W*>(QString::number(id)) : nullptr;
}

TEST(CallButtonWindow, ServiceRunsTheDialogAndARefusedChoiceGoesBack)
{
    QWidget owner;
    Profile profile;
    SteadyClock clock;
    testing::RecordedMessages boxes{&owner};
    QtUiService ui{&owner, profile, clock, &boxes};
    QtPhoneBookDialogs dialogs{&owner, ui};
    std::vector<std::string> asked;
    boxes.onFreeButton = [&](const std::string& title, const std::string& text, const std::vector<MessageButton>& buttons,
                            int, int) {
        EXPECT_EQ(title, "Frage");
        EXPECT_EQ(buttons.at(0).label, str::OverwriteButton);
        asked.push_back(text);
        return 2; // "Abbrechen"
    };
    CallButtonChoice choice;
    choice.form = CallButtonChoice::Makeln;
    choice.name = "M0";
    choice.configuration = "Musik";
    // Slot 1 is occupied and slot 2 is free. No name equals "Musik", so the window opens with the
    // button for no slot checked.
    choice.slotNames = {"VELIN", "", "", "", "", "", "", "", "", ""};
    choice.checksActive = true;

    bool ran = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(qobject_cast<CallButtonWindow*>(dialog), nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Makelnummer Konfigurationsauswahl"));
        EXPECT_EQ(Child<QGroupBox>(dialog, ids::ChoiceGroup)->title(), dialog->windowTitle());
        auto* velin = Child<QRadioButton>(dialog, ids::ChoiceSlots[0]);
        auto* free = Child<QRadioButton>(dialog, ids::ChoiceSlots[1]);
        auto* none = Child<QRadioButton>(dialog, ids::ChoiceNoSlot);
        ASSERT_TRUE(velin && free && none);
        EXPECT_EQ(velin->text(), QStringLiteral(" 0 : VELIN"));
        EXPECT_TRUE(none->isChecked());
        free->click();
        EXPECT_TRUE(free->isChecked());
        velin->click(); // occupied, "Abbrechen": back to the free slot
        EXPECT_FALSE(velin->isChecked());
        EXPECT_TRUE(free->isChecked());
        Child<QPushButton>(dialog, ids::DialogOk)->click();
        // A failed ASSERT in the lambda leaves only the lambda, so this flag tells the test
        // whether all the steps were reached.
        ran = true;
    });
    EXPECT_TRUE(dialogs.RunCallButtonDialog(choice));
    ASSERT_TRUE(ran);
    // Exactly one question: clicking the free slot asked nothing.
    EXPECT_EQ(asked, std::vector<std::string>{str::SlotOccupiedQuestion});
    // The slot labelled 1 counts as 2, because 0 means no slot. Its empty name differs from
    // "Musik", so the configuration must be stored.
    EXPECT_EQ(choice.slot, 2);
    EXPECT_TRUE(choice.mustStore);
    EXPECT_EQ(choice.configuration, "Musik");
}

} // namespace
} // namespace velin
