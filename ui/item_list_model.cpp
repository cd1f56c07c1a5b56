/*
 * Holds list rows as offset, size and data over one shared text buffer and serves them to Qt
 * views. Store appends a text and makes its row; inserting, removing and sorting then move only
 * the small rows, not the text. Changes to the rows stand between the begin and end calls that
 * keep attached views in step. The buffer grows with each Add and is given back only when the list
 * is emptied or refilled.
 */
#include "ui/item_list_model.h"

#include <algorithm>
#include <array>

#include <QChar>
#include <QString>

namespace velin {

namespace {

// Each Latin-1 character's simple case folding, as Qt folds it for a case-insensitive compare.
const std::array<char16_t, 256>& FoldTable()
{
    // Built once, on first use. The entries are 16 bits wide because a folding can leave Latin-1:
    // 0xB5, the micro sign, folds to U+03BC.
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[static_cast<std::size_t>(c)] = QChar(static_cast<char16_t>(c)).toCaseFolded().unicode();
        return t;
    }();
    return table;
}

} // namespace

bool ItemListModel::SortsBefore(std::string_view a, std::string_view b)
{
    const auto& fold = FoldTable();
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The cast to unsigned char keeps bytes from 0x80 up from becoming negative, and so wrong,
        // indexes where char is signed.
        const char16_t ca = fold[static_cast<unsigned char>(a[i])];
        const char16_t cb = fold[static_cast<unsigned char>(b[i])];
        if (ca != cb)
            return ca < cb;
    }
    return a.size() < b.size();
}

int ItemListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ItemListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= rows_.size())
        return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        const std::string_view text = TextOf(row);
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    }
    if (role == Qt::UserRole)
        return row.data;
    return {};
}

bool ItemListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || static_cast<std::size_t>(row) + static_cast<std::size_t>(count) > rows_.size())
        return false;
    beginRemoveRows({}, row, row + count - 1);
    rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
    // The text of removed rows stays in the buffer until the last row goes. Swapping with an empty
    // string then frees the memory, which clear() need not do.
    if (rows_.empty())
        std::string().swap(texts_);
    endRemoveRows();
    return true;
}

void ItemListModel::Clear()
{
    beginResetModel();
    std::vector<Row>().swap(rows_);
    std::string().swap(texts_);
    endResetModel();
}

ItemListModel::Row ItemListModel::Store(std::string_view text, int data)
{
    // The offset is the buffer's size before the append. Rows hold offsets rather than pointers,
    // so they stay right when the buffer moves as it grows.
    const Row row{static_cast<std::uint32_t>(texts_.size()), static_cast<std::uint32_t>(text.size()), data};
    texts_.append(text);
    return row;
}

int ItemListModel::Add(std::string_view text, int data, bool sorted)
{
    auto at = rows_.end();
    // The binary search needs the rows to be in SortsBefore order already. Adding "ANNA" to
    // "Anna", "bert" gives row 1, after its equal.
    if (sorted)
        at = std::upper_bound(rows_.begin(), rows_.end(), text,
                              [this](std::string_view t, const Row& r) { return SortsBefore(t, TextOf(r)); });
    const int pos = static_cast<int>(at - rows_.begin());
    beginInsertRows({}, pos, pos);
    rows_.insert(rows_.begin() + pos, Store(text, data));
    endInsertRows();
    return pos;
}

void ItemListModel::SetAll(const std::vector<ControlSurface::ListItem>& items, bool sorted)
{
    beginResetModel();
    std::size_t bytes = 0;
    for (const ControlSurface::ListItem& item : items)
        bytes += item.text.size();
    std::string().swap(texts_);
    std::vector<Row>().swap(rows_);
    texts_.reserve(bytes);
    rows_.reserve(items.size());
    for (const ControlSurface::ListItem& item : items)
        rows_.push_back(Store(item.text, item.data));
    if (sorted)
        std::stable_sort(rows_.begin(), rows_.end(),
                         [this](const Row& a, const Row& b) { return SortsBefore(TextOf(a), TextOf(b)); });
    endResetModel();
}

std::string ItemListModel::Text(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size())
        return {};
    return std::string(TextOf(rows_[static_cast<std::size_t>(row)]));
}

int ItemListModel::Data(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size())
        return -1;
    return rows_[static_cast<std::size_t>(row)].data;
}

} // namespace velin
