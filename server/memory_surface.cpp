/*
 * Keeps the state of controls in a map from id to record. Writers create a record on first use,
 * while readers go through Get, which adds nothing to the map and answers an unknown id with the
 * default values.
 */
#include "server/memory_surface.h"

namespace velin {

void MemorySurface::ClearItems(int id)
{
    c_[id].items.clear();
    c_[id].current = -1;
}

int MemorySurface::AddItem(int id, const std::string& text, int data)
{
    Control& c = c_[id];
    c.items.push_back({text, data});
    return static_cast<int>(c.items.size()) - 1;
}

std::string MemorySurface::ItemText(int id, int index) const
{
    const ListItem* item = Item(id, index);
    return item ? item->text : std::string();
}

int MemorySurface::ItemData(int id, int index) const
{
    const ListItem* item = Item(id, index);
    // An item's own data may also be -1, so this result alone does not prove a bad index.
    return item ? item->data : -1;
}

void MemorySurface::SetCurrentIndex(int id, int index)
{
    Control& c = c_[id];
    // An index outside the list means no choice: with three items 2 is kept, while 3 and -5 become
    // -1.
    c.current = index >= 0 && index < static_cast<int>(c.items.size()) ? index : -1;
}

const MemorySurface::Control& MemorySurface::Get(int id) const
{
    static const Control none;
    const auto it = c_.find(id);
    return it == c_.end() ? none : it->second;
}

const ControlSurface::ListItem* MemorySurface::Item(int id, int index) const
{
    const auto& items = Get(id).items;
    return index >= 0 && index < static_cast<int>(items.size()) ? &items[static_cast<std::size_t>(index)] : nullptr;
}

} // namespace velin
