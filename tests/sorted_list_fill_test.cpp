// Filling list and combo boxes on the offscreen platform: one SetItems gives the same items,
// data and order as clearing and adding them one by one, where a sorted box puts each item after
// every item that does not sort after it (case folded); the fill leaves nothing selected. Boxes
// over the compact item model keep the same order, data and selection as those with Qt's items.
#include <QComboBox>
#include <QListView>
#include <QListWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/qt_application.h"
#include "ui/item_list_model.h"
#include "ui/qt_surface.h"

namespace velin {
namespace {

using Items = std::vector<ControlSurface::ListItem>;

// The sorted box's rule, item by item, as a list box of the system inserts.
std::vector<std::pair<QString, int>> InsertedOneByOne(const Items& items)
{
    std::vector<std::pair<QString, int>> out;
    for (const auto& item : items) {
        const QString text = QString::fromLatin1(item.text.data(), static_cast<qsizetype>(item.text.size()));
        std::size_t pos = 0;
        while (pos < out.size() && QString::compare(out[pos].first, text, Qt::CaseInsensitive) <= 0)
            ++pos;
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(pos), {text, item.data});
    }
    return out;
}

Items Mixed()
{
    const char* const texts[] = {"Bonn",       "bonn",       "BONN [Mono]", "Bonn [mono]",  "\xC4rzte",
                                 "\xE4rzte",   "arzte",      "Zoo",         "*12 Z\xFCrich", "Z\xFCrich",
                                 "",           "  Leer",     "A",           "a",            "Kw Nr. 2 : Ulm",
                                 "Kw Nr. 10 : Ulm", "\xDF",  "ss",          "Bonn"};
    Items items;
    for (int i = 0; i < 120; ++i)
        items.push_back({texts[(i * 5) % std::size(texts)], i});
    return items;
}

class SortedListFill : public ::testing::Test {
protected:
    SortedListFill()
    {
        combo = new QComboBox(&root);
        combo->setObjectName("1050");
        list = new QListWidget(&root);
        list->setObjectName("138");
        plain = new QListWidget(&root);
        plain->setObjectName("200");
        compactCombo = new QComboBox(&root);
        compactCombo->setObjectName("1051");
        compactCombo->setModel(new ItemListModel(compactCombo));
        compactList = new QListView(&root);
        compactList->setObjectName("139");
        compactList->setModel(new ItemListModel(compactList));
        compactPlain = new QListView(&root);
        compactPlain->setObjectName("201");
        compactPlain->setModel(new ItemListModel(compactPlain));
    }
    std::vector<std::pair<QString, int>> Shown(int id) const
    {
        std::vector<std::pair<QString, int>> out;
        for (int i = 0; i < surface.ItemCount(id); ++i)
            out.emplace_back(QString::fromLatin1(surface.ItemText(id, i)), surface.ItemData(id, i));
        return out;
    }

    QWidget root;
    QComboBox* combo;
    QListWidget* list;
    QListWidget* plain;
    QComboBox* compactCombo;
    QListView* compactList;
    QListView* compactPlain;
    QtSurface surface{&root};
};

TEST_F(SortedListFill, OnePassGivesTheOrderOfAddingOneByOne)
{
    for (QWidget* w : std::initializer_list<QWidget*>{combo, list, compactCombo, compactList})
        w->setProperty("sorted", true);
    const Items items = Mixed();
    const auto expected = InsertedOneByOne(items);
    for (int id : {1050, 138, 1051, 139}) {
        surface.AddItem(id, "old", 99); // replaced by the fill
        surface.SetItems(id, items);
        EXPECT_EQ(Shown(id), expected) << id;
        EXPECT_EQ(surface.CurrentIndex(id), -1) << id;

        surface.ClearItems(id);
        for (const auto& item : items)
            surface.AddItem(id, item.text, item.data);
        EXPECT_EQ(Shown(id), expected) << id << ": one by one";
    }
    // One more item goes where the rule puts it.
    auto withOne = items;
    withOne.push_back({"bonn", 500});
    const auto expectedOne = InsertedOneByOne(withOne);
    for (int id : {1050, 139}) {
        const int at = surface.AddItem(id, "bonn", 500);
        EXPECT_EQ(Shown(id), expectedOne) << id;
        EXPECT_EQ(expectedOne[static_cast<std::size_t>(at)].second, 500) << id;
    }
}

TEST_F(SortedListFill, CompactOrderIsTheCaseFoldedCompareForEveryLatin1Character)
{
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            const std::string sa{static_cast<char>(a), 'x'};
            const std::string sb{static_cast<char>(b)};
            const QString qa = QString::fromLatin1(sa.data(), 2);
            const QString qb = QString::fromLatin1(sb.data(), 1);
            ASSERT_EQ(ItemListModel::SortsBefore(sa, sb), QString::compare(qa, qb, Qt::CaseInsensitive) < 0) << a << " " << b;
            ASSERT_EQ(ItemListModel::SortsBefore(sb, sa), QString::compare(qb, qa, Qt::CaseInsensitive) < 0) << a << " " << b;
        }
}

TEST_F(SortedListFill, CompactBoxesSelectAndClearAsItemBoxes)
{
    const Items items = {{"Celle", 3}, {"Aue", 1}, {"Bonn", 2}};
    for (int id : {1050, 200, 1051, 201}) {
        surface.SetItems(id, items);
        surface.SetCurrentIndex(id, 2);
        EXPECT_EQ(surface.CurrentIndex(id), 2) << id;
        EXPECT_EQ(surface.ItemData(id, 2), 2) << id;
        EXPECT_EQ(surface.ItemText(id, 3), "") << id;
        EXPECT_EQ(surface.ItemData(id, 3), -1) << id;
        surface.SetCurrentIndex(id, 7); // no such item: nothing is current
        EXPECT_EQ(surface.CurrentIndex(id), -1) << id;
        surface.ClearItems(id);
        EXPECT_EQ(surface.ItemCount(id), 0) << id;
        EXPECT_EQ(surface.CurrentIndex(id), -1) << id;
    }
    // The combo shows its current item's text, and a text chooses its item.
    surface.SetItems(1051, items);
    surface.SetText(1051, "Bonn");
    EXPECT_EQ(surface.CurrentIndex(1051), 2);
    EXPECT_EQ(surface.Text(1051), "Bonn");
    EXPECT_EQ(compactList->selectionModel()->selectedRows().size(), 0);
    surface.SetItems(139, items);
    surface.SetCurrentIndex(139, 1);
    ASSERT_EQ(compactList->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(compactList->selectionModel()->selectedRows()[0].row(), 1);
}

TEST_F(SortedListFill, UnsortedBoxesKeepTheGivenOrder)
{
    const Items items = {{"b", 1}, {"A", 2}, {"a", 3}};
    for (int id : {1050, 200, 1051, 201}) {
        surface.SetItems(id, items);
        EXPECT_EQ(Shown(id), (std::vector<std::pair<QString, int>>{{"b", 1}, {"A", 2}, {"a", 3}})) << id;
        surface.SetItems(id, {});
        EXPECT_EQ(surface.ItemCount(id), 0) << id;
    }
}

} // namespace
} // namespace velin
