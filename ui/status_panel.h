#pragma once
// The status panel (template 102): every control of the main window's panel, each with its
// numeric id as objectName. It only shows and forwards: an operated control emits command(id).
//
// The panel has two parts. The upper part (partner list, call buttons, LEDs, charges, rates,
// configuration box, Expand) is what the collapsed window shows; the frame control 1161 holds
// the lower part (options, sources, remote-control signals). The window ends just above 1161
// when collapsed and at its bottom when expanded; its status bars then cover the last pixels
// above that line, so the panel keeps a strip of that height free in both places.

#include <array>

#include <QComboBox>
#include <QWidget>

class QFrame;
class QSpacerItem;

namespace velin {

class ChannelLed;

// A combo box that tells before its list drops down (the list is refilled then) and whether
// it is dropped down.
class DropDownCombo : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    bool IsDroppedDown() const { return droppedDown_; }
    void showPopup() override;
    void hidePopup() override;

signals:
    void aboutToDropDown();

private:
    bool droppedDown_ = false;
};

class StatusPanel : public QWidget {
    Q_OBJECT
public:
    explicit StatusPanel(QWidget* parent = nullptr);

    // Height of the strip kept free above 1161 and at the bottom of 1161.
    void SetBarAllowance(int pixels);
    int BarAllowance() const { return allowance_; }

    QFrame* PanelFrame() const { return panelFrame_; }
    ChannelLed* Led(int channel) const;

    // Commands whose enabling the frame decides on every idle update.
    static const std::array<int, 4>& IdleUpdatedControls();

signals:
    void command(int id);

private:
    QWidget* BuildUpper();
    QWidget* BuildLower();
    QWidget* BuildRates(bool send);

    QFrame* panelFrame_ = nullptr;
    std::array<ChannelLed*, 6> leds_{};
    QSpacerItem* upperAllowance_ = nullptr;
    QSpacerItem* lowerAllowance_ = nullptr;
    int allowance_ = 0;
};

// A control's accessible name from its visible text: mnemonic markers removed ("&&" stays "&").
QString AccessibleText(const QString& text);

} // namespace velin
