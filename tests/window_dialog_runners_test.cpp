// The window hands its frame the dialog runners it is given: a substituted runner is the one
// the commands reach.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/app_context.h"
#include "calls/calls.h"
#include "frame/main_frame.h"
#include "phonebook/phone_book_dialog.h"
#include "phonebook/phone_book_dialogs.h"
#include "res/ids.h"
#include "support/frame_fixture.h"
#include "support/qt_application.h"
#include "support/window_doubles.h"
#include "ui/main_window.h"
#include "ui/qt_ui_service.h"

namespace velin {
namespace {

// Answers the phone book command without a user: it records the path it is handed and returns a
// fixed choice. The test then checks both directions, the path that went in and the number slot
// that the result filled.
class ChosenPartner : public PhoneBookDialogs {
public:
    bool RunPhoneBookDialog(const PhoneBookDialogSetup& setup, PhoneBookDialogResult& result) override
    {
        // Prefix and number are given separately, so the "0123" found in slot 0 shows that the
        // caller joined "0" and "123".
        paths.push_back(setup.path);
        result.chosen.numbers[0] = "123";
        result.chosen.prefix = "0";
        return true;
    }
    // One entry per run, so the size also tells how often the command got here.
    std::vector<std::string> paths;
};

TEST(WindowDialogRunners, MenuCommandsReachTheRunnersGiven)
{
    // Locals are destroyed in reverse order: the window, declared last, goes before the app and
    // the doubles it was given by pointer.
    QTemporaryDir dir;
    AppContext app;
    testing::PrepareTestApp(dir, app);
    app.profile.WriteString("Ports", "Codec1Port", app.programDirectory + "/no-such-port");
    testing::RecordedMessages boxes;
    testing::ScriptedSettingsDialogs settings;
    ChosenPartner phoneBook;
    MainWindow window(app, nullptr, &boxes, DialogRunners{.phoneBook = &phoneBook, .settings = &settings});
    boxes.window = &window;
    settings.Attach(&window, window.Ui());
    ASSERT_TRUE(window.Create());
    EXPECT_EQ(settings.configurations, 1); // the missing port opened the configuration

    window.Frame().OnCommand(ids::CmdPcPhoneBook);
    ASSERT_EQ(phoneBook.paths.size(), 1u);
    EXPECT_EQ(phoneBook.paths[0], app.programDirectory + "/velin.nrs");
    EXPECT_EQ(window.Frame().calls().State().numberSlots[0], "0123");
}

} // namespace
} // namespace velin
