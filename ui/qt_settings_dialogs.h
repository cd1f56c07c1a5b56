#pragma once
// The settings' dialogs on Qt, modal over the window.

#include <QPointer>

#include "settings/settings_dialogs.h"

class QWidget;

namespace velin {

class UiService;

class QtSettingsDialogs : public SettingsDialogs {
public:
    // window: the owner of the dialogs; ui: the messages they show. Both must outlive this.
    QtSettingsDialogs(QWidget* window, UiService& ui) : window_(window), ui_(ui) {}

    bool RunConfigurationDialog(CConfigDialog& dialog) override;
    bool RunProgramConfigDialog(CVedevazirConfigDialog& dialog) override;
    std::optional<std::string> ChooseFileToOpen(const std::string& suffix, const std::string& filter) override;

private:
    QPointer<QWidget> window_;
    UiService& ui_;
};

} // namespace velin
