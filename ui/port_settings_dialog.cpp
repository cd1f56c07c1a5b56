/*
 * Lets the operator choose port, baud rate and parity of a serial connection and stores them in
 * the profile. The constructor reads the stored values and makes sure each can be shown, even if
 * it is not among the usual choices. Nothing is written until accept(), which checks the port
 * name, saves the three values one after another and closes only when all of them were saved.
 */
#include "ui/port_settings_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QVBoxLayout>

#include "app/settings.h"
#include "res/strings.h"
#include "ui/latin1_text.h"

namespace velin {

namespace {

QComboBox* Box(int id, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::number(id));
    return box;
}

QLabel* Label(int id, const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::number(id));
    label->setBuddy(buddy);
    // The caption also names the control for screen readers, as a combo box has no caption of its
    // own.
    buddy->setAccessibleName(text);
    return label;
}

} // namespace

QStringList OfferedPorts(const QString& stored)
{
    QStringList ports;
    // Empty and repeated names are dropped, so the first source to offer a name fixes its place. A
    // stored COM3 adds nothing at the end, while a stored path found nowhere else becomes the last
    // item.
    auto add = [&ports](const QString& p) {
        if (!p.isEmpty() && !ports.contains(p))
            ports << p;
    };
    for (int n = 1; n <= 9; ++n)
        add(QStringLiteral("COM%1").arg(n));
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        add(info.systemLocation());
    const QDir byId(QStringLiteral("/dev/serial/by-id"));
    // These entries are links to device files, which QDir lists only with the System flag. If the
    // directory does not exist the list is simply empty.
    for (const QString& name : byId.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
        add(byId.filePath(name));
    add(stored);
    return ports;
}

PortSettingsDialog::PortSettingsDialog(Profile& profile, QWidget* parent)
    : QDialog(parent), profile_(profile)
{
    setObjectName(QStringLiteral("108"));
    setWindowTitle(QStringLiteral("Konfiguration"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("COM Schnittstelle"), this);
    group->setObjectName(QStringLiteral("1271"));
    auto* form = new QFormLayout(group);

    const QString stored = QString::fromLatin1(settings::DialogCodecPort(profile_));
    port_ = Box(1264, group);
    // Editable: virtual ports and adapters have paths the list cannot know.
    port_->setEditable(true);
    // A typed port is used as the current text but does not become an item of the list when Enter
    // is pressed.
    port_->setInsertPolicy(QComboBox::NoInsert);
    port_->addItems(OfferedPorts(stored));
    port_->setCurrentText(stored);
    form->addRow(Label(1267, QStringLiteral("Port"), port_, group), port_);

    baud_ = Box(1076, group);
    baud_->addItems({QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400")});
    const QString rate = QString::number(settings::CodecRate(profile_));
    // The box is not editable, so it can only show a rate that is an item. A stored 57600, for
    // example, is appended as a fourth item and then selected.
    if (baud_->findText(rate) < 0)
        baud_->addItem(rate); // an unusual stored rate is kept, not replaced behind the operator's back
    baud_->setCurrentText(rate);
    form->addRow(Label(1270, QStringLiteral("Baudrate"), baud_, group), baud_);

    parity_ = Box(1266, group);
    // Index order None, Even, Odd, as ParityChoice counts them.
    parity_->addItems({QStringLiteral("None"), QStringLiteral("Even"), QStringLiteral("Odd")});
    // The enum value serves directly as the index, and accept() casts the index back. Reordering
    // the items would therefore store the wrong parity.
    parity_->setCurrentIndex(static_cast<int>(settings::ParityChoiceOf(settings::CodecParity(profile_))));
    form->addRow(Label(1269, QStringLiteral("Parity"), parity_, group), parity_);
    layout->addWidget(group);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    auto* cancel = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("2"));
    // accept is virtual, so although QDialog's is named here, the override below is what runs.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void PortSettingsDialog::accept()
{
    // Spaces around a typed name are removed first. Latin1Bytes gives no value when a character
    // does not fit, and then nothing has been written yet.
    const std::optional<std::string> port = Latin1Bytes(port_->currentText().trimmed());
    if (!port) {
        QMessageBox::warning(this, windowTitle(), FromLatin1Bytes(str::PortNameNotLatin1));
        port_->setFocus();
        return;
    }
    // The chain stops at the first write that fails, so the later settings are not attempted. The
    // rate is the number in the box's text, so "19200" is stored as 19200.
    const bool saved = settings::SetCodecPort(profile_, *port) &&
                       settings::SetCodecRate(profile_, baud_->currentText().toInt()) &&
                       settings::SetCodecParity(profile_, settings::ParityValue(static_cast<settings::ParityChoice>(parity_->currentIndex())));
    if (!saved) {
        // Stays open: the operator's choice is not lost, and Cancel leaves the file as it was.
        profile_.TakeFailureToReport();
        QMessageBox::warning(this, windowTitle(), FromLatin1Bytes(settings::WriteFailureMessage(profile_)));
        return;
    }
    QDialog::accept();
}

} // namespace velin
