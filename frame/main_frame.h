#pragma once
// CMainFrame: the program's main window as logic. It owns the codec link, holds the state the
// codec reports in a few records, and handles every command, notification and timer through one
// routing table (main_frame_routes.cpp). Reports that other subsystems take over reach them
// through FrameObserver. The Qt window (ui/main_window) shows its state and forwards events to it.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/clock.h"
#include "app/settings.h"
#include "control/call_panel.h"
#include "control/codec_commands.h"
#include "control/codec_connection.h"
#include "control/control_surface.h"
#include "control/current_link.h"
#include "control/dialog_runners.h"
#include "control/frame_observer.h"
#include "control/frame_state.h"
#include "control/frame_window.h"
#include "control/limited_wait.h"
#include "control/observer_broadcast.h"
#include "control/parameter_image.h"
#include "control/poll_cycle.h"
#include "control/poll_hold.h"
#include "control/poll_restart.h"
#include "control/sent_settings.h"
#include "control/serial_line_loan.h"
#include "control/set_up_direction.h"
#include "control/settings_effects.h"
#include "control/shutdown_countdown.h"
#include "control/shutdown_timer.h"
#include "control/status_host.h"
#include "control/status_record.h"
#include "control/telegram_sender.h"
#include "control/ui_service.h"
#include "link/codec_link.h"
#include "phonebook/phone_book_line.h"

