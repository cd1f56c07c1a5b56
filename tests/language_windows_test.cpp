// The windows in the locale's language: the test runs itself again in a child process under
// LC_ALL=en_US.UTF-8, de_DE.UTF-8 and C; the child chooses the language as the program does at
// start and checks the main window, its menus, a message box and "Rozadediz Konfiguration".

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "app/language.h"
#include "frame/settings_parts.h"
#include "res/ids.h"
#include "res/strings.h"
#include "settings/program_config_dialog.h"
#include "support/frame_fixture.h"
#include "support/qt_application.h"
#include "support/window_doubles.h"
#include "ui/main_window.h"
#include "ui/message_box.h"
#include "ui/program_config_dialog.h"
#include "ui/qt_message_boxes.h"
#include "ui/qt_surface.h"
#include "ui/qt_ui_service.h"
#include "ui/status_bars.h"

using namespace velin;
using velin::testing::FrameFixture;

namespace {

// One executable plays two roles, told apart by the environment variable named here. Without it,
// the LanguageChild tests skip themselves and the locale test starts the same executable once per
// locale, filtered to those tests. With it, they build the windows and compare the texts with the
// language the variable names. That language is passed separately from the locale, so a wrong
// choice fails instead of agreeing with itself. The parent judges a child by its exit code and its
// count of passed tests.
constexpr char kExpect[] = "VELIN_EXPECT_LANGUAGE";
constexpr int kYes = 6, kNo = 7; // the Windows ids the question box answers with

// The child's texts: German or English, as the parent expects.
class LanguageChild : public FrameFixture {
protected:
    void SetUp() override
    {
        // The skip returns before the frame fixture is set up. googletest then leaves out the test
        // body but still calls TearDown, which therefore must not rely on the frame.
        if (qEnvironmentVariableIsEmpty(kExpect))
            GTEST_SKIP() << "runs in the child process of LanguageWindows";
        english = qEnvironmentVariable(kExpect) == QLatin1String("en");
        FrameFixture::SetUp();
        UseLanguage(ChosenLanguage(nullptr)); // as the program starts, before the settings
    }
    // The chosen language is not part of the fixture and would carry over into the next test, so
    // it is put back.
    void TearDown() override { UseLanguage(Language::German); }

    // Picks the expected text by the parent's choice, not by CurrentLanguage(). Lists are passed
    // as one text joined with '|' and split by the caller.
    QString Say(const char* german, const char* english_) const
    {
        return QString::fromUtf8(english ? english_ : german);
    }

