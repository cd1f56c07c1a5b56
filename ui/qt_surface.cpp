/*
 * Lets control logic read and change Qt widgets by number, without knowing their classes. Each
 * call looks its widget up through Find, then picks the matching Qt calls by trying casts in turn;
 * an id without a widget is ignored or gives an empty, false, zero or -1 answer. Lists come in two
 * kinds, those on an ItemListModel and those with Qt's own items, and the item methods treat both
 * alike. Filling a list by AddItem or by SetItems follows the same sort rule.
 */
#include "ui/qt_surface.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTextEdit>

#include "ui/channel_leds.h"
#include "ui/group_frame.h"
#include "ui/item_list_model.h"
#include "ui/latin1_text.h"
#include "ui/status_bars.h"
#include "ui/status_panel.h"

namespace velin {

namespace {

// For text that may be lossy: toLatin1 does not keep characters outside Latin-1. TypedText uses
// Latin1Bytes instead, which can report that the text does not fit.
std::string ToLatin1(const QString& s)
{
    return s.toLatin1().toStdString();
}

// The order of a sorted list: without regard to case, as the system's sorted lists compare.
bool SortsBefore(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

// Where a sorted list of count items puts a new item: after every item that does not sort after
// it. textAt gives the text of item i; the search halves the range, so it reads few texts.
template <typename TextAt>
int SortedPosition(int count, const QString& text, TextAt textAt)
{
    // Adding "B" to a, b, b, c starts with the range 0 to 4. The text at 2 is equal, so low
    // becomes 3; the text at 3 sorts after it, so high becomes 3 and the result is 3, behind both
    // equal items. The list must already be in this order, or the search ends at a wrong place.
    int low = 0;
    int high = count;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (SortsBefore(text, textAt(mid)))
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

// The items as a sorted list shows them: sorted once, equal texts in the order given.
std::vector<std::pair<QString, int>> Ordered(const std::vector<ControlSurface::ListItem>& items, bool sorted)
{
    std::vector<std::pair<QString, int>> out;
    out.reserve(items.size());
    for (const ControlSurface::ListItem& item : items)
        out.emplace_back(FromLatin1Bytes(item.text), item.data);
    // Stable, so that equal texts stay in the given order, just as SortedPosition puts a new item
    // behind its equals.
    if (sorted)
        std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return SortsBefore(a.first, b.first); });
    return out;
}

// Keeps a widget from repainting while its items are replaced.
class UpdatesOff {
public:
    // Remembers the state it found, so a widget whose updates were already off stays that way
    // afterwards. The widget must outlive this object.
    explicit UpdatesOff(QWidget* w) : w_(w), was_(w->updatesEnabled()) { w_->setUpdatesEnabled(false); }
    ~UpdatesOff() { w_->setUpdatesEnabled(was_); }
    UpdatesOff(const UpdatesOff&) = delete;
    UpdatesOff& operator=(const UpdatesOff&) = delete;

private:
    QWidget* w_;
    bool was_;
};

// The compact model behind a list view or combo box that holds one, else nullptr (the box then
// keeps Qt's own items).
ItemListModel* CompactModel(QWidget* w)
{
    // qobject_cast gives null for a null pointer, so callers may pass the result of Find
    // unchecked.
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return qobject_cast<ItemListModel*>(combo->model());
    if (auto* view = qobject_cast<QAbstractItemView*>(w))
        return qobject_cast<ItemListModel*>(view->model());
    return nullptr;
}

// Sorting is asked for by a dynamic property on the widget; where it was not set, the value
// converts to false and items stay in the order added.
bool IsSorted(QWidget* w) { return w->property("sorted").toBool(); }

} // namespace

QtSurface::QtSurface(QWidget* panel, std::vector<QWidget*> moreRoots) : panel_(panel)
{
    roots_.emplace_back(panel);
    for (QWidget* w : moreRoots)
        roots_.emplace_back(w);
}

QWidget* QtSurface::Find(int id) const
{
    const QString name = QString::number(id);
    auto it = cache_.find(id);
    // A cached widget counts only while it still exists and still bears the name. The QPointer
    // turns null when the widget is deleted, and after a rename the search below runs again.
    if (it != cache_.end() && it->second && it->second->objectName() == name)
        return it->second;
    for (const QPointer<QWidget>& root : roots_) {
        if (!root)
            continue;
        // findChild looks only at descendants, so the root's own name has to be compared first.
        QWidget* w = root->objectName() == name ? root.data() : root->findChild<QWidget*>(name);
        if (w) {
            // Only hits are cached. A control that is created later is therefore still found, at
            // the price of a full search for each miss.
            cache_[id] = w;
            return w;
        }
    }
    return nullptr;
}

bool QtSurface::IsDroppedDown(int id) const
{
    auto* combo = qobject_cast<DropDownCombo*>(Find(id));
    return combo && combo->IsDroppedDown();
}

void QtSurface::SetText(int id, const std::string& text)
{
    QWidget* w = Find(id);
    if (!w)
        return;
    const QString t = FromLatin1Bytes(text);
    if (auto* pane = qobject_cast<ElidingPane*>(w)) {
        // The pane is given the whole text, and Text reads it back through FullText, so the logic
        // does not see a shortened form.
        pane->SetFullText(t);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(t);
        label->setAccessibleName(AccessibleText(t));
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(t);
        button->setAccessibleName(AccessibleText(t));
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(t);
    } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
        rich->setPlainText(t);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // A box that cannot be edited can only show one of its items, so the text selects the item
        // that matches exactly. Without a match findText gives -1, which clears the selection.
        if (combo->isEditable())
            combo->setEditText(t);
        else
            combo->setCurrentIndex(combo->findText(t, Qt::MatchExactly));
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        group->setTitle(t);
        group->setAccessibleName(AccessibleText(t));
    } else {
        // Any other widget gets the text as a property named "text", from which Text reads it
        // back.
        w->setProperty("text", t);
        w->setAccessibleName(AccessibleText(t));
    }
}

