#pragma once
// CMainFrame: the program's main window as logic. It owns the codec link, holds the state the
// codec reports, and handles every command, notification and timer through one routing table.
// The Qt window (ui/main_window) shows its state and forwards events to it.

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
#include "control/control_surface.h"
#include "control/frame_window.h"
#include "control/parameter_image.h"
#include "control/status_record.h"
#include "control/ui_service.h"
#include "link/codec_link.h"

namespace velin {

class ConfigurationSwitch;
class ConfigurationSlots;
class OptionsSignals;
class CSystemPanel;

class CMainFrame {
public:
    // The post callback must be thread-safe: the link calls it from its threads and the
    // window turns it into a queued OnCommand(id) on the GUI thread.
    CMainFrame(AppContext& app, ControlSurface& surface, UiService& ui, FrameWindow& window,
               const Clock& clock, std::function<void(int)> post);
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
    // Menu variant for the start-up switches: 2, 212 or 214.
    static int MenuVariant(int lvSwitch, int rpkSwitch);

    // ---- Events in: commands (and notifications 32800/32801), timers, enabling.
    void OnCommand(int id);
    void OnTimer(int id);
    // Enabled state of a command; nullopt-like -1 when the frame has no rule (the window
    // then keeps the menu's own state).
    bool OnUpdateCommand(int id) const;
    bool HasHandler(int id) const;

    // ---- Operations used by the subsystems
    void SetPcConnected(bool on);
    void SetLineStateText(const std::string& text);
    void CodecReady(bool on);
    void SendControl(std::uint8_t code, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint32_t pause = 0);
    void SendControlRaw(std::span<const std::uint8_t> data, std::uint32_t pause = 0);
    void SendExtension(std::uint8_t a, std::uint8_t b, std::uint8_t c);
    void StartShutdownTimer(int ms);
    void StopShutdownTimer();

    // Handlers of later subsystems register here; the table is the one place that routes.
    enum class RouteKind { Command, Timer };
    struct Route {
        std::function<void()> handler;
        std::function<bool()> enabled; // empty: always enabled
    };
    void AddRoute(RouteKind kind, int id, Route route);

    CCodecLink* link() const { return link_.get(); }

    // ---- Subsystems the frame owns
    std::unique_ptr<ConfigurationSwitch> configurations;
    std::unique_ptr<ConfigurationSlots> configSlots;
    std::unique_ptr<OptionsSignals> options;
    std::unique_ptr<CSystemPanel> systemPanel;
    AppContext& app() { return app_; }
    ControlSurface& surface() { return surface_; }
    UiService& ui() { return ui_; }
    FrameWindow& window() { return window_; }
    const Clock& clock() const { return clock_; }

    // ---- Link and connection
    NetworkRole networkRole = NetworkRole::Local;
    int baudRate = 9600;
    int pcConnected = 0;
    std::string pcLinkText;
    std::string lineStateText;
    std::string networkText;
    int codecReady = 0;
    int downloadActive = 0;
    int closing = 0;

    // ---- Device identity
    int deviceFlags = 0;
    int previousDeviceFlags = -1;
    std::uint8_t versionIfeMajor = 0, versionIfeMinor = 0;
    std::uint8_t versionS0Major = 0, versionS0Minor = 0;
    std::string codecSoftware;
    std::uint8_t unitAddress = 129;

    // ---- Display and timing
    int timer1Period = 200;
    int shutdownEnabled = 0;
    int shutdownTime = 60000;
    int shutdownRemaining = 60000;
    int closeConnOnExit = 0;
    int useCfgsOnVelin = 0;
    int chargeUnit = 12;
    int currentConfiguration = -1;
    int requestedConfiguration = -1;
    settings::ConfigTables configTables;
    std::array<int, 6> channelState{};
    std::array<int, 6> shownChannelState{};

    // ---- Calls: the six dial number slots (control code 6 sends slot a's number)
    std::array<std::string, 6> numberSlots;

