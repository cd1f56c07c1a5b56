/*
 * Runs the logic of the phone book dialog on a list that is borrowed, loaded or supplied by the
 * opener. Open must come first: it picks the list and fills the box, whose items carry list
 * indices that Selected turns back into entries. Edits change the list at once and set modified_.
 * In the PC views OnOk saves the whole list to the file; in the device views edits are also
 * gathered in result_ as entries to store and to delete. ReleaseOwnList ends the use of a PC list
 * on OK, Cancel, manual dialling and destruction.
 */
#include "phonebook/phone_book_dialog.h"

#include <algorithm>

#include "app/latin1.h"
#include "app/parse_number.h"
#include "control/control_surface.h"
#include "control/ui_service.h"
#include "res/ids.h"
#include "res/strings.h"

namespace velin {

namespace {

constexpr int kYes = 6;
constexpr int kNo = 7;

bool BeginsWith(const std::string& text, const std::string& start)
{
    return text.size() >= start.size() && EqualsIgnoringCase(std::string_view(text).substr(0, start.size()), start);
}

// N of a speed-dial name "*N name" (0 without digits).
int SpeedDialNumber(const std::string& name)
{
    if (name.size() < 2 || name[0] != '*')
        return 0;
    return static_cast<int>(ParseLeadingInt(std::string_view(name).substr(1), 0, 9999).value_or(0));
}

// Cuts after the first blank, so "*12 Zürich Nord" gives "Zürich Nord"; a name without a blank
// comes back whole.
std::string WithoutSpeedDialMarker(const std::string& name)
{
    const std::size_t blank = name.find(' ');
    return blank == std::string::npos ? name : name.substr(blank + 1);
}

std::string SpeedDialName(int n, const std::string& name) { return "*" + std::to_string(n) + " " + name; }

SlottedPhoneBookEntry Slotted(const PhoneBookEntry& entry, int slot)
{
    SlottedPhoneBookEntry s;
    s.CopyFrom(entry);
    s.slot = slot;
    return s;
}

} // namespace

std::string PhoneBookTitle(PhoneBookView view)
{
    switch (view) {
    case PhoneBookView::Device:
        return str::DevicePhoneBookTitle;
    case PhoneBookView::SpeedDial:
        return str::SpeedDialPhoneBookTitle;
    default:
        return str::PhoneBookTitle;
    }
}

PhoneBookDialog::PhoneBookDialog(ControlSurface& surface, UiService& ui, PhoneBookDialogSetup setup,
                                 EntryEditorRunner editor)
    : surface_(surface), ui_(ui), setup_(std::move(setup)), editor_(std::move(editor))
{
}

// Gives a borrowed list back even when the dialog ends with neither OK nor Cancel; otherwise the
// cache would stay lent.
PhoneBookDialog::~PhoneBookDialog() { ReleaseOwnList(); }

bool PhoneBookDialog::DeviceView() const
{
    return setup_.view == PhoneBookView::Device || setup_.view == PhoneBookView::SpeedDial;
}

void PhoneBookDialog::Open()
{
    const bool buttons = setup_.callButtons;
    for (int id : {ids::CallButtonGroup, ids::CallButtonStore, ids::CallButtonView})
        surface_.SetVisible(id, buttons);
    for (int id : ids::CallButtonRadios)
        surface_.SetVisible(id, buttons);
    if (buttons)
        surface_.SetChecked(ids::CallButtonRadios[0], true);
    surface_.SetEnabled(ids::CallButtonStore, static_cast<bool>(setup_.storeCallButton));
    surface_.SetEnabled(ids::CallButtonView, static_cast<bool>(setup_.viewCallButton));
    surface_.SetVisible(ids::PhoneBookManualDial, setup_.view == PhoneBookView::Partners);

    // Must run before modified_ is reset: a list still on loan is given back with that flag, and a
    // false one would let the cache keep edited entries as the file's content.
    ReleaseOwnList();
    modified_ = false;
    if (DeviceView() && setup_.deviceList) {
        list_ = setup_.deviceList;
    } else if (!DeviceView() && setup_.pcBook) {
        list_ = &setup_.pcBook->Borrow(setup_.path);
        borrowed_ = true;
    } else {
        // Without a list from the opener the dialog owns one; in the device views it stays empty,
        // as there is no file to load.
        ownList_ = std::make_unique<PhoneBookList>();
        if (!DeviceView())
            ownList_->Load(setup_.path);
        list_ = ownList_.get();
    }

    const bool speedDial = setup_.view == PhoneBookView::Partners;
    surface_.SetVisible(ids::SpeedDialGroup, speedDial);
    surface_.SetVisible(ids::SpeedDialStore, speedDial);
    surface_.SetEnabled(ids::SpeedDialStore, static_cast<bool>(setup_.storeSpeedDial));

    Refill(result_.text);
}

// Compares only the start of each item's text, so a trailing " [configuration]" does not matter.
// An empty text matches the first item; an empty box gets index -1.
void PhoneBookDialog::Refill(const std::string& text)
{
    const int box = ids::PhoneBookEntries;
    list_->FillComboBox(surface_, box, setup_.view, setup_.configs);
    const int count = surface_.ItemCount(box);
    int select = count > 0 ? 0 : -1;
    for (int i = 0; i < count; ++i)
        if (BeginsWith(surface_.ItemText(box, i), text)) {
            select = i;
            break;
        }
    surface_.SetCurrentIndex(box, select);
}

std::optional<std::size_t> PhoneBookDialog::Selected() const
{
    if (!list_)
        return std::nullopt;
    const int box = ids::PhoneBookEntries;
    const int current = surface_.CurrentIndex(box);
    if (current < 0)
        return std::nullopt;
    // The item's data is the list index, which differs from its position in the box as soon as the
    // view hides an entry.
    const int data = surface_.ItemData(box, current);
    if (data < 0 || static_cast<std::size_t>(data) >= list_->size())
        return std::nullopt;
    return static_cast<std::size_t>(data);
}

void PhoneBookDialog::OnDelete()
{
    const auto index = Selected();
    if (!index)
        return;
    const int answer = ui_.FreeButtonBox(str::DeleteEntryTitle, str::DeleteEntryQuestion,
                                         {{kYes, str::Yes}, {kNo, str::No}}, kNo, kNo);
    if (answer != kYes)
        return;
    // The removed entry is kept alive here because its name is still needed below, and
    // result_.deleted then takes ownership of it.
    std::unique_ptr<PhoneBookEntry> entry = list_->Remove(*index);
    // The items carry list indices, so the box is filled afresh; the first item is selected.
    Refill("");
    modified_ = true;
    if (DeviceView()) {
        // Written later in the order "delete, then store": an entry edited here and then deleted
        // must not come back.
        std::erase_if(result_.changed, [&entry](const SlottedPhoneBookEntry& c) { return c.name == entry->name; });
        result_.deleted.push_back(std::move(entry));
    }
}

bool PhoneBookDialog::ChangedHere(const std::string& name) const
{
    return std::any_of(result_.changed.begin(), result_.changed.end(),
                       [&name](const SlottedPhoneBookEntry& c) { return c.name == name; });
}

void PhoneBookDialog::OnEdit()
{
    const auto index = Selected();
    if (!index || !editor_)
        return;
    PhoneBookEntry& entry = list_->at(*index);
    // An entry already changed here is not fetched, since the codec's details would overwrite the
    // edit.
    if (DeviceView() && setup_.fetchFromDevice && !ChangedHere(entry.name))
        setup_.fetchFromDevice(entry);

    const bool speedDial = setup_.view == PhoneBookView::SpeedDial;
    const int n = speedDial ? SpeedDialNumber(entry.name) : 0;
    EntryEditorInput input{entry, setup_.view, false, false, setup_.slotNames, setup_.configs};
    // The editor works on a copy without the "*N " marker; n is put back in front once the edit is
    // confirmed.
    if (speedDial)
        input.entry.name = WithoutSpeedDialMarker(entry.name);
    const auto edited = editor_(input);
    if (!edited)
        return;

    // Copied after the fetch, so Differs sees only what the editor changed and not the details
    // that came from the codec.
    const PhoneBookEntry before = entry;
    entry.CopyFrom(edited->entry);
    if (speedDial)
        entry.name = SpeedDialName(n, entry.name);
    modified_ = true;

    if (DeviceView() && entry.Differs(before)) {
        // Renaming "Bonn" to "Köln" queues "Bonn" for deletion and "Köln" for storing; without the
        // first, the codec would keep both.
        if (entry.name != before.name)
            result_.deleted.push_back(std::make_unique<PhoneBookEntry>(before));
        result_.changed.push_back(Slotted(entry, edited->slot));
    }
    const std::string name = entry.name;
    // The box shows speed-dial names in display form, so "*12 Zürich" must be searched for as "Kw
    // Nr. 12 : Zürich".
    Refill(speedDial ? SpeedDialText(name) : name);
}

void PhoneBookDialog::OnNew()
{
    if (!editor_)
        return;
    const auto edited = editor_(EntryEditorInput{PhoneBookEntry{}, setup_.view, false, false, setup_.slotNames,
                                                 setup_.configs});
    if (!edited || edited->entry.name.empty())
        return;

    auto entry = std::make_unique<PhoneBookEntry>(edited->entry);
    std::string text = entry->name;
    if (setup_.view == PhoneBookView::SpeedDial) {
        // The number is asked for before anything is stored, so without a free one the new entry
        // is dropped and neither list nor result changes.
        const std::optional<int> n = setup_.firstFreeSpeedDial ? setup_.firstFreeSpeedDial() : std::nullopt;
        if (!n) {
            ui_.Message(str::NoFreeSpeedDial);
            return;
        }
        entry->name = SpeedDialName(*n, entry->name);
        text = SpeedDialText(entry->name);
    }
    text += ConfigurationSuffix(entry->configuration, setup_.configs);
    // Copies the entry before the move below, which leaves the pointer empty.
    if (DeviceView())
        result_.changed.push_back(Slotted(*entry, edited->slot));
    // Appending shifts no existing index, so the items in the box stay valid and one new item is
    // enough; a sorted insertion would need a full refill.
    const std::size_t index = list_->Append(std::move(entry));
    const int box = ids::PhoneBookEntries;
    surface_.SetCurrentIndex(box, surface_.AddItem(box, text, static_cast<int>(index)));
    modified_ = true;
}

bool PhoneBookDialog::OnManualDial()
{
    if (setup_.view != PhoneBookView::Partners || !editor_)
        return false;
    const auto edited = editor_(EntryEditorInput{PhoneBookEntry{}, setup_.view, false, false, setup_.slotNames,
                                                 setup_.configs});
    if (!edited)
        return false;
    result_.text = edited->entry.prefix + edited->entry.numbers[0];
    result_.chosen = PhoneBookEntry{};
    result_.chosen.prefix = edited->entry.prefix;
    result_.chosen.numbers = edited->entry.numbers;
    // Changes to the list are dropped: manual dialling closes without saving.
    ReleaseOwnList();
    return true;
}

void PhoneBookDialog::OnCallButtonStore()
{
    if (!setup_.storeCallButton)
        return;
    // Radio buttons 0 ... 2 become 1 ... 3; 0 remains when none is checked.
    int button = 0;
    for (int k = 0; k < 3; ++k)
        if (surface_.IsChecked(ids::CallButtonRadios[k]))
            button = k + 1;
    const auto index = Selected();
    setup_.storeCallButton(button, index ? &list_->at(*index) : nullptr);
}

void PhoneBookDialog::OnCallButtonView()
{
    if (!setup_.viewCallButton)
        return;
    int button = 0;
    for (int k = 0; k < 3; ++k)
        if (surface_.IsChecked(ids::CallButtonRadios[k]))
            button = k + 1;
    setup_.viewCallButton(button);
}

void PhoneBookDialog::OnSpeedDialStore()
{
    if (!setup_.storeSpeedDial)
        return;
    const auto index = Selected();
    setup_.storeSpeedDial(index ? &list_->at(*index) : nullptr);
}

void PhoneBookDialog::OnOk()
{
    const auto index = Selected();
    // Cleared first, so that OK without a selection returns no earlier choice. The collected
    // changed and deleted entries are kept.
    result_.text.clear();
    result_.chosen = PhoneBookEntry{};
    result_.slot = 0;
    if (DeviceView()) {
        if (index) {
            PhoneBookEntry& entry = list_->at(*index);
            result_.text = entry.name;
            // An entry edited or made here is not in the codec yet (or not as it is now).
            if (setup_.fetchFromDevice && !ChangedHere(entry.name))
                setup_.fetchFromDevice(entry);
            result_.chosen.CopyFrom(entry);
            result_.chosen.name.clear();
            // Without this check an empty configuration would match the first slot with an empty
            // name. A match at index 3 gives slot 4, and no match leaves 0.
            if (!entry.configuration.empty())
                for (int slot = 0; slot < 10; ++slot)
                    if (EqualsIgnoringCase(setup_.slotNames[slot], entry.configuration)) {
                        result_.slot = slot + 1;
                        break;
                    }
        }
        // Nothing is written here: the device changes leave through result_.
        return;
    }
    if (modified_)
        list_->Save(setup_.path); // a file that cannot be written loses the changes, as it always has
    // The choice is copied out before ReleaseOwnList, after which list_ is null and an own list is
    // destroyed.
    if (index) {
        result_.text = list_->at(*index).name;
        result_.chosen.CopyFrom(list_->at(*index));
        result_.chosen.name.clear();
    }
    ReleaseOwnList();
}

void PhoneBookDialog::OnCancel()
{
    if (!DeviceView())
        ReleaseOwnList();
}

void PhoneBookDialog::ReleaseOwnList()
{
    if (borrowed_) {
        // Changes saved or dropped: either way the list no longer is what the file held.
        setup_.pcBook->GiveBack(modified_);
        borrowed_ = false;
        list_ = nullptr;
    }
    // Compared before the reset, while the pointer still identifies the own list; a device list
    // from the opener does not match and stays in list_.
    if (list_ == ownList_.get())
        list_ = nullptr;
    ownList_.reset();
}

} // namespace velin