std::string QtSurface::Text(int id) const
{
    QWidget* w = Find(id);
    if (!w)
        return {};
    if (auto* pane = qobject_cast<ElidingPane*>(w))
        return ToLatin1(pane->FullText());
    if (auto* label = qobject_cast<QLabel*>(w))
        return ToLatin1(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return ToLatin1(button->text());
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return ToLatin1(edit->text());
    if (auto* rich = qobject_cast<QTextEdit*>(w))
        return ToLatin1(rich->toPlainText());
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return ToLatin1(combo->currentText());
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return ToLatin1(group->title());
    return ToLatin1(w->property("text").toString());
}

std::optional<std::string> QtSurface::TypedText(int id) const
{
    // In these three kinds of widget, text that Latin-1 cannot hold gives an empty optional. For
    // the others Text answers, so a missing control gives an empty string and not an empty
    // optional.
    QWidget* w = Find(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return Latin1Bytes(edit->text());
    if (auto* rich = qobject_cast<QTextEdit*>(w))
        return Latin1Bytes(rich->toPlainText());
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return Latin1Bytes(combo->currentText());
    return Text(id);
}

void QtSurface::SetEnabled(int id, bool on)
{
    QWidget* w = Find(id);
    // A GroupFrame takes the state through its caption, because setEnabled would also disable the
    // widgets inside it.
    if (auto* frame = qobject_cast<GroupFrame*>(w))
        frame->SetCaptionEnabled(on);
    else if (w)
        w->setEnabled(on);
}

bool QtSurface::IsEnabled(int id) const
{
    QWidget* w = Find(id);
    // isEnabled also turns false when a parent is disabled, so a frame needs both its caption and
    // its surroundings enabled.
    if (auto* frame = qobject_cast<GroupFrame*>(w))
        return frame->CaptionEnabled() && frame->isEnabled();
    return w && w->isEnabled();
}

void QtSurface::SetReadOnly(int id, bool on)
{
    QWidget* w = Find(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setReadOnly(on);
    else if (auto* rich = qobject_cast<QTextEdit*>(w))
        rich->setReadOnly(on);
}

void QtSurface::SetVisible(int id, bool on)
{
    if (QWidget* w = Find(id))
        w->setVisible(on);
}

void QtSurface::SetChecked(int id, bool on)
{
    QWidget* w = Find(id);
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        // An exclusive radio button cannot be unchecked on its own; the logic does it when the
        // codec reports a value that none of the group's buttons stands for.
        if (!on && button->autoExclusive() && button->isChecked()) {
            // Qt ignores the unchecking of the checked button while it is exclusive. The flag must
            // go back on afterwards, or the button would no longer take part in the group's
            // exclusion.
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        } else {
            button->setChecked(on);
        }
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        // A group box without a check mark is left alone, and IsChecked gives false for it.
        if (group->isCheckable())
            group->setChecked(on);
    }
}

bool QtSurface::IsChecked(int id) const
{
    QWidget* w = Find(id);
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->isChecked();
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return group->isCheckable() && group->isChecked();
    return false;
}

void QtSurface::SetFocus(int id)
{
    if (QWidget* w = Find(id))
        w->setFocus(Qt::OtherFocusReason);
}

void QtSurface::ClearItems(int id)
{
    QWidget* w = Find(id);
    // The compact model has to be tried first: a combo box on such a model would otherwise be
    // treated as one with Qt's own items.
    if (ItemListModel* model = CompactModel(w))
        model->Clear();
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        combo->clear();
    else if (auto* list = qobject_cast<QListWidget*>(w))
        list->clear();
}

int QtSurface::AddItem(int id, const std::string& text, int data)
{
    QWidget* w = Find(id);
    ItemListModel* model = CompactModel(w);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // Read before the insertion, since Qt may have selected the new item by the time the
        // insertion returns.
        const bool noSelection = combo->currentIndex() < 0;
        int pos = 0;
        if (model) {
            pos = model->Add(text, data, IsSorted(combo));
        } else {
            const QString t = FromLatin1Bytes(text);
            pos = IsSorted(combo) ? SortedPosition(combo->count(), t, [combo](int i) { return combo->itemText(i); })
                                  : combo->count();
            combo->insertItem(pos, t, data);
        }
        // Adding an item selects nothing: the first item of an empty box would be taken otherwise.
        if (noSelection && !combo->isEditable())
            combo->setCurrentIndex(-1);
        // In a sorted box this can be any position, and items from there on move up by one, so
        // indexes the caller kept earlier may no longer fit.
        return pos;
    }
    if (model)
        return model->Add(text, data, IsSorted(w));
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        const QString t = FromLatin1Bytes(text);
        const int pos = IsSorted(list) ? SortedPosition(list->count(), t, [list](int i) { return list->item(i)->text(); })
                                       : list->count();
        auto* item = new QListWidgetItem(t);
        item->setData(Qt::UserRole, data);
        list->insertItem(pos, item); // the list owns the item
        return pos;
    }
    return -1;
}