    // ---- Polling and waiting
    int requestSequence = 100;
    int configurationCheck = 0;
    int callActive = 0;
    int transferMark = 0;
    std::int64_t lastStatusRequest = 0;
    int statusRequestPending = 0;
    int statusRetryCounter = 0;
    int blinkPhase = 0;
    int captionBlank = 0;
    int signalMask = 0;
    std::int64_t waitShownAt = 0;
    int waitLimit = 0;
    // What the caption's countdown bar shows: empty every other alert tick.
    int CaptionRemaining() const { return captionBlank ? 0 : shutdownRemaining; }
    // The shared wait dialog, with its limit watched by the poll timer.
    void ShowWait(const std::string& text, int limitMs);
    void CloseWait();

    // ---- Hooks that later subsystems fill
    std::function<void()> refreshLeds;                 // status panel LEDs
    std::function<bool()> serverHasClient;             // sharing server: a client is admitted
    std::function<void(const TelegrammTyp&)> sendToClient; // sharing server: relay to the client
    std::function<void(const TelegrammTyp&)> sendToPeer;   // network: a message to the peer
    std::vector<std::function<void()>> abandonFetches; // pending fetches dropped at the wait limit

    // ---- Status record: what the codec last reported (decoded in control/status_*.cpp)
    std::uint8_t codecUnitVersion = 0;  // extension report 56, byte 109
    std::uint8_t extensionByte10 = 5;   // extension report 80
    int unitPresent = 0;
    std::uint8_t sendSampleRate = 0xFF, receiveSampleRate = 0xFF;
    std::uint8_t sendMode = 0xFF, receiveMode = 0xFF;
    std::uint8_t codingSetting = 0;     // 5 bits
    int sendSync = 0;
    int receiveSync = 0;
    int noReceiveAudio = 1;
    std::uint8_t stateFlags = 0;
    std::uint8_t loopMode = 0;
    std::string prefixText;             // up to 7 characters
    int outgoingSetUp = 1;
    std::array<std::string, 6> numbers; // up to 9 characters each
    std::string currency;               // up to 3 characters
    std::array<int, 6> channelCharges{};
    BackupParameterReport backupReport;
    ParameterImage codecImage;          // parameter n (1 ... 101) as the codec last reported it
    int connectRequested = 0;           // dialling flags: "&Verbinden" asked for a call ...
    int callAttempt = 0;                // ... and the next complete report turned it into an attempt
    int slotsAligned = 0;               // configuration list and device slots agree
    // Reports that other subsystems take over; an empty hook drops the report.
    std::function<void(const TelegrammTyp&)> onTextTelegram;           // '0', 'p', 'r'
    std::function<void(int number, std::uint8_t value)> onParameterReport; // after codecImage is set
    std::function<void(StatusBytes)> onChannelReport;                  // status 13 and 68
    std::function<void(bool audioOff)> onSenderCoding;                 // status 21: CMD source
    std::function<void(double kbits)> onSenderAudioRate;               // status 21: MPEG source
    std::function<void(int loopMode)> onLoopMode;                      // status 29 byte 12
    std::function<void(bool forceAsk, bool adoptDeviceNames)> alignConfigurationSlots;
    std::function<void(int firstSlot, const std::array<std::string, 5>& names)> onSlotNames; // 54, 55
    std::function<void(StatusBytes)> onPhoneBookLine;                  // status 105
    std::function<void(StatusBytes)> onBackupTestReport;               // status 113, 115, 117, 118
    // ---- end of the status record

private:
    void RegisterRoutes();
    void WireSubsystems();
    void OpenSerialPort(const std::string& port, char parity);
    void CloseLink(); // clears and closes the link, pumping events while it waits

    AppContext& app_;
    ControlSurface& surface_;
    UiService& ui_;
    FrameWindow& window_;
    const Clock& clock_;
    std::function<void(int)> post_;
    std::unique_ptr<CCodecLink> link_;
    std::map<std::pair<RouteKind, int>, Route> routes_;
};

} // namespace velin
