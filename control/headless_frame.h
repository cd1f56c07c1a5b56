#pragma once
// A CMainFrame without a window, for tools that decode the codec's reports with the program's own
// decoders: its controls only remember their texts, its dialogs answer nothing, and it opens no
// port of its own (the tool owns the link and hands it the telegrams).

#include <map>
#include <memory>
#include <string>

#include "app/app_context.h"
#include "app/clock.h"
#include "control/control_surface.h"
#include "control/frame_window.h"
#include "control/ui_service.h"

namespace velin {

class CMainFrame;

class TextSurface : public ControlSurface {
public:
    void SetText(int id, const std::string& text) override { texts_[id] = text; }
    std::string Text(int id) const override;
    void SetEnabled(int, bool) override {}
    bool IsEnabled(int) const override { return true; }
    void SetVisible(int id, bool on) override { hidden_[id] = !on; }
    bool IsVisible(int id) const;
    void SetChecked(int, bool) override {}
    bool IsChecked(int) const override { return false; }
    void ClearItems(int) override {}
    int AddItem(int, const std::string&, int) override { return 0; }
    int ItemCount(int) const override { return 0; }
    std::string ItemText(int, int) const override { return {}; }
    int ItemData(int, int) const override { return -1; }
    int CurrentIndex(int) const override { return -1; }
    void SetCurrentIndex(int, int) override {}
    void SetPanelEnabled(bool) override {}
    void Repaint(int) override {}

private:
    std::map<int, std::string> texts_;
    std::map<int, bool> hidden_;
};

// Messages are dropped, questions answered No, boxes with their escape button.
class QuietUi : public UiService {
public:
    void Message(const std::string&) override {}
    bool Question(const std::string&) override { return false; }
    int FreeButtonBox(const std::string&, const std::string&, const std::vector<MessageButton>&, int, int escapeId) override
    {
        return escapeId;
    }
    void ShowWait(const std::string&, int) override {}
    void CloseWait() override {}
    bool WaitShown() const override { return false; }
    void SetTimer(int, int) override {}
    void KillTimer(int) override {}
    bool PumpUntil(const std::function<bool()>& pred, int) override { return pred(); }
    void PumpFor(int) override {}
    void Beep() override {}
    void CloseWindow() override {}
};

class NoWindow : public FrameWindow {
public:
    Rect FrameRect() const override { return {}; }
    Rect ControlRect(int) const override { return {}; }
    int BorderWidth() const override { return 0; }
    void MoveFrame(int, int, int, int) override {}
    bool IsMinimised() const override { return false; }
    void ShowNetworkBar(bool) override {}
    void SetMenu(int, bool) override {}
    void SetTitle(const std::string&) override {}
    void RefreshCaption() override {}
    void RefreshStatusBars() override {}
};

// The frame with its stand-ins. Its settings are empty: nothing of the operator's settings file
// (call log, shut-down timer) comes into play.
class HeadlessFrame {
public:
    HeadlessFrame();
    ~HeadlessFrame();
    CMainFrame& frame() { return *frame_; }
    const CMainFrame& frame() const { return *frame_; }
    const TextSurface& surface() const { return surface_; }

private:
    AppContext app_;
    TextSurface surface_;
    QuietUi ui_;
    NoWindow window_;
    SteadyClock clock_;
    std::unique_ptr<CMainFrame> frame_;
};

} // namespace velin
