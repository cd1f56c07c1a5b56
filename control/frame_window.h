#pragma once
#include <string>
// The main window's own geometry, menus and bars as the frame logic drives them.

namespace velin {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

class FrameWindow {
public:
    virtual ~FrameWindow() = default;

    virtual Rect FrameRect() const = 0;           // screen coordinates
    virtual Rect ControlRect(int id) const = 0;   // a panel control, screen coordinates
    virtual int BorderWidth() const = 0;
    virtual void MoveFrame(int left, int top, int width, int height) = 0;
    virtual bool IsMinimised() const = 0;
    virtual void ShowNetworkBar(bool on) = 0;
    // Menu resource 2, 212 or 214; reduced drops the first two top-level entries.
    virtual void SetMenu(int variant, bool reduced) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void RefreshCaption() = 0;
    virtual void RefreshStatusBars() = 0;
    // The whole window refuses input while the program works through a long exchange.
    virtual void SetWindowEnabled(bool on) { (void)on; }
    // The window's own commands: "Hilfe" and "&Über Velin Rozadediz".
    virtual void OpenHelp() {}
    virtual void OpenAbout() {}
};

} // namespace velin
