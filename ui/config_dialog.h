#pragma once
// The dialog "Konfiguration" (template 108): its controls carry their ids as objectName; the
// rules are CConfigDialog's (settings/config_dialog), which this window shows and forwards to.

#include <QDialog>
#include <QStringList>
#include <memory>

class QWidget;

namespace velin {

class CConfigDialog;
class QtSurface;

// The serial devices the system lists (QSerialPortInfo) and the /dev/serial/by-id links.
QStringList SerialDevicesFound();

class ConfigurationWindow : public QDialog {
    Q_OBJECT
public:
    ConfigurationWindow(CConfigDialog& logic, QWidget* parent = nullptr);
    ~ConfigurationWindow() override;

    QtSurface& Surface() { return *surface_; }
    // OK: the logic reads, checks and writes the values; a refused one keeps the dialog open.
    void accept() override;

private:
    CConfigDialog& logic_;
    std::unique_ptr<QtSurface> surface_;
};

} // namespace velin
