/*
 * Builds the controls of the status panel and turns their operation into one signal, command(id).
 * The constructor stacks the upper part, a spacer, the lower part and a stretch; the lower part
 * ends in a spacer of its own, and SetBarAllowance later gives both spacers the same height. Small
 * helpers create captions, value fields and buttons with the id as decimal object name, and
 * several click handlers read the id back from that name. The panel keeps pointers only to the
 * LEDs, the frame and the spacers, so other controls are to be found by object name.
 */
#include "ui/status_panel.h"

#include <functional>

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "res/ids.h"
#include "res/labels.h"
#include "res/strings.h"
#include "ui/channel_leds.h"
#include "ui/item_list_model.h"
#include "ui/latin1_text.h"

namespace velin {

namespace {

// Must stay plain decimal: click handlers turn the object name back into the id with toInt().
QString Id(int id)
{
    return QString::number(id);
}

// Hidden controls keep their place, as on a dialog template: hiding a rate row must not move
// the frame control 1161 that the window's height is measured by.
void KeepPlace(QWidget* w)
{
    // sizePolicy() returns a copy, so the changed policy has to be set again to take effect.
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

// The accessible name is taken from the text once, here; a later setText on the label leaves it as
// it was.
QLabel* Caption(const QString& text, QWidget* parent, const QString& name)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAccessibleName(AccessibleText(text));
    KeepPlace(label);
    return label;
}

// A read-only value field: the logic writes it, the operator reads it.
QLabel* Value(int id, QWidget* parent, int minWidth, const QString& description)
{
    // The description tells a screen reader what the field means, since its text is only the bare
    // value and starts empty.
    auto* label = new QLabel(parent);
    label->setObjectName(Id(id));
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    label->setMinimumWidth(minWidth);
    label->setAccessibleDescription(AccessibleText(description));
    KeepPlace(label);
    return label;
}

// Button may be any class with a (text, parent) constructor that derives from QAbstractButton. The
// object name is set here, before the caller connects, because the handlers take the id from it.
template <class Button>
Button* MakeButton(int id, const QString& text, QWidget* parent)
{
    auto* b = new Button(text, parent);
    b->setObjectName(Id(id));
    b->setAccessibleName(AccessibleText(text));
    KeepPlace(b);
    return b;
}

QGroupBox* Group(const QString& title, QWidget* parent, const QString& name)
{
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(name);
    g->setAccessibleName(AccessibleText(title));
    return g;
}

// A titled column of buttons; connect wires each button's click.
template <class Button>
QGroupBox* ButtonColumn(const str::Text& title, int groupId, std::initializer_list<std::pair<int, QString>> buttons,
                        QWidget* parent, const std::function<void(QAbstractButton*)>& connect)
{
    // The group box is the parent of the buttons, which also makes it the scope within which radio
    // buttons exclude one another.
    auto* group = Group(QText(title), parent, Id(groupId));
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(6, 2, 6, 4);
    for (const auto& [id, text] : buttons) {
        auto* button = MakeButton<Button>(id, text, group);
        connect(button);
        layout->addWidget(button);
    }
    // Takes up the spare height when a neighbouring column has more buttons, so these stay
    // together at the top.
    layout->addStretch(1);
    return group;
}

} // namespace

// "Sen&de" becomes "Sende" and "A && B" becomes "A & B". A single marker at the very end is
// dropped.
QString AccessibleText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            // The extra step of i consumes the second marker of a pair; without it that one would
            // be read as the start of a new mnemonic.
            if (i + 1 < text.size() && text[i + 1] == u'&')
                out += u'&', ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

void DropDownCombo::showPopup()
{
    // Emitted before the base class opens the list, so a directly connected slot can refill it and
    // the popup is laid out with the new entries. IsDroppedDown() still returns false during this
    // signal.
    emit aboutToDropDown();
    droppedDown_ = true;
    QComboBox::showPopup();
}

void DropDownCombo::hidePopup()
{
    QComboBox::hidePopup();
    // Cleared only after the base class has closed the list, so IsDroppedDown() stays true while
    // it closes.
    droppedDown_ = false;
}

StatusPanel::StatusPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(Id(102));
    setAccessibleName(QText(label::Panel));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildUpper());
    upperAllowance_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // The layout owns the spacer from here on; the member pointer is kept only to resize it. It
    // starts with height 0, so no strip is reserved until SetBarAllowance is called.
    layout->addItem(upperAllowance_);
    layout->addWidget(BuildLower());
    layout->addStretch(1);

    // The panel is as wide as the window's 220 dialog units, or wider when its texts need it.
    setMinimumWidth(QFontMetrics(font()).averageCharWidth() * 220 / 4);
}

