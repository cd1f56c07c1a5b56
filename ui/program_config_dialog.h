#pragma once
// The dialog "Rozadediz Konfiguration" (template 148): its controls carry their ids as
// objectName; the rules are CVedevazirConfigDialog's (settings/program_config_dialog).

#include <QDialog>
#include <memory>

namespace velin {

class CVedevazirConfigDialog;
class QtSurface;

class ProgramConfigurationWindow : public QDialog {
    Q_OBJECT
public:
    ProgramConfigurationWindow(CVedevazirConfigDialog& logic, QWidget* parent = nullptr);
    ~ProgramConfigurationWindow() override;

    QtSurface& Surface() { return *surface_; }
    void accept() override;

private:
    CVedevazirConfigDialog& logic_;
    std::unique_ptr<QtSurface> surface_;
};

} // namespace velin
