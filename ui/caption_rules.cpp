/*
 * Works out what a painted caption shows from plain values: text parts, red width, boxes, colours
 * and the accessible name. The functions keep no state, so equal arguments give equal results for
 * layout and painting.
 */
#include "ui/caption_rules.h"

#include <algorithm>

#include "res/labels.h"
#include "res/strings.h"
#include "ui/latin1_text.h"

namespace velin {

CaptionTitle SplitCaptionTitle(const QString& title)
{
    const qsizetype bar = title.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {title, QString()};
    // Later bars stay in the text: "A|B|C" gives "A " and "B|C".
    return {title.left(bar) + QLatin1Char(' '), title.mid(bar + 1)};
}

QString PlainCaptionTitle(const QString& title)
{
    const CaptionTitle t = SplitCaptionTitle(title);
    return (t.first + t.second).trimmed();
}

int CaptionRedWidth(int width, std::int64_t shutdownRemaining, std::int64_t shutdownTime, bool alertPhase)
{
    if (width <= 0 || shutdownTime <= 0)
        return 0;
    const std::int64_t remaining = alertPhase ? 0 : shutdownRemaining;
    // With width 300 and 15000 of 60000 left, 300 - 0.25 * 300 = 225 pixels are red. More
    // remaining than the total gives a negative value, clamped to 0.
    const double red = width - (double(remaining) / double(shutdownTime)) * width;
    return std::clamp(int(red), 0, width);
}

CaptionButtonRects LayoutCaptionButtons(int width, int height, int buttonWidth)
{
    auto box = [&](int left) { return QRect(left, 2, buttonWidth - 2, height - 4); };
    CaptionButtonRects r;
    r.close = box(width - buttonWidth);
    r.maximise = box(r.close.left() - buttonWidth);
    // For 200 x 24 and buttonWidth 24 the boxes start at 176, 152 and 130, and the text spans 26
    // ... 130.
    r.minimise = box(r.maximise.left() - buttonWidth + 2);
    r.icon = QRect(2, 1, buttonWidth - 2, height - 2);
    r.textLeft = buttonWidth + 2;
    r.textRight = std::max(r.textLeft, r.minimise.left());
    return r;
}

int CaptionLightness(const QColor& c)
{
    const int hi = std::max({c.red(), c.green(), c.blue()});
    const int lo = std::min({c.red(), c.green(), c.blue()});
    // The result lies in 0 ... 240; pure red gives 61455 / 510 = 120.
    return ((hi + lo) * 240 + 255) / 510;
}

QColor SecondPartColour(bool active, const QColor& activeText, const QColor& inactiveText)
{
    if (!active)
        return inactiveText;
    return CaptionLightness(activeText) < 90 ? QColor(Qt::white) : activeText;
}

QString CaptionAccessibleName(const QString& title, std::int64_t shutdownRemaining, std::int64_t shutdownTime)
{
    QString name = PlainCaptionTitle(title);
    if (shutdownTime > 0 && shutdownRemaining < shutdownTime) {
        // Truncates to whole seconds, 15999 to 15; an overdue countdown reads 0.
        const std::int64_t seconds = std::max<std::int64_t>(0, shutdownRemaining) / 1000;
        name += FromLatin1Bytes(str::Fill(label::Closing, seconds));
    }
    return name;
}

} // namespace velin
