#pragma once
// The main window of a program that has none: geometry stays empty, menus and bars go nowhere.
// It counts as minimised, so closing stores no window position.

#include "control/frame_window.h"

namespace velin {

class QuietWindow : public FrameWindow {
public:
    Rect FrameRect() const override { return {}; }
    Rect ControlRect(int) const override { return {}; }
    int BorderWidth() const override { return 0; }
    void MoveFrame(int, int, int, int) override {}
    bool IsMinimised() const override { return true; }
    void ShowNetworkBar(bool) override {}
    void SetMenu(int, bool) override {}
    void SetTitle(const std::string&) override {}
    void RefreshCaption() override {}
    void RefreshStatusBars() override {}
};

} // namespace velin
