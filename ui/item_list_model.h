#pragma once
// The items of a list or combo box that may hold a whole phone book: each row is its Latin-1
// text in one shared buffer and its data, about 20 bytes a row instead of an item object. A
// QListView or QComboBox over this model is driven through QtSurface like any list box.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <QAbstractListModel>

#include "control/control_surface.h"

namespace velin {

class ItemListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // The order of a sorted box: Latin-1 texts compared as QString::compare without regard to
    // case compares them (simple case folding, then length).
    static bool SortsBefore(std::string_view a, std::string_view b);

    int rowCount(const QModelIndex& parent = {}) const override;
    // Qt::DisplayRole: the text; Qt::UserRole: the data.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // QComboBox::clear removes all rows this way.
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

    void Clear();
    // Adds one item: a sorted box puts it after every item that does not sort after it, else at
    // the end. Returns its row.
    int Add(std::string_view text, int data, bool sorted);
    // Replaces every item; a sorted box sorts them once, equal texts in the order given.
    void SetAll(const std::vector<ControlSurface::ListItem>& items, bool sorted);

    std::string Text(int row) const;
    int Data(int row) const; // -1 for a row that does not exist

private:
    struct Row {
        std::uint32_t offset; // into texts_
        std::uint32_t size;
        int data;
    };
    std::string_view TextOf(const Row& row) const { return std::string_view(texts_).substr(row.offset, row.size); }
    Row Store(std::string_view text, int data);

    std::string texts_; // every row's text, back to back
    std::vector<Row> rows_;
};

} // namespace velin