// Returns the finished upper part for the constructor to place. The rows are added from top to
// bottom, and the order of the addLayout calls is their order on screen.
QWidget* StatusPanel::BuildUpper()
{
    auto* upper = new QWidget(this);
    upper->setObjectName(QStringLiteral("upperPart"));
    auto* v = new QVBoxLayout(upper);
    v->setContentsMargins(6, 6, 6, 4);
    v->setSpacing(4);

    // Partner and call buttons.
    auto* partnerRow = new QHBoxLayout;
    auto* partnerLabel = Caption(QText(label::PartnerCaption), upper, QStringLiteral("partnerLabel"));
    auto* partner = new DropDownCombo(upper);
    partner->setObjectName(Id(ids::PartnerList));
    partner->setProperty("sorted", true);
    partner->setEditable(false);
    partner->setAccessibleName(QText(label::Partner));
    // The width hint comes from a fixed count of 16 characters and not from the entries, so a long
    // list need not be measured and a long name does not widen the window.
    partner->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    partner->setMinimumContentsLength(16);
    // The list may hold the whole phone book: compact rows, one line each, laid out without
    // measuring each.
    partner->setModel(new ItemListModel(partner));
    if (auto* view = qobject_cast<QListView*>(partner->view()))
        view->setUniformItemSizes(true);
    // A list that drops below the box, as a drop-down list does, sized by its visible rows; the
    // menu-like popup of some styles measures every item first.
    partner->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    // Qt ignores this limit for a non-editable box in styles that use the menu-like popup, so it
    // relies on the style sheet above.
    partner->setMaxVisibleItems(20);
    // Lets a mnemonic in the caption move the focus to the list.
    partnerLabel->setBuddy(partner);
    connect(partner, &DropDownCombo::aboutToDropDown, this, [this] { emit command(ids::PartnerListDropDown); });
    // activated comes only from the user's choice, also when the same entry is chosen again.
    // Setting the index from code emits no command, so refilling the list cannot trigger one.
    connect(partner, &QComboBox::activated, this, [this] { emit command(ids::PartnerList); });
    auto* connectButton = MakeButton<QPushButton>(ids::CmdConnect, QText(label::Connect), upper);
    auto* hangUpButton = MakeButton<QPushButton>(ids::CmdHangUp, QText(label::HangUp), upper);
    for (QPushButton* b : {connectButton, hangUpButton}) {
        // Inside a QDialog an auto-default button can be pressed by Enter; switched off, Enter
        // does not start or end a call that way.
        b->setAutoDefault(false);
        // The handler captures the id by value, because both id and b end with this pass of the
        // loop.
        const int id = b->objectName().toInt();
        connect(b, &QPushButton::clicked, this, [this, id] { emit command(id); });
    }
    partnerRow->addWidget(partnerLabel);
    partnerRow->addWidget(partner, 1);
    partnerRow->addWidget(connectButton);
    partnerRow->addWidget(hangUpButton);
    v->addLayout(partnerRow);

    // Line-status LEDs and charges.
    auto* ledRow = new QHBoxLayout;
    ledRow->setSpacing(2);
    ledRow->addWidget(Caption(QText(label::LineStatus), upper, QStringLiteral("ledLabel")));
    ledRow->addSpacing(4);
    // leds_ has six places, so kChannelCount must not exceed 6 unless the array in the header
    // grows with it.
    for (int i = 0; i < kChannelCount; ++i) {
        leds_[i] = new ChannelLed(i, upper);
        leds_[i]->setFixedSize(kLedWidth, kLedHeight);
        // A hidden LED leaves a gap, so the others keep their position in the row.
        KeepPlace(leds_[i]);
        ledRow->addWidget(leds_[i]);
    }
    ledRow->addStretch(1);
    auto* chargesLabel = Caption(QText(label::Charges), upper, Id(ids::ChargesLabel));
    // The sample text sets a minimum width with 8 pixels to spare, so ordinary amounts do not
    // shift the row as they change; a longer text still widens the field.
    auto* charges = Value(ids::Charges, upper, QFontMetrics(font()).horizontalAdvance(QStringLiteral("0000.00 EUR")) + 8,
                          QText(label::Charges));
    charges->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    chargesLabel->setBuddy(charges);
    ledRow->addWidget(chargesLabel);
    ledRow->addWidget(charges);
    v->addLayout(ledRow);

    // Send and receive columns.
    auto* rates = new QHBoxLayout;
    // Equal stretch factors share spare width evenly between the two columns.
    rates->addWidget(BuildRates(true), 1);
    rates->addWidget(BuildRates(false), 1);
    v->addLayout(rates);

    // Configuration box, and the switch to the lower part.
    auto* configRow = new QHBoxLayout;
    auto* answerAs = Group(QText(label::AnswerAs), upper, QStringLiteral("answerAsGroup"));
    auto* answerLayout = new QHBoxLayout(answerAs);
    answerLayout->setContentsMargins(6, 2, 6, 4);
    auto* configuration = new QComboBox(answerAs);
    configuration->setObjectName(Id(ids::ConfigurationCombo));
    configuration->setEditable(false);
    configuration->setAccessibleName(QText(label::AnswerAs));
    KeepPlace(configuration);
    connect(configuration, &QComboBox::activated, this, [this] { emit command(ids::ConfigurationCombo); });
    answerLayout->addWidget(configuration, 1);
    // The configurations as radio buttons exist for their ids and captions only; they stay hidden.
    for (int id : ids::AnswerAsButtons) {
        auto* radio = MakeButton<QRadioButton>(id, QString(), answerAs);
        // The buttons are children of the group but are not added to its layout, so they take no
        // room even though MakeButton asks for their place to be kept.
        radio->hide();
        // A hidden button can still emit clicked when code calls its click().
        connect(radio, &QRadioButton::clicked, this, [this, id] { emit command(id); });
    }
    configRow->addWidget(answerAs, 1);
    auto* expand = MakeButton<QCheckBox>(ids::ExpandCheck, QText(label::Expand), upper);
    // clicked, unlike toggled, is not emitted by setChecked(), so code can set the check mark
    // without sending the command back.
    connect(expand, &QCheckBox::clicked, this, [this] { emit command(ids::ExpandCheck); });
    configRow->addWidget(expand, 0, Qt::AlignBottom);
    v->addLayout(configRow);
    return upper;
}