void QtSurface::SetItems(int id, const std::vector<ListItem>& items)
{
    QWidget* w = Find(id);
    if (ItemListModel* model = CompactModel(w)) {
        UpdatesOff quiet(w);
        model->SetAll(items, IsSorted(w));
        auto* combo = qobject_cast<QComboBox*>(w);
        // As after AddItem: a filled box selects nothing until the operator or the logic does.
        if (combo && !combo->isEditable())
            combo->setCurrentIndex(-1);
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // Sorting once and filling in one go avoids a search for a place per item, as repeated
        // AddItem calls would need.
        const auto ordered = Ordered(items, IsSorted(combo));
        UpdatesOff quiet(combo);
        combo->clear();
        // On a standard model all rows go in with a single appendRows, so the box handles one
        // change and not one per item. Another model gets its items one by one.
        auto* standard = qobject_cast<QStandardItemModel*>(combo->model());
        if (!standard) {
            for (const auto& [text, data] : ordered)
                combo->addItem(text, data);
        } else if (!ordered.empty()) {
            QList<QStandardItem*> rows;
            rows.reserve(static_cast<qsizetype>(ordered.size()));
            for (const auto& [text, data] : ordered) {
                auto* item = new QStandardItem(text);
                // Qt::UserRole is the role that itemData reads by default, so ItemData finds the
                // number again.
                item->setData(data, Qt::UserRole);
                rows.append(item);
            }
            standard->invisibleRootItem()->appendRows(rows); // the model owns the items
        }
        if (!combo->isEditable())
            combo->setCurrentIndex(-1);
        return;
    }
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        const auto ordered = Ordered(items, IsSorted(list));
        UpdatesOff quiet(list);
        list->clear();
        for (const auto& [text, data] : ordered) {
            auto* item = new QListWidgetItem(text);
            item->setData(Qt::UserRole, data);
            list->addItem(item); // the list owns the item
        }
    }
}

