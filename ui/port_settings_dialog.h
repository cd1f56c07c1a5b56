#pragma once
// The configuration dialog "Konfiguration" with the settings of the codec's serial port: port,
// baud rate and parity, so that a busy or missing port can be changed where it is reported.
// Control ids as in the configuration dialog's template (port 1264, baud rate 1076, parity 1266).

#include <QDialog>
#include <QStringList>

#include "app/profile.h"

class QComboBox;

namespace velin {

// COM1 ... COM9, the serial devices the system reports, /dev/serial/by-id links and the stored
// value, each once and in that order.
QStringList OfferedPorts(const QString& stored);

class PortSettingsDialog : public QDialog {
    Q_OBJECT
public:
    PortSettingsDialog(Profile& profile, QWidget* parent = nullptr);

    QComboBox* PortBox() const { return port_; }
    QComboBox* BaudBox() const { return baud_; }
    QComboBox* ParityBox() const { return parity_; }

    // Writes Codec1Port, Codec1Rate and Codec1Parity and closes with OK; a port name with a
    // character outside Latin-1, or a failed write, is reported and the dialog stays open.
    void accept() override;

private:
    Profile& profile_;
    QComboBox* port_ = nullptr;
    QComboBox* baud_ = nullptr;
    QComboBox* parity_ = nullptr;
};

} // namespace velin
