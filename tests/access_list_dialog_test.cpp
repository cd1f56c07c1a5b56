// The dialog "TCP/IP Zugriffsschutz" on the offscreen platform: typing twelve digits fills the
// four octets, "Hinzufügen" adds one item per address, check marks count only with OK.

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include "res/ids.h"
#include "support/qt_application.h"
#include "ui/access_list_dialog.h"

using namespace velin;

namespace {

// Finds a control by its resource id, which serves in decimal as the widget's object name.
// findChild gives null for an unknown id and also for a widget that is not a T; the expectation
// then prints the id.
template <typename T>
T* Control(QWidget& dialog, int id)
{
    T* w = dialog.findChild<T*>(QString::number(id));
    EXPECT_NE(w, nullptr) << id;
    return w;
}

// Types into whichever field of the dialog has the focus, one key at a time, as the operator does.
void Type(QWidget& dialog, const QString& text)
{
    for (const QChar c : text) {
        // Asked anew for each character, because the field that takes a third digit passes the
        // focus on. A pointer fetched before the loop would send all fifteen characters to the
        // first octet.
        QWidget* target = dialog.focusWidget();
        // A failing ASSERT returns from Type alone, and the calling test carries on.
        ASSERT_NE(target, nullptr);
        // The key code is 0, so the character travels in the event's text. sendEvent delivers at
        // once, so a focus change caused by this press is in effect when the next character looks
        // for its target.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

CIPAdresse Entry(int a, int b, int c, int d, const std::string& name, int permitted)
{
    return CIPAdresse::Make(a, b, c, d, name, permitted);
}

TEST(AccessListDialogWidget, TwelveDigitsFillTheFourOctetsAndAddingListsThemOnce)
{
    CAccessList list;
    AccessListDialog dialog(list);
    dialog.show();
    auto* first = Control<QLineEdit>(dialog, ids::AccessOctet1);
    first->setFocus();
    // With the content selected, the first digit replaces what the octet shows instead of being
    // added to it.
    first->selectAll();
    // Splits into 192, 168, 001, 020 and PC2. Octets need their leading zeros here, since the
    // third digit is what moves the focus; the twelfth digit moves it to the name field.
    Type(dialog, "192168001020PC2");
    EXPECT_EQ(first->text(), "192");
    EXPECT_EQ(Control<QLineEdit>(dialog, ids::AccessOctet1 + 1)->text(), "168");
    EXPECT_EQ(Control<QLineEdit>(dialog, ids::AccessOctet1 + 2)->text(), "001");
    EXPECT_EQ(Control<QLineEdit>(dialog, ids::AccessOctet1 + 3)->text(), "020");
    EXPECT_EQ(Control<QLineEdit>(dialog, ids::AccessName)->text(), "PC2");

    auto* add = Control<QPushButton>(dialog, ids::AccessAdd);
    add->click();
    add->click(); // the same address again
    auto* items = Control<QListWidget>(dialog, ids::AccessList);
    ASSERT_EQ(items->count(), 1);
    EXPECT_EQ(items->item(0)->text(), " 192.168.001.020   -   PC2");
    EXPECT_EQ(items->item(0)->checkState(), Qt::Unchecked);
    // The list item shows padded octets, but the access list finds the address in its plain form:
    // "001" and "020" were stored as 1 and 20.
    ASSERT_NE(list.Find("192.168.1.20"), nullptr);
}

TEST(AccessListDialogWidget, CheckMarksAreStoredOnlyByOk)
{
    CAccessList list;
    // Starts with permitted 0, so a 1 at the end can come from nothing but the check mark.
    list.Insert(Entry(10, 0, 0, 1, "A", 0));
    {
        // The inner block destroys the dialog before the list is read, so the expectation after it
        // also covers what closing and destruction do.
        AccessListDialog dialog(list);
        auto* items = Control<QListWidget>(dialog, ids::AccessList);
        items->item(0)->setCheckState(Qt::Checked);
        Control<QPushButton>(dialog, ids::DialogCancel)->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(list.Find("10.0.0.1")->permitted, 0);
    {
        AccessListDialog dialog(list);
        Control<QListWidget>(dialog, ids::AccessList)->item(0)->setCheckState(Qt::Checked);
        Control<QPushButton>(dialog, ids::DialogOk)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(list.Find("10.0.0.1")->permitted, 1);
}

TEST(AccessListDialogWidget, RemoveFollowsTheSelection)
{
    CAccessList list;
    list.Insert(Entry(10, 0, 0, 1, "A", 1));
    list.Insert(Entry(10, 0, 0, 2, "B", 0));
    AccessListDialog dialog(list);
    auto* remove = Control<QPushButton>(dialog, ids::AccessRemove);
    auto* items = Control<QListWidget>(dialog, ids::AccessList);
    // No row is current when the dialog opens, so there is nothing to remove yet.
    EXPECT_FALSE(remove->isEnabled());
    items->setCurrentRow(0);
    EXPECT_TRUE(remove->isEnabled());
    remove->click();
    EXPECT_EQ(items->count(), 1);
    // Removal reaches the access list at once, with no click on OK, unlike the check marks.
    EXPECT_EQ(list.Find("10.0.0.1"), nullptr);
    EXPECT_NE(list.Find("10.0.0.2"), nullptr);
}

} // namespace
