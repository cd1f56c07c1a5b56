#pragma once
// The dialog "Konfiguration" as logic: how the program reaches its codec (port, baud rate,
// parity, network role, server address, Normal/Keypad switching of the codec's serial interface)
// and the codec's own settings (levels, charges, exchange-line prefix, EAZ/MSN numbers, ISDN
// protocol, level monitoring). It reads and shows its values through the dialog's controls (a
// ControlSurface over template 108); after OK the dialog sends only the device settings that
// changed. The Qt window (ui/config_dialog) shows it and forwards the operator's actions.

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace velin {

class CodecLink;
class ConfigurationSlots;
class ControlSurface;
class LimitedWait;
class SentSettings;
class NetworkSharing;
class SettingsDialogs;
class SettingsEffects;
class TelegramSender;
class UiService;
struct AppContext;
class CallControl;
struct CodecStatus;
class CodecConnection;

// What the dialog reads its opening values from, and where it notes what it sent after OK. The
// slots and the sharing are there once the program runs.
struct ConfigDialogParts {
    AppContext& app;
    UiService& ui;
    SettingsDialogs& dialogs;
    TelegramSender& sender;
    LimitedWait& wait;
    SettingsEffects& effects;
    const CodecStatus& status;
    SentSettings& sent;
    const CodecConnection& connection;
    CallControl& calls;
    std::function<CodecLink*()> link; // the link telegrams go through now, null while none
    const ConfigurationSlots* configSlots = nullptr;
    NetworkSharing* sharing = nullptr;
};

// The values the dialog edits. List choices are indices, -1 = no selection.
struct ConfigDialogValues {
    std::string port = "COM1"; // the text of the port box
    std::string rate = "9600";
    int parity = 0;            // 0 None, 1 Even, 2 Odd
    int mode = -1;             // 0 Normal, 1 Keypad, -1 neither
    int cmdLevelIn = -1, cmdLevelOut = -1;
    int mainLevelIn = -1, mainLevelOut = -1;
    int monitorSeconds = 5;
    std::string currency;
    double factor = 0.12;
    bool network = false, server = false;
    std::string address;
    std::string prefix;
    std::array<std::string, 6> numbers;
    int protocol = -1;         // 0 DSS1, 1 1TR6, -1 neither
};

// The fixed list entries, in their order.
std::vector<std::string> RateEntries();
std::vector<std::string> ParityEntries();
std::vector<std::string> CmdLevelEntries();
std::vector<std::string> MainLevelInEntries();
std::vector<std::string> MainLevelOutEntries();
// "COM1" ... "COM9", then the serial devices found, each once.
std::vector<std::string> PortEntries(const std::vector<std::string>& devicesFound);

class CConfigDialog {
public:
    // Takes the opening values from the codec's record and the settings file.
    explicit CConfigDialog(const ConfigDialogParts& parts);

    // Fills the lists, shows the values, enables the controls by device type and runs the
    // network rule. devicesFound: the serial devices the system lists.
    void Open(ControlSurface& s, const std::vector<std::string>& devicesFound = {});

    // Events of the dialog's controls.
    void OnPortSelection(ControlSurface& s);
    void OnRateOrParitySelection() { changed_ = true; }
    // Clicks on "Netzwerk" and "Server", text changes of the IP address.
    void OnNetworkRule(ControlSurface& s);
    // "Normal" (mode 0) or "Keypad" (mode 1).
    void OnModeButton(ControlSurface& s, int mode);
    // "OK": reads and checks every value and writes the connection settings. false keeps the
    // dialog open (the operator has been told why, the focus is on the control).
    bool Ok(ControlSurface& s);

    // After the dialog closed with OK: sends the device settings that changed.
    void ApplyAfterOk();
    // After it closed either way: the access list again in server mode, then Expand.
    void AfterClose();

    const ConfigDialogValues& values() const { return v_; }
    bool changed() const { return changed_; }
    bool modeSwitched() const { return modeSwitched_; }

private:
    void Show(ControlSurface& s) const;
    void EnableByDeviceType(ControlSurface& s) const;
    // The values of every control; false at the first refused one.
    bool Read(ControlSurface& s);
    bool ReadPort(ControlSurface& s);
    void ReadNetwork(const ControlSurface& s);
    // Writes Codec1Port, Network, Server and Address (with the line: Codec1Rate and
    // Codec1Parity too); a failed write is reported.
    bool WritePorts(bool withLine);
    void Refuse(ControlSurface& s, int id, const std::string& message);

    ConfigDialogParts p_;
    ConfigDialogValues v_;
    int deviceFlags_ = 0;
    int unitPresent_ = 0;
    bool changed_ = false;
    bool modeSwitched_ = false;
};

// The connection set-up's failures: runs the dialog and, after OK, applies its result (the
// set-up's caller adapts the window itself).
void RunConfigurationDialog(const ConfigDialogParts& parts);
// Menu "&Konfiguration": the same, then AfterClose.
void RunConfigurationCommand(const ConfigDialogParts& parts);

} // namespace velin
