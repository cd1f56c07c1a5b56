/*
 * Builds the configuration dialog in code and connects it to the CConfigDialog passed in. The
 * controls are created first, with their ids as object names; then a QtSurface is put around the
 * window and handed to the logic's Open together with the serial devices found. Signals are
 * connected after that, and their handlers pass the surface on where the logic needs the controls.
 * OK goes through accept, which closes the dialog if the logic agrees.
 */
#include "ui/config_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPortInfo>
#include <QVBoxLayout>

#include "res/labels.h"
#include "res/ids.h"
#include "res/strings.h"
#include "settings/config_dialog.h"
#include "ui/group_frame.h"
#include "ui/latin1_text.h"
#include "ui/qt_surface.h"

namespace velin {
namespace {

namespace c = ids::config;

QString Id(int id) { return QString::number(id); }

// The parent owns the new widget, so callers keep plain pointers and delete nothing.
template <typename W>
W* Make(int id, QWidget* parent)
{
    auto* w = new W(parent);
    w->setObjectName(Id(id));
    return w;
}

// Groups are frames only: the rules enable each member on its own, and some members ("Amtsholung",
// "Instanz", the level monitoring) stay enabled in a group the rules disable.
GroupFrame* Group(int id, const QString& title, QWidget* parent)
{
    auto* g = new GroupFrame(title, parent);
    g->setObjectName(Id(id));
    return g;
}

// An id of 0 leaves the label without an object name, as for the address label. The buddy must
// exist already: it takes the focus when the label's mnemonic is used, and it gets the label's
// trimmed text as its accessible name.
QLabel* Label(int id, const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    if (id)
        label->setObjectName(Id(id));
    label->setBuddy(buddy);
    buddy->setAccessibleName(text.trimmed());
    return label;
}

// A maxLength of 0 keeps QLineEdit's own default limit.
QLineEdit* Edit(int id, int maxLength, QWidget* parent)
{
    auto* e = Make<QLineEdit>(id, parent);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

} // namespace

// Lists the port paths first and then the by-id links sorted by name. One adapter can appear
// twice, under its device path and under its link; the link keeps its name when the device path
// changes after replugging.
QStringList SerialDevicesFound()
{
    QStringList found;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        found << info.systemLocation();
    const QDir byId(QStringLiteral("/dev/serial/by-id"));
    // The System filter is needed because the links lead to device files, which Files alone would
    // not list. If the directory does not exist the list is empty and the loop adds nothing.
    for (const QString& name : byId.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
        found << byId.filePath(name);
    return found;
}

// The logic is kept by reference and used by the signal handlers and accept, so it must outlive
// the window.
ConfigurationWindow::ConfigurationWindow(CConfigDialog& logic, QWidget* parent) : QDialog(parent), logic_(logic)
{
    setObjectName(Id(c::Dialog));
    setWindowTitle(FromLatin1Bytes(str::ConfigTitle));

    // Left column: COM port, command channel, main levels, charges.
    auto* com = Group(c::ComGroup, QText(label::ComGroup), this);
    auto* comForm = new QFormLayout(com);
    auto* port = Make<QComboBox>(c::Port, com);
    // Editable: virtual ports and adapters have paths the list cannot know.
    port->setEditable(true);
    // Text typed by the user stays in the edit field and is not added to the list when Enter is
    // pressed.
    port->setInsertPolicy(QComboBox::NoInsert);
    port->setMinimumContentsLength(16);
    comForm->addRow(Label(c::PortLabel, QText(label::Port), port, com), port);
    auto* rate = Make<QComboBox>(c::Rate, com);
    comForm->addRow(Label(c::RateLabel, QText(label::Rate), rate, com), rate);
    auto* parity = Make<QComboBox>(c::Parity, com);
    comForm->addRow(Label(c::ParityLabel, QText(label::Parity), parity, com), parity);
    auto* instance = Edit(c::Instance, 0, com);
    // The text can be selected and copied but not typed over.
    instance->setReadOnly(true);
    comForm->addRow(Label(c::InstanceLabel, QText(label::Instance), instance, com), instance);
    auto* modes = new QHBoxLayout;
    auto* normal = Make<QPushButton>(c::Normal, com);
    normal->setText(QText(label::Normal));
    auto* keypad = Make<QPushButton>(c::Keypad, com);
    keypad->setText(QText(label::Keypad));
    for (QPushButton* b : {normal, keypad}) {
        // Shown checked by the logic only: the mode is what the codec was switched to.
        b->setCheckable(true);
        // Push buttons in a QDialog are auto-default; with the focus on one of these, Enter would
        // switch the mode instead of pressing OK.
        b->setAutoDefault(false);
        b->setAccessibleName(b->text());
        modes->addWidget(b);
    }
    comForm->addRow(modes);

    auto* cmd = Group(c::CmdGroup, QText(label::CmdGroup), this);
    auto* cmdForm = new QFormLayout(cmd);
    auto* cmdIn = Make<QComboBox>(c::CmdLevelIn, cmd);
    cmdForm->addRow(Label(c::CmdLevelInLabel, QText(label::LevelIn), cmdIn, cmd), cmdIn);
    auto* cmdOut = Make<QComboBox>(c::CmdLevelOut, cmd);
    cmdForm->addRow(Label(c::CmdLevelOutLabel, QText(label::LevelOut), cmdOut, cmd), cmdOut);

    auto* main = Group(c::MainGroup, QText(label::MainGroup), this);
    auto* mainForm = new QFormLayout(main);
    auto* mainIn = Make<QComboBox>(c::MainLevelIn, main);
    mainForm->addRow(Label(c::MainLevelInLabel, QText(label::MainLevelIn), mainIn, main), mainIn);
    auto* mainOut = Make<QComboBox>(c::MainLevelOut, main);
    mainForm->addRow(Label(c::MainLevelOutLabel, QText(label::LevelOut), mainOut, main), mainOut);
    auto* monitorRow = new QHBoxLayout;
    // Takes at most three characters; the unit stands in a label of its own beside the field, so
    // it is not part of the text.
    auto* monitor = Edit(c::Monitor, 3, main);
    monitorRow->addWidget(monitor);
    auto* unit = new QLabel(QText(label::MonitorUnit), main);
    unit->setObjectName(Id(c::MonitorUnit));
    monitorRow->addWidget(unit);
    mainForm->addRow(Label(c::MonitorLabel, QText(label::Monitor), monitor, main), monitorRow);

    auto* charges = Group(c::ChargesGroup, QText(label::ChargesGroup), this);
    auto* chargesForm = new QFormLayout(charges);
    auto* currency = Edit(c::Currency, 3, charges);
    chargesForm->addRow(Label(c::CurrencyLabel, QText(label::Currency), currency, charges), currency);
    auto* factor = Edit(c::Factor, 0, charges);
    chargesForm->addRow(Label(c::FactorLabel, QText(label::Factor), factor, charges), factor);

    // Right column: network, numbers, ISDN protocol.
    auto* tcp = Group(c::TcpGroup, QText(label::TcpGroup), this);
    auto* tcpForm = new QFormLayout(tcp);
    auto* network = Make<QCheckBox>(c::Network, tcp);
    network->setText(QText(label::Network));
    auto* server = Make<QCheckBox>(c::Server, tcp);
    server->setText(QText(label::Server));
    auto* checks = new QHBoxLayout;
    checks->addWidget(network);
    checks->addWidget(server);
    tcpForm->addRow(checks);
    auto* address = Edit(c::Address, 0, tcp);
    tcpForm->addRow(Label(0, QText(label::Address), address, tcp), address);

    auto* numbers = Group(c::NumberGroup, QText(label::NumberGroup), this);
    auto* numbersForm = new QFormLayout(numbers);
    auto* prefix = Edit(c::Prefix, 5, numbers);
    numbersForm->addRow(Label(c::PrefixLabel, QText(label::Prefix), prefix, numbers), prefix);
    // The index runs from 0 and the label counts from 1: k = 0 uses Numbers[0] and NumberLabels[0]
    // and is labelled with 1. Both id arrays need six entries.
    for (int k = 0; k < 6; ++k) {
        auto* n = Edit(c::Numbers[k], 8, numbers);
        numbersForm->addRow(Label(c::NumberLabels[k], FromLatin1Bytes(str::Fill(label::Msn, k + 1)), n, numbers), n);
    }

    auto* protocol = Group(c::ProtocolGroup, QText(label::ProtocolGroup), this);
    auto* protocolRow = new QHBoxLayout(protocol);
    // Radio buttons with the same parent exclude each other, so both must stay children of this
    // group and need no QButtonGroup.
    auto* dss1 = Make<QRadioButton>(c::Dss1, protocol);
    dss1->setText(QText(label::Dss1));
    auto* tr6 = Make<QRadioButton>(c::Tr6, protocol);
    tr6->setText(QText(label::Tr6));
    protocolRow->addWidget(dss1);
    protocolRow->addWidget(tr6);

    auto* ok = Make<QPushButton>(ids::DialogOk, this);
    ok->setText(QText(label::Ok));
    ok->setDefault(true);
    auto* cancel = Make<QPushButton>(ids::DialogCancel, this);
    cancel->setText(QText(label::Cancel));
    // Keeps OK as the default button even while Cancel has the focus.
    cancel->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    for (QWidget* g : {static_cast<QWidget*>(com), static_cast<QWidget*>(cmd), static_cast<QWidget*>(main),
                       static_cast<QWidget*>(charges)})
        left->addWidget(g);
    // The stretch takes up spare height, so the groups stay at the top when the other column is
    // taller.
    left->addStretch();
    auto* right = new QVBoxLayout;
    for (QWidget* g : {static_cast<QWidget*>(tcp), static_cast<QWidget*>(numbers), static_cast<QWidget*>(protocol)})
        right->addWidget(g);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    surface_ = std::make_unique<QtSurface>(this);
    std::vector<std::string> found;
    for (const QString& d : SerialDevicesFound())
        if (auto bytes = Latin1Bytes(d))
            found.push_back(*bytes);
    // Has to come before the connections below, so that values set while opening do not call the
    // handlers.
    logic_.Open(*surface_, found);

    // currentTextChanged also fires for each typed character and for changes made by the program,
    // which suits an editable box. The signals used for the other inputs, activated, clicked and
    // textEdited, come from the user alone.
    connect(port, &QComboBox::currentTextChanged, this, [this] { logic_.OnPortSelection(*surface_); });
    for (QComboBox* box : {rate, parity})
        connect(box, &QComboBox::activated, this, [this] { logic_.OnRateOrParitySelection(); });
    for (QCheckBox* box : {network, server})
        connect(box, &QCheckBox::clicked, this, [this] { logic_.OnNetworkRule(*surface_); });
    connect(address, &QLineEdit::textEdited, this, [this] { logic_.OnNetworkRule(*surface_); });
    // The second argument is the mode, 0 for normal and 1 for keypad. The buttons are checkable,
    // so a click has already toggled the button when the handler runs.
    connect(normal, &QPushButton::clicked, this, [this] { logic_.OnModeButton(*surface_, 0); });
    connect(keypad, &QPushButton::clicked, this, [this] { logic_.OnModeButton(*surface_, 1); });
    connect(ok, &QPushButton::clicked, this, &ConfigurationWindow::accept);
    connect(cancel, &QPushButton::clicked, this, &ConfigurationWindow::reject);
}

// Defined here because the header only declares QtSurface, and unique_ptr needs the complete type
// to delete it. The surface goes before the QDialog base deletes the child controls.
ConfigurationWindow::~ConfigurationWindow() = default;

// Pressing Enter on the default button ends here too. Cancel and Escape lead to reject, which does
// not call the logic's Ok.
void ConfigurationWindow::accept()
{
    if (logic_.Ok(*surface_))
        QDialog::accept();
}

} // namespace velin
