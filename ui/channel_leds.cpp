/*
 * Maps a channel's state to an LED colour and the colour to a picture, a bitmap id and a spoken
 * name. ChannelLed keeps the current colour; SetState recomputes it, and paintEvent draws it
 * through PaintChannelLed, which takes the picture from the application's pixmap cache.
 */
#include "ui/channel_leds.h"

#include <QPainter>
#include <QPixmapCache>

#include "res/labels.h"
#include "ui/latin1_text.h"
#include "res/strings.h"
#include "ui/ui_resources.h"

namespace velin {

LedColour LedColourFor(int channel, int channelState, int deviceFlags)
{
    // Tested before the state, so on such a device these two channels are grey even when
    // channelState is 1 or 2.
    if ((channel == 4 || channel == 5) && (deviceFlags & 0x10))
        return LedColour::Grey;
    switch (channelState) {
    case 1:
        return LedColour::Yellow;
    case 2:
        return LedColour::Red;
    default:
        return LedColour::Green;
    }
}

int LedBitmapId(LedColour colour)
{
    switch (colour) {
    case LedColour::Yellow:
        return 127;
    case LedColour::Red:
        return 128;
    case LedColour::Grey:
        return 139;
    case LedColour::Green:
        break;
    }
    return 126;
}

QString LedResourcePath(LedColour colour)
{
    switch (colour) {
    case LedColour::Yellow:
        return QStringLiteral(":/images/led_yellow.png");
    case LedColour::Red:
        return QStringLiteral(":/images/led_red.png");
    case LedColour::Grey:
        return QStringLiteral(":/images/led_grey.png");
    case LedColour::Green:
        break;
    }
    return QStringLiteral(":/images/led_green.png");
}

QPixmap LedPixmap(LedColour colour)
{
    // QPixmapCache belongs to the application, so no pixmap outlives it.
    const QString path = LedResourcePath(colour);
    QPixmap pixmap;
    // The resource path is the cache key. The cache may evict entries, in which case the picture
    // is loaded again on the next call.
    if (!QPixmapCache::find(path, &pixmap)) {
        InitUiResources();
        pixmap.load(path);
        QPixmapCache::insert(path, pixmap);
    }
    return pixmap;
}

void PaintChannelLed(QPainter& painter, const QRect& rect, LedColour colour, int channel)
{
    // The picture goes first so that the digit lies on top of it.
    painter.drawPixmap(rect, LedPixmap(colour));
    const QRect text(rect.left() + 5, rect.top() + 2, rect.width(), rect.height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QString::number(channel + 1));
}

QString LedAccessibleName(int channel, LedColour colour)
{
    // Starts with the text for an absent channel, which is why the Grey case below has nothing to
    // assign.
    const str::Text* state = &str::ChannelAbsent;
    switch (colour) {
    case LedColour::Green:
        state = &str::ChannelFree;
        break;
    case LedColour::Yellow:
        state = &str::ChannelSettingUp;
        break;
    case LedColour::Red:
        state = &str::ChannelConnected;
        break;
    case LedColour::Grey:
        break;
    }
    return FromLatin1Bytes(str::Fill(label::ChannelLed, {channel + 1, *state}));
}

ChannelLed::ChannelLed(int channel, QWidget* parent) : QWidget(parent), channel_(channel)
{
    // Channel 0 becomes "1130" and channel 5 "1135".
    setObjectName(QString::number(kFirstLedControl + channel));
    setMinimumSize(kLedWidth, kLedHeight);
    setAccessibleName(LedAccessibleName(channel_, colour_));
}

void ChannelLed::SetState(int channelState, int deviceFlags)
{
    const LedColour colour = LedColourFor(channel_, channelState, deviceFlags);
    // Different states can share a colour, for example 0 and 7 are both green; then neither the
    // name nor the picture needs an update.
    if (colour == colour_)
        return;
    colour_ = colour;
    setAccessibleName(LedAccessibleName(channel_, colour_));
    update();
}

void ChannelLed::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    PaintChannelLed(p, rect(), colour_, channel_);
}

} // namespace velin
