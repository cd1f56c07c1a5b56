// The phone book window and the entry editor as widgets on the offscreen platform: open, edit
// an entry in the modal editor, OK writes the file; refused texts keep the editor open.
#include <fstream>
#include <functional>
#include <iterator>

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/profile.h"
#include "phonebook/phone_book.h"
#include "res/ids.h"
#include "res/strings.h"
#include "support/qt_application.h"
#include "support/window_doubles.h"
#include "ui/entry_editor_dialog.h"
#include "ui/phone_book_dialog.h"
#include "ui/qt_phone_book_dialogs.h"
#include "ui/qt_ui_service.h"

namespace velin {
namespace {

// A record with only number 1 and the name; everything else stays zero. The replaced stretch is as
// long as the new text, so the record keeps its size. The name is written as bytes and must be
// Latin-1, at most 26 of them.
std::string Record(const std::string& name, const std::string& number1 = "")
{
    std::string r(kPhoneBookRecordSize, '\0');
    r.replace(21, number1.size(), number1);
    r.replace(147, name.size(), name);
    return r;
}

// The widgets carry their control id in decimal as object name, and the search goes through all
// levels below root. The result is null if root is null or no widget of that type has the id.
template <typename W>
W* Child(QWidget* root, int id)
{
    return root ? root->findChild<W*>(QString::number(id)) : nullptr;
}

// The text of a list view's row, and making a row the current one as a click does.
QString RowText(QListView* list, int row) { return list->model()->index(row, 0).data().toString(); }
// Only the current index is set, without a mouse event; the dialog learns of it through the
// selection.
void Choose(QListView* list, int row) { list->setCurrentIndex(list->model()->index(row, 0)); }

// Runs f on the modal dialog as soon as it is up (from inside its own event loop).
void WhenModal(std::function<void(QWidget*)> f)
{
    // Has to be called before the click that opens the dialog, because that click does not return
    // until the dialog is closed. The timer then fires in the dialog's loop. f gets null if no
    // modal dialog is up by then.
    QTimer::singleShot(0, [f = std::move(f)] { f(QApplication::activeModalWidget()); });
}

// Texts refused by the dialogs go to the recorded messages instead of real boxes, which would wait
// for a user.
class PhoneBookWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        setup.path = Path();
        setup.configs.names[0] = "Mono";
        setup.configs.files[0] = "velin1.cfg";
    }
    std::string Path() const { return dir.filePath("velin.nrs").toStdString(); }
    void Write(const std::string& bytes) const { std::ofstream(Path(), std::ios::binary) << bytes; }

    QTemporaryDir dir;
    // The members below take the address of owner or references to the profile and the clock, so
    // these come first: members are built in this order and destroyed in reverse.
    QWidget owner;
    Profile profile;
    SteadyClock clock;
    testing::RecordedMessages boxes{&owner};
    QtUiService ui{&owner, profile, clock, &boxes};
    QtPhoneBookDialogs dialogs{&owner, ui};
    PhoneBookDialogSetup setup;
    std::vector<std::string>& messages = boxes.messages;
};

