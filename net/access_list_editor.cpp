/*
 * Presents the access list as rows sorted by their display text, for a user to edit. Adding and
 * removing rows changes list_ at once, while check marks stay in the rows until Accept carries
 * them over. Rows are addressed by their current position, so an index must not be kept across an
 * addition or removal.
 */
#include "net/access_list_editor.h"

#include <algorithm>

#include "app/parse_number.h"

namespace velin {

AccessListEditor::AccessListEditor(CAccessList& list) : list_(list)
{
    for (const auto& [key, e] : list_.entries())
        items_.push_back({key, e.ListText(), e.permitted != 0});
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.text < b.text; });
}

std::optional<int> AccessListEditor::ReadOctet(const std::string& field)
{
    if (field.empty() || field.size() > 3)
        return std::nullopt;
    const auto v = ParseInt(field, -99, 999);
    if (!v)
        return std::nullopt;
    return static_cast<int>(*v);
}

bool AccessListEditor::AdvancesFocus(const std::string& field)
{
    // Three digits with leading zeros ("001") fill the field as well, so 192168001020 typed
    // without dots still lands in the four fields.
    const auto v = ReadOctet(field);
    // "25" does not advance, since a third digit may follow, whereas "192" does.
    return v && ((*v >= 100 && *v <= 999) || field.size() == 3);
}

// Returns the position of the new row. It returns -1, with list and rows unchanged, if a field
// cannot be read, all four are zero or the address is already listed.
int AccessListEditor::Add(const std::array<std::string, 4>& octetFields, const std::string& name)
{
    std::array<int, 4> o{};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto v = ReadOctet(octetFields[i]);
        if (!v)
            return -1;
        o[i] = *v;
    }
    if (o == std::array<int, 4>{0, 0, 0, 0})
        return -1;
    CIPAdresse e;
    e.SetOctets(o[0], o[1], o[2], o[3]);
    e.SetName(name);
    if (!list_.Insert(e))
        return -1;
    Item item{e.AddressText(), e.ListText(), false};
    // Uses the same comparison as the sort in the constructor, which keeps the rows in order.
    const auto at = std::upper_bound(items_.begin(), items_.end(), item,
                                     [](const Item& a, const Item& b) { return a.text < b.text; });
    // The position is worked out before insert, which invalidates the iterator.
    const auto index = at - items_.begin();
    items_.insert(at, item);
    return static_cast<int>(index);
}

void AccessListEditor::Remove(int index)
{
    // An index outside the rows, such as -1, does nothing.
    if (index < 0 || index >= static_cast<int>(items_.size()))
        return;
    list_.Remove(items_[static_cast<std::size_t>(index)].key);
    items_.erase(items_.begin() + index);
}

void AccessListEditor::SetChecked(int index, bool checked)
{
    if (index >= 0 && index < static_cast<int>(items_.size()))
        items_[static_cast<std::size_t>(index)].checked = checked;
}

void AccessListEditor::Accept()
{
    // Rows whose key has left the list are skipped. Any nonzero flag was loaded as checked, so a
    // stored 5 is written back as 1.
    for (const Item& item : items_)
        if (auto it = list_.entries().find(item.key); it != list_.entries().end())
            it->second.permitted = item.checked ? 1 : 0;
}

} // namespace velin
