#pragma once
// Brings one of the ten configurations into the codec: from its ".cfg" file (only the
// parameters that differ) or from the codec's own slot, and keeps the configuration combo box
// in step with what the codec runs.

#include <string>

#include "control/parameter_image.h"

namespace velin {

class CMainFrame;

enum class LoadingMode { File, Slot };

class ConfigurationSwitch {
public:
    explicit ConfigurationSwitch(CMainFrame& frame) : frame_(frame) {}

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

    // The codec's image lives in the frame (the parameter report keeps it up to date).
    ParameterImage fileImage;
    LoadingMode loadingMode = LoadingMode::File;

private:
    CMainFrame& frame_;
};

} // namespace velin