namespace velin {

class CallControl;
class ConfigurationSwitch;
class ConfigurationSlots;
class OptionsSignals;
class CSystemPanel;
class NetworkSharing;
class DevicePhoneBook;
class CallLog;
class DesktopAlerts;
class NumberSetStore;
class BackupParameters;
class BackupTest;
class CallButtons;

// How the frame reaches the codec: by default it opens the serial port the settings name.
struct FrameOptions {
    // Makes the local link in place of the serial port (an in-process codec in tests).
    CodecConnection::LinkMaker makeLink;
};

class CMainFrame : public TelegramSender, public LimitedWait, public PollHold, public CodecCommands,
                   public ObserverBroadcast, public CallPanel, public ShutdownCountdown,
                   public PollRestart, public CurrentLink, public StatusHost, public SettingsEffects, public SetUpDirection,
                   public SentSettings, public SerialLineLoan {
public:
    // The post callback must be thread-safe: the link calls it from its threads and the
    // window turns it into a queued OnCommand(id) on the GUI thread. The dialog runners must
    // outlive the frame; those left null answer every dialog as cancelled.
    CMainFrame(AppContext& app, ControlSurface& surface, UiService& ui, FrameWindow& window,
               const Clock& clock, std::function<void(int)> post, DialogRunners dialogs = {},
               FrameOptions options = {});
    ~CMainFrame();
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // ---- Lifecycle
    struct InitialGeometry {
        std::string title;
        int left = 0, top = 0, width = 0, height = 0;
    };
    // Window creation parameters, from the dialog base units and the screen size.
    static InitialGeometry CreationGeometry(const Profile& profile, int baseUnitX, int baseUnitY,
                                            int borderWidth, int screenWidth, int screenHeight);
    bool OnCreate();
    void OnClose();
    void ConnectionSetUp();
    void Expand();
    // The unattended server: the server role whatever [Ports] says, and a codec port missing at
    // start is awaited as a lost one is. Before OnCreate.
    void RunUnattended() { connection_.SetUnattended(true); }
    // Menu variant for the start-up switches: 2, 212 or 214.
    static int MenuVariant(int lvSwitch, int rpkSwitch);

    // ---- Events in: commands (and notifications 32800/32801), timers, enabling.
    void OnCommand(int id);
    void OnTimer(int id);
    // Enabled state of a command: false without a handler, else its enabling rule.
    bool OnUpdateCommand(int id) const;
    bool HasHandler(int id) const;

    // ---- Operations used by the subsystems
    void SetLineStateText(const std::string& text) override { connection_.SetLineStateText(text); }
    void SendControl(std::uint8_t code, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint32_t pause = 0) override;
    void SendControlRaw(std::span<const std::uint8_t> data, std::uint32_t pause = 0) override;
    void SendExtension(std::uint8_t a, std::uint8_t b, std::uint8_t c) override;
    void SendCommand(const std::string& text, std::uint32_t pauseMs = 0) override
    {
        if (CodecLink* l = link())
            l->SendCommand(text, pauseMs);
    }
    // The shared wait dialog, with its limit watched by the poll timer.
    void ShowWait(const std::string& text, int limitMs) override;
    void CloseWait() override;
    // Sets the transfer mark that stops the poll cycle's traffic.
    void HoldBack(bool on) override { poll_.HoldBack(on); }
    bool HeldBack() const override { return poll_.HeldBack(); }
    ShutdownSetting CurrentShutdownSetting() const override { return shutdown_.Setting(); }
    void ChangeShutdownSetting(const ShutdownSetting& setting) override { shutdown_.ChangeSetting(setting); }
    // After the settings changed (frame/settings_parts.cpp).
    void SetUpConnection() override;
    void LayOutWindow() override;
    void RefreshCharges() override;
    // For the call handling (main_frame_calls.cpp).
    void RedrawChangedLeds() override;
    void RedrawAllLeds() override;
    void ShowCharges() override;
    void RestartShutdownCountdown() override;
    void StopShutdownCountdown() override;
    void RestartPolling() override;
    bool StatusRequestPending() const override;

    // The firmware download's hold of the serial line (main_frame_download.cpp).
    void LendSerialLine() override;
    void TakeBackSerialLine() override;

    // ---- The routing table (filled in main_frame_routes.cpp)
    enum class RouteKind { Command, Timer };
    struct Route {
        std::function<void()> handler;
        std::function<bool()> enabled; // empty: always enabled
    };
    // The program's routes are all registered in main_frame_routes.cpp; tests add stand-ins.
    void AddRoute(RouteKind kind, int id, Route route);

    // ---- Observers: the subsystems that take over reports (control/frame_observer.h)
    void AddObserver(FrameObserver& observer);
    void RemoveObserver(FrameObserver& observer);
    // Calls f(observer) for every registered observer, in the order they registered.
    template <typename F>
    void Notify(F&& f)
    {
        // Over a copy, asking again before each call: an observer told of a report may pump the
        // event loop, and meanwhile others may register or leave.
        const std::vector<FrameObserver*> observers = observers_;
        for (FrameObserver* o : observers)
            if (std::find(observers_.begin(), observers_.end(), o) != observers_.end())
                f(*o);
    }
    void Broadcast(const std::function<void(FrameObserver&)>& f) override { Notify(f); }
    bool AnyObserverHoldsClient() const override;
    bool AnyObserverHoldsBackPolling() const override;
    void NotifyObservers(const std::function<void(FrameObserver&)>& f) override { Notify(f); }

    // The link telegrams go through: the serial link, or the sharing client's; null while none.
    CodecLink* link() const override { return connection_.link(); }
    // The serial link itself (own port, also as a server), for the sharing server and the
    // firmware download; null for a client.
    CCodecLink* serialLink() const override { return connection_.serialLink(); }
    // The thread-safe notification callback the window gave the frame.
    const std::function<void(int)>& post() const { return post_; }

    // ---- Subsystems the frame owns
    ConfigurationSlots& configSlots() { return *configSlots_; }
    OptionsSignals& options() { return *options_; }
    CSystemPanel& systemPanel() { return *systemPanel_; }
    CallControl& calls() { return *calls_; }
    const CallControl& calls() const { return *calls_; }
    CallLog& callLog() { return *callLog_; }
    DesktopAlerts& alerts() { return *alerts_; }
    NetworkSharing& sharing() { return *sharing_; }
    PhoneBookLineRouter& phoneBookLines() { return phoneBookLines_; }
    DevicePhoneBook& devicePhoneBook() { return *devicePhoneBook_; }
    NumberSetStore& accessNumbers() { return *accessNumbers_; }
    NumberSetStore& ttlNumbers() { return *ttlNumbers_; }
    BackupParameters& backupParameters() { return *backupParameters_; }
    BackupTest& backupTest() { return *backupTest_; }
    CallButtons& callButtons() { return *callButtons_; }
    AppContext& app() override { return app_; }
    ControlSurface& surface() override { return surface_; }
    UiService& ui() override { return ui_; }
    PhoneBookDialogs& phoneBookDialogs() { return *dialogs_.phoneBook; }
    ParamsDialogs& paramsDialogs() { return *dialogs_.params; }
    SettingsDialogs& settingsDialogs() { return *dialogs_.settings; }
    DownloadDialogs& downloadDialogs() { return *dialogs_.download; }
    AccessListDialogs& accessListDialogs() { return *dialogs_.accessList; }
    FrameWindow& window() override { return window_; }
    const Clock& clock() const override { return clock_; }

    // What the codec last reported; only the decoding writes it, through codecStatus().
    const CodecStatus& status() const { return status_; }

    // ---- StatusHost: the status decoding, the telegram dispatch and the poll cycle
    CodecStatus& codecStatus() override { return status_; }
    CallView& callView() override;
    CodecConnection& connection() override { return connection_; }
    const CodecConnection& connection() const { return connection_; }
    PollCycle& poll() override { return poll_; }
    const PollCycle& poll() const { return poll_; }
    ShutdownTimer& shutdown() override { return shutdown_; }
    const ShutdownTimer& shutdown() const { return shutdown_; }
    ConfigurationSwitch& configurations() override { return *configurations_; }
    const ConfigurationSwitch& configurations() const { return *configurations_; }
    TelegramSender& telegrams() override { return *this; }
    LimitedWait& limitedWait() override { return *this; }
    void SignalOutputsReset() override;
    void MarkSetUpDirection(bool outgoing) override { status_.outgoingSetUp = outgoing ? 1 : 0; }

    // ---- SentSettings: what the dialogs just sent, in the record until the codec reports again
    void NoteExchangePrefix(const std::string& prefix) override;
    void NoteCharges(const std::string& currency, int unit) override;
    void NoteNumbers(const std::array<std::string, 6>& numbers) override;
    void NoteCmdLevels(int in, int out) override;
    void NoteLevelMonitoring(std::uint8_t seconds) override;
    void NoteParameter(int k, std::uint8_t value) override;
    void NoteStandardSlot(std::uint8_t slot) override;
    void NoteBootModeBytes(std::uint8_t byte0, std::uint8_t byte1, std::uint8_t byte2) override;
    void NoteBackupSetting(std::uint8_t BackupParameterReport::*setting, std::uint8_t value) override;

private:
    void RegisterRoutes();
    void MakeSubsystems();
    void OpenSerialPort(const std::string& port, char parity);
    void CloseLink(); // stops the sharing, then clears and closes the link

    CodecStatus status_;
    // ---- Subsystems the frame owns, built by MakeSubsystems; first, so that they go last
    std::unique_ptr<ConfigurationSwitch> configurations_;
    std::unique_ptr<ConfigurationSlots> configSlots_;
    std::unique_ptr<OptionsSignals> options_;
    std::unique_ptr<CSystemPanel> systemPanel_;
    std::unique_ptr<CallControl> calls_;
    std::unique_ptr<CallLog> callLog_;
    std::unique_ptr<DesktopAlerts> alerts_;
    std::unique_ptr<NetworkSharing> sharing_;
    // Status 105: reserved names to their stores, the rest to the device phone book.
    PhoneBookLineRouter phoneBookLines_;
    std::unique_ptr<DevicePhoneBook> devicePhoneBook_;
    // Device parameters: access protection and TTL numbers, backup parameters.
    std::unique_ptr<NumberSetStore> accessNumbers_;
    std::unique_ptr<NumberSetStore> ttlNumbers_;
    std::unique_ptr<BackupParameters> backupParameters_;
    // Status 113 ... 118 and the "RPK Backup Test" dialog.
    std::unique_ptr<BackupTest> backupTest_;
    std::unique_ptr<CallButtons> callButtons_; // "1 key1" ... "3 key3"

    AppContext& app_;
    ControlSurface& surface_;
    UiService& ui_;
    DialogRunners dialogs_; // none null
    FrameWindow& window_;
    const Clock& clock_;
    std::function<void(int)> post_;
    CodecConnection connection_;
    PollCycle poll_{*this};
    ShutdownTimer shutdown_;
    std::map<std::pair<RouteKind, int>, Route> routes_;
    std::vector<FrameObserver*> observers_;
    bool linkReported_ = false; // the observers last heard that the link is up
};

} // namespace velin
