#pragma once
// Brings one of the ten configurations into the codec: from its ".cfg" file (only the
// parameters that differ) or from the codec's own slot, and keeps the configuration combo box
// in step with what the codec runs.

#include <functional>
#include <string>

#include "app/app_context.h"
#include "app/settings.h"
#include "control/codec_commands.h"
#include "control/control_surface.h"
#include "control/codec_connection.h"
#include "control/frame_state.h"
#include "control/limited_wait.h"
#include "control/observer_broadcast.h"
#include "control/parameter_image.h"
#include "control/shutdown_countdown.h"
#include "control/status_record.h"
#include "control/telegram_sender.h"
#include "control/ui_service.h"

namespace velin {

enum class LoadingMode { File, Slot };

// Selects configuration index (0 ... 10) in the configuration box 1294: the first item that
// begins with its name, letter case aside; none for -1 or a configuration without a name.
void SelectConfigurationByName(ControlSurface& surface, const settings::ConfigTables& tables, int index);

class ConfigurationSwitch {
public:
    // What the switch works with; the records are read only.
    struct Parts {
        AppContext& app;
        ControlSurface& surface;
        UiService& ui;
        LimitedWait& wait;
        TelegramSender& sender;
        CodecCommands& commands;
        ObserverBroadcast& observers;
        ShutdownCountdown& shutdown;
        const CodecConnection& connection;
        const CodecStatus& status;
        std::function<bool()> callActive; // the call handling's: no switch during a call
    };
    // Reads Extended/UseCfgsOnVelin; the list comes with ReloadTables.
    explicit ConfigurationSwitch(const Parts& parts);

    // ---- The configuration state: the list, what runs, what a call asked for, the slots
    const settings::ConfigTables& Tables() const { return state_.configTables; }
    void SetTables(const settings::ConfigTables& tables) { state_.configTables = tables; }
    void ReloadTables(); // from the profile
    int Current() const { return state_.currentConfiguration; }
    // What the codec says it runs: 0 ... 10, anything else for none.
    void TakeRunningConfiguration(int index);
    int Requested() const { return state_.requestedConfiguration; }
    // Loaded when the call is made; -1 for none.
    void RequestConfiguration(int index) { state_.requestedConfiguration = index; }
    // The configuration list and the codec's slots agree: switching loads a slot.
    bool SlotsAligned() const { return state_.slotsAligned != 0; }
    void SetSlotsAligned(bool aligned) { state_.slotsAligned = aligned ? 1 : 0; }
    // Extended/UseCfgsOnVelin: the codec's slot names replace the list's.
    bool AdoptsCodecSlotNames() const { return state_.useCfgsOnVelin != 0; }
    void SetAdoptsCodecSlotNames(bool adopt) { state_.useCfgsOnVelin = adopt ? 1 : 0; }

    // true when the codec was told to take the configuration or already runs it.
    bool LoadConfiguration(int index, LoadingMode mode);
    void FillConfigurationBox();
    void ShowCurrentConfiguration();
    // The CfgName whose CfgFile equals file (case-insensitive), or "".
    std::string NameForFile(const std::string& file) const;
    // CfgFile of entry index, relative names in the program directory.
    std::string FilePath(int index) const;

    // Combo box 1294 and the "Ruf annehmen als ..." radio buttons.
    void OnComboSelection();
    void OnAnswerAsButton(int index);

    // The codec's image lives in the status record (the parameter report keeps it up to date).
    ParameterImage fileImage;
    LoadingMode loadingMode = LoadingMode::File;

private:
    Parts p_;
    ConfigurationState state_;
};

} // namespace velin
