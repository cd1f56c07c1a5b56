#pragma once
// The six line-status LEDs: which picture each B channel shows, and how one is drawn.
// The pictures are 19 x 20 PNGs (res/images/led_*.png); the digit is written over them at run time.

#include <QPixmap>
#include <QString>
#include <QWidget>

class QPainter;

namespace velin {

enum class LedColour { Green, Yellow, Red, Grey };

constexpr int kChannelCount = 6;
constexpr int kFirstLedControl = 1130;  // placeholders 1130 ... 1135 of the status panel
constexpr int kLedWidth = 19;
constexpr int kLedHeight = 20;

// channel 0 ... 5; channelState 0 idle (green), 1 setting up (yellow), 2 connected (red), any
// other value green. Channels 5 and 6 (index 4, 5) are grey on a device with deviceFlags bit 0x10,
// which has only four B channels.
LedColour LedColourFor(int channel, int channelState, int deviceFlags);
// The bitmap ids of the resources: 126 green, 127 yellow, 128 red, 139 grey.
int LedBitmapId(LedColour colour);
QString LedResourcePath(LedColour colour);
// Loaded once into the application's pixmap cache (needs a QGuiApplication).
QPixmap LedPixmap(LedColour colour);

// Stretches the LED picture into rect and writes the digit channel + 1 at 5 pixels right of and
// 2 pixels below its top left corner, in the painter's current font.
void PaintChannelLed(QPainter& painter, const QRect& rect, LedColour colour, int channel);

// "Kanal 1: frei", "Kanal 1: Verbindungsaufbau", "Kanal 1: verbunden", "Kanal 5: nicht vorhanden"
QString LedAccessibleName(int channel, LedColour colour);

// One LED as a widget; its objectName is its control id ("1130" ... "1135").
class ChannelLed : public QWidget {
    Q_OBJECT
public:
    explicit ChannelLed(int channel, QWidget* parent = nullptr);

    void SetState(int channelState, int deviceFlags);
    LedColour Colour() const { return colour_; }
    int Channel() const { return channel_; }

    QSize sizeHint() const override { return {kLedWidth, kLedHeight}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int channel_;
    LedColour colour_ = LedColour::Green;
};

} // namespace velin