// Builds one column, sending or receiving, from a table shared by both. Each row gives a caption
// and a value field, and send selects which pair of ids is used.
QWidget* StatusPanel::BuildRates(bool send)
{
    struct Row {
        // A reference, and the table is static: the caption objects must live as long as the
        // program uses the table.
        const str::Text& caption;
        int sendValue;
        int sendLabel; // 0: the label has no id of its own
        int receiveValue;
        int receiveLabel;
        const char* name; // name of a label without id
    };
    static const Row rows[] = {
        {label::DataRate, ids::SendDataRate, ids::SendRateLabel, ids::ReceiveDataRate, ids::ReceiveRateLabel, "rate"},
        {label::SampleRate, ids::SendSampleRate, ids::SendSampleRateLabel, ids::ReceiveSampleRate,
         ids::ReceiveSampleRateLabel, "sampleRate"},
        {label::Mode, ids::SendMode, ids::SendModeLabel, ids::ReceiveMode, ids::ReceiveModeLabel, "mode"},
        {label::Sync, ids::SendSync, 0, ids::ReceiveSync, ids::ReceiveSyncLabel, "sync"},
        {label::Lsd, ids::SendLsd, 0, ids::ReceiveLsd, 0, "lsd"},
        {label::Cmd, ids::SendCmd, ids::SendCmdLabel, ids::ReceiveCmd, ids::ReceiveCmdLabel, "cmd"},
        {label::Audio, ids::SendAudio, ids::SendAudioLabel, ids::ReceiveAudio, ids::ReceiveAudioLabel, "audio"},
    };
    const QString direction = QText(send ? label::Send : label::Receive);
    auto* group = Group(direction, this, send ? QStringLiteral("sendGroup") : QStringLiteral("receiveGroup"));
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    // One width for all fields in both columns, so a change of mode text up to the sample's length
    // does not move the layout.
    const int valueWidth = QFontMetrics(font()).horizontalAdvance(QStringLiteral("G722 M1 (64 kBit/s)")) + 10;
    int r = 0;
    // The table's order is the order on screen, and each entry takes the next grid row.
    for (const Row& row : rows) {
        const int labelId = send ? row.sendLabel : row.receiveLabel;
        // An id of 0 falls back to a name made of direction and row name: the Sync row gives
        // "sendsyncLabel" when sending, while on the receiving side it has an id and uses that.
        const QString labelName = labelId ? Id(labelId)
                                          : QStringLiteral("%1%2Label").arg(send ? "send" : "receive", row.name);
        const QString caption = QText(row.caption);
        auto* label = Caption(caption, group, labelName);
        auto* value = Value(send ? row.sendValue : row.receiveValue, group, valueWidth, direction + u' ' + caption);
        label->setBuddy(value);
        grid->addWidget(label, r, 0);
        grid->addWidget(value, r, 1);
        ++r;
    }
    grid->setColumnStretch(1, 1);
    return group;
}

