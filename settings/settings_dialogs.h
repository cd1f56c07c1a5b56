#pragma once
// The settings' dialogs as the logic runs them: the two configuration dialogs and the
// file-open dialog they use. The widgets implement it; tests script it. Each does nothing and
// answers "cancelled" unless overridden.

#include <optional>
#include <string>

namespace velin {

class CConfigDialog;
class CVedevazirConfigDialog;

class SettingsDialogs {
public:
    virtual ~SettingsDialogs() = default;

    // Opens the configuration dialog "Konfiguration" (modal) on its logic; true when it was
    // closed with OK.
    virtual bool RunConfigurationDialog(CConfigDialog&) { return false; }
    // "Rozadediz Konfiguration" (modal) on its logic; true when it was closed with OK.
    virtual bool RunProgramConfigDialog(CVedevazirConfigDialog&) { return false; }
    // The file-open dialog: the chosen file's full path, or nothing when cancelled. suffix is
    // the default extension ("cfg"), filter the choices ("Config Dateien (*.cfg);;...").
    virtual std::optional<std::string> ChooseFileToOpen(const std::string& /*suffix*/, const std::string& /*filter*/)
    {
        return std::nullopt;
    }
};

} // namespace velin
