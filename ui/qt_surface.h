#pragma once
// ControlSurface over a widget tree: a control is the widget whose objectName is its id.
// Texts cross this border as Latin-1 (QString::fromLatin1 / toLatin1).

#include <functional>
#include <map>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "control/control_surface.h"

namespace velin {

class QtSurface : public ControlSurface {
public:
    // panel: the status panel, enabled and disabled as a whole; further roots (the status bars)
    // are searched after it for controls the panel does not hold.
    explicit QtSurface(QWidget* panel, std::vector<QWidget*> moreRoots = {});

    // Called by Repaint(id) after the control has been scheduled for repainting; the window uses
    // it to take the pane texts from the frame.
    void SetRepaintHook(std::function<void(int id)> hook) { repaintHook_ = std::move(hook); }

    // The control with this id, or nullptr.
    QWidget* Find(int id) const;
    // True while the combo box with this id has its list dropped down.
    bool IsDroppedDown(int id) const override;

    void SetText(int id, const std::string& text) override;
    std::string Text(int id) const override;
    std::optional<std::string> TypedText(int id) const override;
    void SetEnabled(int id, bool on) override;
    bool IsEnabled(int id) const override;
    void SetReadOnly(int id, bool on) override;
    void SetVisible(int id, bool on) override;
    void SetChecked(int id, bool on) override;
    bool IsChecked(int id) const override;
    void SetFocus(int id) override;

    void ClearItems(int id) override;
    int AddItem(int id, const std::string& text, int data) override;
    void SetItems(int id, const std::vector<ListItem>& items) override;
    int ItemCount(int id) const override;
    std::string ItemText(int id, int index) const override;
    int ItemData(int id, int index) const override;
    int CurrentIndex(int id) const override;
    void SetCurrentIndex(int id, int index) override;

    void SetPanelEnabled(bool on) override;
    void Repaint(int id) override;
    void SetLed(int id, int channelState, bool grey) override;

private:
    QPointer<QWidget> panel_;
    std::vector<QPointer<QWidget>> roots_;
    mutable std::map<int, QPointer<QWidget>> cache_;
    std::function<void(int)> repaintHook_;
};

} // namespace velin