    bool english = false;
};

TEST_F(LanguageChild, MainWindowAndItsMenus)
{
    EXPECT_EQ(CurrentLanguage(), english ? Language::English : Language::German);
    // The path names no device, so no codec can connect and the status bar text checked below is
    // the one for a missing connection.
    app.profile.WriteString("Ports", "Codec1Port", app.programDirectory + "/no-such-port");
    velin::testing::RecordedMessages boxes;
    velin::testing::ScriptedSettingsDialogs dialogs;
    MainWindow window(app, nullptr, &boxes, DialogRunners{.settings = &dialogs});
    // The doubles are declared before the window that is given their addresses, so they outlive
    // it. They learn the window's address only now, and before Create() can need them.
    boxes.window = &window;
    dialogs.Attach(&window, window.Ui());
    ASSERT_TRUE(window.Create());

    // qobject_cast gives null for a null pointer too, so an unknown id falls through to the last
    // line and the failed comparison names it.
    const auto text = [&window](int id) {
        QWidget* w = window.Surface().Find(id);
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return b->text();
        if (auto* g = qobject_cast<QGroupBox*>(w))
            return g->title();
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        return QStringLiteral("(no control %1)").arg(id);
    };
    EXPECT_EQ(text(ids::CmdConnect), Say("&Verbinden", "&Connect"));
    EXPECT_EQ(text(ids::CmdHangUp), Say("&Trennen", "&Hang up"));
    EXPECT_EQ(text(ids::ExpandCheck), Say("Erweitert", "Extended"));
    EXPECT_EQ(text(ids::RemoteGroup), Say("Fernsteuerung", "Remote control"));
    EXPECT_EQ(text(ids::ChargesLabel), Say("Gebühren:", "Charges:"));
    EXPECT_EQ(window.StatusBar()->PcLink()->Text(), Say("PC nicht verbunden", "PC not connected"));

    QStringList top;
    for (QAction* a : window.MenuBar()->actions())
        top << a->text();
    // Comparing the whole list also checks the number and order of the menus.
    EXPECT_EQ(top, Say("Telefon&buch|&System|&Hilfe", "Phone &book|&System|&Help").split(u'|'));
    ASSERT_NE(window.MenuAction(ids::CmdAbout), nullptr);
    EXPECT_EQ(window.MenuAction(ids::CmdAbout)->text(), Say("&Über Velin Rozadediz", "&About Velin Rozadediz"));
}

TEST_F(LanguageChild, MessageBoxAndTheProgramsSettingsDialog)
{
    QWidget owner;
    QString message, yes, no;
    // Question() blocks in the box's own event loop, so the look at the box is queued first and
    // runs inside that loop. The texts are copied out for the checks after it; without EndWith the
    // box would wait forever.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<CFreeButtonBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (auto* text = box->findChild<QTextEdit*>(QStringLiteral("text")))
            message = text->toPlainText();
        // A button that does not exist leaves an empty text, which fails the comparison below
        // instead of crashing here.
        yes = box->Button(kYes) ? box->Button(kYes)->text() : QString();
        no = box->Button(kNo) ? box->Button(kNo)->text() : QString();
        box->EndWith(kNo);
    });
    EXPECT_FALSE(QtMessageBoxes(&owner).Question(str::PortMissing));
    EXPECT_EQ(message, Say("Dieses Gerät gibt es nicht.", "There is no such device."));
    EXPECT_EQ(yes, Say("Ja", "Yes"));
    EXPECT_EQ(no, Say("Nein", "No"));

    MakeFrame();
    CVedevazirConfigDialog logic(ProgramConfigPartsOf(*frame));
    ProgramConfigurationWindow dialog(logic);
    EXPECT_EQ(dialog.windowTitle(), Say("Rozadediz Konfiguration", "Rozadediz Settings"));
    QStringList groups;
    for (QGroupBox* g : dialog.findChildren<QGroupBox*>())
        if (!g->title().isEmpty())
            groups << g->title();
    EXPECT_EQ(groups, Say("Konfigurationen|Fernsteuerungssignalnamen|Telefonbuch Datei|Erweitert",
                          "Configurations|Remote control signal names|Phone book file|Extended")
                          .split(u'|'));
    // Controls are found by object name, which is their id in decimal.
    auto* language = dialog.findChild<QComboBox*>(QString::number(ids::progconfig::Language));
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->itemText(0), Say("Automatisch", "Automatic"));
    auto* note = dialog.findChild<QLabel*>(QString::number(ids::progconfig::LanguageNote));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), Say("Die Sprache wechselt beim nächsten Start.", "The language changes at the next start."));
}

// Each locale runs the child tests in a process of their own (Qt reads the locale once).
TEST(LanguageWindows, TheLocaleChoosesTheWindowsLanguage)
{
    if (!qEnvironmentVariableIsEmpty(kExpect))
        GTEST_SKIP() << "the child process itself";
    struct Case {
        const char* locale;
        const char* expect;
    };
    for (const Case c : {Case{"en_US.UTF-8", "en"}, Case{"de_DE.UTF-8", "de"}, Case{"C", "de"}}) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(c.locale));
        env.insert(QStringLiteral("LANG"), QString::fromLatin1(c.locale));
        // LC_ALL already outranks LANG and LC_MESSAGES, but LANGUAGE is a preference list of its
        // own and could override the case's locale if inherited.
        env.remove(QStringLiteral("LANGUAGE"));
        env.remove(QStringLiteral("LC_MESSAGES"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QString::fromLatin1(kExpect), QString::fromLatin1(c.expect));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=LanguageChild.*")});
        // This is also false when the child cannot be started; the assertion then ends the loop,
        // so later locales are not tried.
        ASSERT_TRUE(child.waitForFinished(60000)) << c.locale;
        const QString out = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << c.locale << "\n" << out.toStdString();
        // Exit code 0 is not enough: a run whose filter matches nothing, or whose tests all skip,
        // ends with 0 too. The number must follow when a LanguageChild test is added or removed.
        EXPECT_TRUE(out.contains(QLatin1String("[  PASSED  ] 2 tests"))) << c.locale << "\n" << out.toStdString();
    }
}

} // namespace
