#pragma once
// The controls of a program without a window: each control is a record that keeps what the
// logic set, so that what the frame reads back (a text, a check, a list's choice) is what it
// wrote, as with the widgets.

#include <map>
#include <string>
#include <vector>

#include "control/control_surface.h"

namespace velin {

class MemorySurface : public ControlSurface {
public:
    void SetText(int id, const std::string& text) override { c_[id].text = text; }
    std::string Text(int id) const override { return Get(id).text; }
    void SetEnabled(int id, bool on) override { c_[id].enabled = on; }
    bool IsEnabled(int id) const override { return Get(id).enabled; }
    void SetVisible(int id, bool on) override { c_[id].visible = on; }
    void SetChecked(int id, bool on) override { c_[id].checked = on; }
    bool IsChecked(int id) const override { return Get(id).checked; }
    void ClearItems(int id) override;
    int AddItem(int id, const std::string& text, int data) override;
    int ItemCount(int id) const override { return static_cast<int>(Get(id).items.size()); }
    std::string ItemText(int id, int index) const override;
    int ItemData(int id, int index) const override;
    int CurrentIndex(int id) const override { return Get(id).current; }
    void SetCurrentIndex(int id, int index) override;
    void SetPanelEnabled(bool) override {}
    void Repaint(int) override {}

private:
    struct Control {
        std::string text;
        bool enabled = true;
        bool visible = true;
        bool checked = false;
        std::vector<ListItem> items;
        int current = -1;
    };
    const Control& Get(int id) const;
    const ListItem* Item(int id, int index) const;

    std::map<int, Control> c_;
};

} // namespace velin
