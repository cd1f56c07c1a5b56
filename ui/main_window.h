#pragma once
// The main window: a frameless top-level widget with, top to bottom, the painted caption, the
// menu bar, the status panel, the network status bar and the main status bar. It shows what
// CMainFrame holds and forwards every event to it; it owns the frame and the Qt sides of the
// frame's interfaces.

#include <memory>
#include <vector>

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "app/app_context.h"
#include "app/clock.h"
#include "control/dialog_runners.h"
#include "control/frame_window.h"
#include "frame/main_frame.h"

class QAction;
class QMenu;
class QMenuBar;

namespace velin {

class CaptionBar;
class DesktopNotifier;
class HelpWindow;
class MessageBoxes;
class MainStatusBar;
class NetworkStatusBar;
class QtSurface;
class QtUiService;
class StatusPanel;

class MainWindow : public QWidget, public FrameWindow {
    Q_OBJECT
public:
    // clock: for tests; the steady clock when null. boxes and dialogs: for tests, the message
    // boxes and dialog runners in place of the Qt ones; those left null are Qt's. All must
    // outlive the window.
    explicit MainWindow(AppContext& app, const Clock* clock = nullptr, MessageBoxes* boxes = nullptr,
                        DialogRunners dialogs = {});
    ~MainWindow() override;

    // Applies the creation geometry, shows the window and runs the frame's OnCreate.
    bool Create();

    CMainFrame& Frame() { return *frame_; }
    QtSurface& Surface() { return *surface_; }
    QtUiService& Ui() { return *ui_; }
    StatusPanel* Panel() const { return panel_; }
    CaptionBar* Caption() const { return caption_; }
    QMenuBar* MenuBar() const { return menuBar_; }
    MainStatusBar* StatusBar() const { return statusBar_; }
    NetworkStatusBar* NetworkBar() const { return networkBar_; }
    HelpWindow* Help() const;

    int MenuVariant() const { return menuVariant_; }
    bool MenuReduced() const { return menuReduced_; }
    // The menu entry with this command id, or nullptr.
    QAction* MenuAction(int id) const;
    // Enables a popup's entries as the frame's command update says.
    void UpdateMenu(QMenu* menu);
    // What the idle cycle does: panes, command enabling of the panel.
    void RefreshIdle();

    // FrameWindow
    Rect FrameRect() const override;
    Rect ControlRect(int id) const override;
    int BorderWidth() const override;
    void MoveFrame(int left, int top, int width, int height) override;
    bool IsMinimised() const override;
    void ShowNetworkBar(bool on) override;
    void SetMenu(int variant, bool reduced) override;
    void SetTitle(const std::string& title) override;
    void RefreshCaption() override;
    void RefreshStatusBars() override;
    void SetWindowEnabled(bool on) override;
    void OpenHelp() override;
    void OpenAbout() override;

signals:
    // The window has closed for good.
    void closed();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void CloseForGood();
    void LayOutNow() const;

    AppContext& app_;
    SteadyClock steadyClock_;
    const Clock& clock_;

    CaptionBar* caption_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QWidget* panelArea_ = nullptr;
    StatusPanel* panel_ = nullptr;
    NetworkStatusBar* networkBar_ = nullptr;
    MainStatusBar* statusBar_ = nullptr;
    std::vector<QPointer<QMenu>> menus_;
    QPointer<HelpWindow> help_;
    int menuVariant_ = 0;
    bool menuReduced_ = false;

    std::unique_ptr<QtSurface> surface_;
    std::unique_ptr<QtUiService> ui_;
    // The Qt runners of the dialogs no substitute was given for.
    std::unique_ptr<PhoneBookDialogs> phoneBookDialogs_;
    std::unique_ptr<ParamsDialogs> paramsDialogs_;
    std::unique_ptr<SettingsDialogs> settingsDialogs_;
    std::unique_ptr<DownloadDialogs> downloadDialogs_;
    std::unique_ptr<AccessListDialogs> accessListDialogs_;
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<DesktopNotifier> notifier_;
    QTimer idleTimer_;
    bool inOnClose_ = false;
    bool closingForGood_ = false;
};

} // namespace velin
