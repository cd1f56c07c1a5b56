#pragma once
// The window's controls as the logic sees them: addressed by numeric control id. The Qt main
// window implements it over widgets whose objectName is the id; tests use a recording one.
// Texts are Latin-1 bytes, as everywhere in the core.

#include <optional>
#include <string>
#include <vector>

namespace velin {

class ControlSurface {
public:
    virtual ~ControlSurface() = default;

    virtual void SetText(int id, const std::string& text) = 0;
    // A character outside Latin-1 comes back as '?': for showing, not for what the operator typed.
    virtual std::string Text(int id) const = 0;
    // What the operator typed into an edit or editable box, or nullopt when it holds a character
    // outside Latin-1 (use TypedTextOrRefuse, which tells the operator).
    virtual std::optional<std::string> TypedText(int id) const { return Text(id); }
    virtual void SetEnabled(int id, bool on) = 0;
    virtual bool IsEnabled(int id) const = 0;
    // An edit the operator can read, select and copy from but not change.
    virtual void SetReadOnly(int id, bool on) { (void)id; (void)on; }
    virtual void SetVisible(int id, bool on) = 0;
    virtual void SetChecked(int id, bool on) = 0;
    virtual bool IsChecked(int id) const = 0;
    // Moves the keyboard focus to a control (a refused value's control).
    virtual void SetFocus(int id) { (void)id; }

    // List and combo boxes.
    struct ListItem {
        std::string text;
        int data = -1;
    };
    virtual void ClearItems(int id) = 0;
    virtual int AddItem(int id, const std::string& text, int data) = 0; // returns the index
    // Replaces every item at once, as ClearItems and AddItem for each would, in one pass: a sorted
    // box sorts them once (equal texts keep their order here).
    virtual void SetItems(int id, const std::vector<ListItem>& items)
    {
        ClearItems(id);
        for (const ListItem& item : items)
            AddItem(id, item.text, item.data);
    }
    virtual int ItemCount(int id) const = 0;
    virtual std::string ItemText(int id, int index) const = 0;
    virtual int ItemData(int id, int index) const = 0;
    virtual int CurrentIndex(int id) const = 0; // -1 = no selection
    virtual void SetCurrentIndex(int id, int index) = 0;
    // A drop-down list whose list is open.
    virtual bool IsDroppedDown(int id) const { (void)id; return false; }

    // The whole status panel (template 102) at once.
    virtual void SetPanelEnabled(bool on) = 0;
    // Repaints a control that paints its own state (LEDs, caption, PC-link pane).
    virtual void Repaint(int id) = 0;
    // A channel LED (1130 ... 1135): the channel state it shows and whether it is greyed.
    virtual void SetLed(int id, int channelState, bool grey) { (void)id; (void)channelState; (void)grey; }
};

class UiService;

// The text typed into control id for the codec or a file; a text with characters outside
// Latin-1 is refused with a message and gives nullopt.
std::optional<std::string> TypedTextOrRefuse(const ControlSurface& surface, UiService& ui, int id);

} // namespace velin