int QtSurface::ItemCount(int id) const
{
    QWidget* w = Find(id);
    if (ItemListModel* model = CompactModel(w))
        return model->rowCount();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->count();
    if (auto* list = qobject_cast<QListWidget*>(w))
        return list->count();
    return 0;
}

std::string QtSurface::ItemText(int id, int index) const
{
    QWidget* w = Find(id);
    if (ItemListModel* model = CompactModel(w))
        return model->Text(index);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return index >= 0 && index < combo->count() ? ToLatin1(combo->itemText(index)) : std::string();
    // list->item gives null for an index outside the list, so the range is checked before it is
    // dereferenced.
    if (auto* list = qobject_cast<QListWidget*>(w))
        return index >= 0 && index < list->count() ? ToLatin1(list->item(index)->text()) : std::string();
    return {};
}

int QtSurface::ItemData(int id, int index) const
{
    QWidget* w = Find(id);
    if (ItemListModel* model = CompactModel(w))
        return model->Data(index);
    QVariant v;
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (index >= 0 && index < combo->count())
            v = combo->itemData(index);
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        if (index >= 0 && index < list->count())
            v = list->item(index)->data(Qt::UserRole);
    }
    // A bad index leaves v invalid and the conversion fails, which gives -1, as does data that is
    // not a number. An item whose data is -1 looks the same to the caller.
    bool ok = false;
    const int data = v.toInt(&ok);
    return ok ? data : -1;
}

int QtSurface::CurrentIndex(int id) const
{
    QWidget* w = Find(id);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentIndex();
    if (auto* list = qobject_cast<QListWidget*>(w))
        return list->currentRow();
    // Reached by plain list views, and only those on the compact model are answered; other views
    // give -1.
    if (auto* view = qobject_cast<QAbstractItemView*>(w); view && CompactModel(w)) {
        const QModelIndex current = view->currentIndex();
        return current.isValid() ? current.row() : -1;
    }
    return -1;
}

void QtSurface::SetCurrentIndex(int id, int index)
{
    QWidget* w = Find(id);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // An index out of range clears the selection: with three items 2 is kept, while 3 becomes
        // -1.
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        if (index >= 0 && index < list->count())
            list->setCurrentRow(index);
        else
            list->setCurrentRow(-1);
    } else if (ItemListModel* model = CompactModel(w)) {
        // As a list widget sets its current row: the row becomes the one selected item.
        auto* view = qobject_cast<QAbstractItemView*>(w);
        // A row out of range becomes an invalid index, so that afterwards there is no current row.
        const QModelIndex row = index >= 0 && index < model->rowCount() ? model->index(index) : QModelIndex();
        view->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
    }
}

void QtSurface::SetPanelEnabled(bool on)
{
    // Qt disables children along with their parent, so IsEnabled is false for controls inside
    // while the panel is off. A control that was disabled on its own stays so when the panel comes
    // back.
    if (panel_)
        panel_->setEnabled(on);
}

void QtSurface::Repaint(int id)
{
    // update only schedules the painting, so the hook below can still change the text that will be
    // drawn. The hook runs even when no control has this id.
    if (QWidget* w = Find(id))
        w->update();
    if (repaintHook_)
        repaintHook_(id);
}

void QtSurface::SetLed(int id, int channelState, bool grey)
{
    // The LED widget greys channels 5 and 6 by the device flag that takes them away.
    if (auto* led = qobject_cast<ChannelLed*>(Find(id)))
        led->SetState(channelState, grey ? 0x10 : 0);
}

} // namespace velin
