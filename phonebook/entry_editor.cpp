#include "phonebook/entry_editor.h"

#include <algorithm>

#include "app/latin1.h"
#include "control/control_surface.h"
#include "control/ui_service.h"
#include "res/ids.h"
#include "res/strings.h"

namespace velin {

namespace {

bool IsDialModeMarker(char c) { return c == '-' || c == 'B' || c == 'R' || c == 'b' || c == 'r'; }

std::string TooLongMessage()
{
    return str::Fill(str::TooManyCharacters, kEditorTextLimit);
}

} // namespace

std::string WithTelephoneMarker(const std::string& prefix, bool telephone)
{
    if (!telephone) {
        std::string out = prefix;
        out.erase(std::remove(out.begin(), out.end(), 'T'), out.end());
        return out;
    }
    if (prefix.empty())
        return "T";
    std::size_t i = 0;
    // The marker goes behind the leading dial-mode markers: "-B0" becomes "-BT0", and "RT0" stays
    // as it is. A "T" further back does not count, so "0T" becomes "T0T".
    while (i < prefix.size() && IsDialModeMarker(prefix[i]))
        ++i;
    if (i < prefix.size() && prefix[i] == 'T')
        return prefix;
    std::string out = prefix;
    out.insert(i, 1, 'T');
    return out;
}

bool MarksTelephone(const std::string& prefix)
{
    if (prefix.empty())
        return false;
    // "-T5" is judged by its second character and marks a telephone; a lone "-" is judged by
    // itself and does not.
    const std::size_t i = (prefix[0] == '-' && prefix.size() > 1) ? 1 : 0;
    return prefix[i] == 'T';
}

EntryEditor::EntryEditor(ControlSurface& surface, UiService& ui, EntryEditorInput input)
    : surface_(surface), ui_(ui), input_(std::move(input))
{
}

bool EntryEditor::DeviceView() const
{
    // Decides both what the list offers and what is stored: slot names in these views, entries of
    // the configuration table otherwise.
    return input_.view == PhoneBookView::Device || input_.view == PhoneBookView::SpeedDial;
}

// Holds only for the list Open builds for editing, whose last two items are fixed: with three
// configurations there are five items and the result is 3.
int EntryEditor::TelephoneIndex() const { return surface_.ItemCount(ids::EditorConfiguration) - 2; }

void EntryEditor::Open()
{
    const PhoneBookEntry& e = input_.entry;
    surface_.SetText(ids::EditorPrefix, e.prefix);
    surface_.SetText(ids::EditorNumbers[0], e.numbers[0]);
    if (input_.makeln)
        return;
    surface_.SetText(ids::EditorName, e.name);
    for (int k = 1; k < 6; ++k)
        surface_.SetText(ids::EditorNumbers[k], e.numbers[k]);

    const int list = ids::EditorConfiguration;
    surface_.ClearItems(list);
    if (input_.readOnly) {
        surface_.SetCurrentIndex(list, surface_.AddItem(list, e.configuration, 0));
        surface_.SetEnabled(list, false);
        // Read-only, not disabled: the operator can still select and copy the numbers.
        for (int id : {ids::EditorName, ids::EditorPrefix})
            surface_.SetReadOnly(id, true);
        for (int id : ids::EditorNumbers)
            surface_.SetReadOnly(id, true);
        return;
    }

    if (DeviceView()) {
        for (int slot = 0; slot < 10; ++slot)
            if (!input_.slotNames[slot].empty())
                surface_.AddItem(list, input_.slotNames[slot], slot);
    } else {
        for (int i = 0; i < settings::kConfigCount; ++i)
            surface_.AddItem(list, input_.configs.names[i], i);
    }
    const int telephone = surface_.AddItem(list, str::TelephoneItem, -1);
    const int none = surface_.AddItem(list, str::NoConfigurationItem, -1);

    int select = none;
    if (MarksTelephone(e.prefix)) {
        select = telephone;
    } else if (!e.configuration.empty()) {
        for (int i = 0; i < telephone; ++i) {
            const std::string& candidate =
                DeviceView() ? surface_.ItemText(list, i) : input_.configs.files[surface_.ItemData(list, i)];
            if (EqualsIgnoringCase(candidate, e.configuration)) {
                select = i;
                break;
            }
        }
    }
    surface_.SetCurrentIndex(list, select);
}

std::optional<std::string> EntryEditor::TakeText(int id)
{
    std::optional<std::string> text = TypedTextOrRefuse(surface_, ui_, id);
    // Exactly 20 characters pass and 21 are refused with a message.
    if (text && text->size() > kEditorTextLimit) {
        ui_.Message(TooLongMessage());
        return std::nullopt;
    }
    return text;
}

std::optional<EntryEditorResult> EntryEditor::Accept()
{
    EntryEditorResult result;
    result.entry = input_.entry;
    // Hands the entry back as it came in, without reading the controls.
    if (input_.readOnly)
        return result;

    PhoneBookEntry& e = result.entry;
    auto prefix = TakeText(ids::EditorPrefix);
    if (!prefix)
        return std::nullopt;
    auto first = TakeText(ids::EditorNumbers[0]);
    if (!first)
        return std::nullopt;
    e.prefix = *prefix;
    e.numbers[0] = *first;
    // Here the prefix is returned as typed, with no telephone marker added or removed.
    if (input_.makeln)
        return result;

    auto name = TakeText(ids::EditorName);
    if (!name)
        return std::nullopt;
    e.name = *name;
    for (int k = 1; k < 6; ++k) {
        auto number = TakeText(ids::EditorNumbers[k]);
        if (!number)
            return std::nullopt;
        e.numbers[k] = *number;
    }

    const int list = ids::EditorConfiguration;
    const int current = surface_.CurrentIndex(list);
    const int telephone = TelephoneIndex();
    // A choice other than the telephone item removes every "T", even one just typed. With it
    // chosen, a prefix of 20 characters without the marker grows to 21 and is refused below.
    e.prefix = WithTelephoneMarker(e.prefix, current == telephone);
    // The inserted marker must fit the field too, or the file would lose the prefix's last digit.
    if (e.prefix.size() > kEditorTextLimit) {
        ui_.Message(TooLongMessage());
        return std::nullopt;
    }
    // Stays empty, with slot 0, for the telephone item, the item for none and no selection.
    e.configuration.clear();
    if (current >= 0 && current < telephone) {
        const int data = surface_.ItemData(list, current);
        if (DeviceView()) {
            e.configuration = surface_.ItemText(list, current);
            // The result counts slots from 1: an item with data 3 gives slot 4, leaving 0 free to
            // mean none.
            result.slot = data + 1;
        } else if (data >= 0 && data < settings::kConfigCount) {
            e.configuration = input_.configs.files[data];
        }
    }
    return result;
}

} // namespace velin
