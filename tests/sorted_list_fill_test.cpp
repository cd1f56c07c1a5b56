// Filling list and combo boxes on the offscreen platform: one SetItems gives the same items,
// data and order as clearing and adding them one by one, where a sorted box puts each item after
// every item that does not sort after it (case folded); the fill leaves nothing selected.
#include <QComboBox>
#include <QListWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/qt_application.h"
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
    QtSurface surface{&root};
};

TEST_F(SortedListFill, OnePassGivesTheOrderOfAddingOneByOne)
{
    combo->setProperty("sorted", true);
    list->setProperty("sorted", true);
    const Items items = Mixed();
    const auto expected = InsertedOneByOne(items);
    for (int id : {1050, 138}) {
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
    const int at = surface.AddItem(1050, "bonn", 500);
    auto withOne = items;
    withOne.push_back({"bonn", 500});
    const auto expectedOne = InsertedOneByOne(withOne);
    EXPECT_EQ(Shown(1050), expectedOne);
    EXPECT_EQ(expectedOne[static_cast<std::size_t>(at)].second, 500);
}

TEST_F(SortedListFill, UnsortedBoxesKeepTheGivenOrder)
{
    const Items items = {{"b", 1}, {"A", 2}, {"a", 3}};
    for (int id : {1050, 200}) {
        surface.SetItems(id, items);
        EXPECT_EQ(Shown(id), (std::vector<std::pair<QString, int>>{{"b", 1}, {"A", 2}, {"a", 3}})) << id;
        surface.SetItems(id, {});
        EXPECT_EQ(surface.ItemCount(id), 0) << id;
    }
}

} // namespace
} // namespace velin