TEST_F(PhoneBookWindowTest, EditAnEntryAndOkWritesTheFile)
{
    // Written in the wrong order on purpose: Bonn has to move to row 0, and Celle is then row 1.
    Write(Record("Celle", "2") + Record("Bonn", "1"));
    PhoneBookWindow window(setup, ui, &owner);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Telefonbuch"));
    auto* list = Child<QListView>(&window, ids::PhoneBookEntries);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(RowText(list, 0), QStringLiteral("Bonn"));
    EXPECT_EQ(list->currentIndex().row(), 0);
    Choose(list, 1); // Celle

    // A failed ASSERT in the callback leaves only the callback, not the test. The flag is set as
    // its last step, so checking it afterwards shows that all of it ran.
    bool edited = false;
    WhenModal([&](QWidget* editor) {
        ASSERT_NE(qobject_cast<EntryEditorDialog*>(editor), nullptr);
        auto* name = Child<QLineEdit>(editor, ids::EditorName);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), QStringLiteral("Celle"));
        name->setText(QStringLiteral("Zürich"));
        // Index 1 is the second number, empty until now; the first is left alone and must still be
        // "2" in the file.
        Child<QLineEdit>(editor, ids::EditorNumbers[1])->setText(QStringLiteral("22"));
        Child<QPushButton>(editor, ids::DialogOk)->click();
        edited = true;
    });
    // Blocks until the callback above has closed the editor, so the changed row can be checked
    // right after it.
    Child<QPushButton>(&window, ids::PhoneBookEdit)->click();
    ASSERT_TRUE(edited);
    EXPECT_EQ(RowText(list, 1), QStringLiteral("Zürich"));
    Child<QPushButton>(&window, ids::DialogOk)->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // The widgets work with Unicode, the result and the file with Latin-1, so the umlaut must come
    // back as one byte.
    EXPECT_EQ(window.logic().result().text, str::L1("Zürich"));

    // A fresh list read from the file shows what was really written, not what the window holds in
    // memory.
    PhoneBookList saved;
    saved.Load(Path());
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved.at(1).name, str::L1("Zürich"));
    EXPECT_EQ(saved.at(1).numbers[0], "2");
    EXPECT_EQ(saved.at(1).numbers[1], "22");
}

// Both attempts and the cancel run in one callback while the editor's loop is active. A refused OK
// must leave the editor and its fields alive, as the next step uses them again.
TEST_F(PhoneBookWindowTest, RefusedTextsKeepTheEditorOpen)
{
    PhoneBookWindow window(setup, ui, &owner);
    window.show();
    int attempts = 0;
    WhenModal([&](QWidget* editor) {
        auto* name = Child<QLineEdit>(editor, ids::EditorName);
        auto* ok = Child<QPushButton>(editor, ids::DialogOk);
        // One character over the limit of 20, which is stricter than the 26 bytes of the field in
        // the file.
        name->setText(QString(21, QLatin1Char('x')));
        ok->click();
        ++attempts;
        name->setText(QStringLiteral("Ölmühle \u20AC")); // the euro sign is not Latin-1
        ok->click();
        ++attempts;
        EXPECT_TRUE(editor->isVisible());
        Child<QPushButton>(editor, ids::DialogCancel)->click();
    });
    Child<QPushButton>(&window, ids::PhoneBookNew)->click();
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(messages, (std::vector<std::string>{"Geben Sie bitte nicht mehr als 20 Zeichen ein.", str::TextNotLatin1}));
    EXPECT_EQ(Child<QListView>(&window, ids::PhoneBookEntries)->model()->rowCount(), 0);
    // Closing without OK writes nothing, so the file that did not exist before still does not.
    window.reject();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path())));
}

TEST_F(PhoneBookWindowTest, ServiceRunsTheDialogAndGivesTheChoice)
{
    Write(Record("Bonn", "1") + Record("Aue", "7"));
    WhenModal([](QWidget* dialog) {
        ASSERT_NE(qobject_cast<PhoneBookWindow*>(dialog), nullptr);
        // The rows are sorted, Aue before Bonn, so row 1 is the first record of the file.
        Choose(Child<QListView>(dialog, ids::PhoneBookEntries), 1);
        Child<QPushButton>(dialog, ids::DialogOk)->click();
    });
    PhoneBookDialogResult result;
    ASSERT_TRUE(dialogs.RunPhoneBookDialog(setup, result));
    EXPECT_EQ(result.text, "Bonn");
    EXPECT_EQ(result.chosen.numbers[0], "1");

    // The same setup again, now cancelled: the return value alone tells the caller that no choice
    // was made.
    WhenModal([](QWidget* dialog) { Child<QPushButton>(dialog, ids::DialogCancel)->click(); });
    EXPECT_FALSE(dialogs.RunPhoneBookDialog(setup, result));
}

} // namespace
} // namespace velin
