#pragma once
// Widget-free rules of the painted caption: title split, countdown bar, button boxes, colours.

#include <cstdint>

#include <QColor>
#include <QRect>
#include <QString>

namespace velin {

// The title is drawn in two parts: the text before the first '|' (plus a blank) in bold,
// the rest in the normal caption font. Without '|' the whole title is the bold part.
struct CaptionTitle {
    QString first;
    QString second;
};
CaptionTitle SplitCaptionTitle(const QString& title);
// The title as one line of plain text ("A|B" -> "A B"), for accessibility and the window title.
QString PlainCaptionTitle(const QString& title);

// Where the red countdown part ends: width - remaining/time * width, truncated, clamped to
// 0 ... width. A time of 0 (or less) has no countdown and draws no red; the alert phase draws
// the caption as if nothing remained, i.e. entirely red while a countdown exists.
int CaptionRedWidth(int width, std::int64_t shutdownRemaining, std::int64_t shutdownTime, bool alertPhase = false);

// Caption buttons from the right edge, each in a buttonWidth x height box shrunk by 2 pixels at
// top, bottom and right; the minimise box sits 2 pixels closer to the maximise box.
struct CaptionButtonRects {
    QRect close;
    QRect maximise;
    QRect minimise;
    QRect icon;
    int textLeft = 0;   // text starts here ...
    int textRight = 0;  // ... and ends before the leftmost button
};
CaptionButtonRects LayoutCaptionButtons(int width, int height, int buttonWidth);

// ((largest + smallest of r, g, b) * 240 + 255) / 510
int CaptionLightness(const QColor& c);
// Colour of the second title part: the active caption text colour, replaced by white when it is
// too dark to read on the caption (lightness below 90); inactive: the inactive caption text colour.
QColor SecondPartColour(bool active, const QColor& activeText, const QColor& inactiveText);

// "VELIN Rozadediz" or "VELIN Rozadediz, Beenden in 30 s" while a countdown runs.
QString CaptionAccessibleName(const QString& title, std::int64_t shutdownRemaining, std::int64_t shutdownTime);

} // namespace velin
