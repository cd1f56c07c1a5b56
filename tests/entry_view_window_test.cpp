// The read-only entry view ("Betrachten" of a call button, "Nummern" of the call-button choice)
// on the offscreen platform: the operator reads, selects and copies the numbers, but cannot
// change them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "app/clock.h"
#include "app/profile.h"
#include "phonebook/entry_editor.h"
#include "res/ids.h"
#include "support/qt_application.h"
#include "ui/entry_editor_dialog.h"
#include "ui/qt_ui_service.h"

namespace velin {
namespace {

void Key(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(w, &release);
}

TEST(EntryView, EditsCanBeReadSelectedAndCopiedButNotChanged)
{
    QWidget owner;
    Profile profile;
    SteadyClock clock;
    QtUiService ui(&owner, profile, clock);

    EntryEditorInput in;
    in.readOnly = true;
    in.entry.name = "Studio Bonn";
    in.entry.prefix = "-B";
    in.entry.numbers = {"0228123456", "0228123457", "", "44", "", "9"};
    in.entry.configuration = "velin1.cfg";
    EntryEditorDialog dialog(in, ui, nullptr);
    dialog.show();

    std::vector<std::pair<int, std::string>> fields = {{ids::EditorName, in.entry.name},
                                                       {ids::EditorPrefix, in.entry.prefix}};
    for (std::size_t k = 0; k < 6; ++k)
        fields.emplace_back(ids::EditorNumbers[k], in.entry.numbers[k]);
    for (const auto& [id, text] : fields) {
        auto* edit = dialog.findChild<QLineEdit*>(QString::number(id));
        ASSERT_NE(edit, nullptr) << id;
        const QString expected = QString::fromLatin1(text);
        EXPECT_EQ(edit->text(), expected) << id;
        EXPECT_TRUE(edit->isEnabled()) << id; // drawn in the normal text colour
        EXPECT_TRUE(edit->isReadOnly()) << id;
        EXPECT_NE(edit->focusPolicy(), Qt::NoFocus) << id;

        // Typing, deleting and pasting change nothing.
        edit->setFocus();
        edit->end(false);
        Key(edit, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        Key(edit, Qt::Key_Backspace);
        QApplication::clipboard()->setText(QStringLiteral("999"));
        Key(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), expected) << id;

        // Select all and copy, from the keyboard.
        if (expected.isEmpty())
            continue;
        Key(edit, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(edit->selectedText(), expected) << id;
        Key(edit, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), expected) << id;
    }

    // The configuration is shown as the only item of its list, which cannot be changed.
    auto* configuration = dialog.findChild<QComboBox*>(QString::number(ids::EditorConfiguration));
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->count(), 1);
    EXPECT_EQ(configuration->currentText(), QStringLiteral("velin1.cfg"));
    EXPECT_FALSE(configuration->isEnabled());

    dialog.accept();
    ASSERT_TRUE(dialog.result().has_value());
    EXPECT_EQ(dialog.result()->entry.name, "Studio Bonn");
    EXPECT_EQ(dialog.result()->entry.numbers[0], "0228123456");
}

} // namespace
} // namespace velin