QWidget* StatusPanel::BuildLower()
{
    // Created first because the groups below need it as parent and SetBarAllowance uses it without
    // a null check.
    panelFrame_ = new QFrame(this);
    panelFrame_->setObjectName(Id(ids::PanelFrame));
    panelFrame_->setFrameStyle(QFrame::NoFrame);
    auto* v = new QVBoxLayout(panelFrame_);
    // The bottom margin is 0, so the spacer added last ends exactly at the frame's lower edge,
    // where the expanded window ends.
    v->setContentsMargins(6, 4, 6, 0);
    v->setSpacing(4);

    // Needs a button that already has its id as object name; MakeButton sees to that before this
    // is called.
    auto connectClicks = [this](QAbstractButton* b) {
        const int id = b->objectName().toInt();
        connect(b, &QAbstractButton::clicked, this, [this, id] { emit command(id); });
    };

    auto* sources = new QHBoxLayout;
    sources->addWidget(ButtonColumn<QCheckBox>(label::Options, ids::OptionsGroup,
                                               {{ids::OptionCmd, QStringLiteral("CMD")}, {ids::OptionLsd, QStringLiteral("LSD")},
                                                {ids::OptionAddData, QStringLiteral("Add.Data")}},
                                               panelFrame_, connectClicks), 1);
    // Radio buttons exclude only their siblings, and each column has its own group box, so the
    // MPEG source and the CMD source are chosen independently.
    sources->addWidget(ButtonColumn<QRadioButton>(label::MpegSource, ids::MpegSourceGroup,
                                                  {{ids::MpegSourceAnalog, QText(label::SourceAnalog)}, {ids::MpegSourceHandset, QText(label::SourceHandset)}},
                                                  panelFrame_, connectClicks), 1);
    sources->addWidget(ButtonColumn<QRadioButton>(label::CmdSource, ids::CmdSourceGroup,
                                                  {{ids::CmdSourceNormal, QText(label::SourceNormal)}, {ids::CmdSourceAnalog, QText(label::SourceAnalog)},
                                                   {ids::CmdSourceHandset, QText(label::SourceHandset)}},
                                                  panelFrame_, connectClicks), 1);
    v->addLayout(sources);

    auto* remote = Group(QText(label::Remote), panelFrame_, Id(ids::RemoteGroup));
    auto* remoteLayout = new QGridLayout(remote);
    remoteLayout->setContentsMargins(6, 2, 6, 4);
    remoteLayout->setVerticalSpacing(2);
    for (int k = 0; k < 8; ++k) {
        // Captions come from the settings when the window is created.
        auto* box = MakeButton<QCheckBox>(ids::SignalFirst + k, FromLatin1Bytes(str::Fill(label::SignalN, k + 1)), remote);
        connectClicks(box);
        // Four boxes to a row: k = 5 has the id SignalFirst + 5, shows number 6 and stands in row
        // 1, column 1. The ids of the eight signals must therefore be consecutive.
        remoteLayout->addWidget(box, k / 4, k % 4);
    }
    v->addWidget(remote);

    lowerAllowance_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    v->addItem(lowerAllowance_);
    return panelFrame_;
}

// Gives both strips the same height; a negative value counts as 0. With 40, there are 40 free
// pixels above the frame and 40 at its bottom.
void StatusPanel::SetBarAllowance(int pixels)
{
    allowance_ = std::max(0, pixels);
    upperAllowance_->changeSize(0, allowance_, QSizePolicy::Minimum, QSizePolicy::Fixed);
    lowerAllowance_->changeSize(0, allowance_, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // changeSize() does not tell the layout that owns the spacer, so each of the two layouts must
    // be invalidated or it would keep its cached sizes.
    panelFrame_->layout()->invalidate();
    layout()->invalidate();
}

// Returns null for a channel outside 0 to kChannelCount - 1, so callers must check the result.
ChannelLed* StatusPanel::Led(int channel) const
{
    return channel >= 0 && channel < kChannelCount ? leds_[channel] : nullptr;
}

const std::array<int, 4>& StatusPanel::IdleUpdatedControls()
{
    static const std::array<int, 4> controls = {ids::CmdConnect, ids::CmdHangUp, ids::PartnerList,
                                                ids::ConfigurationCombo};
    return controls;
}

} // namespace velin
