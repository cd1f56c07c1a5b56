#pragma once
// Widget-free layout of the message box with free buttons: dialog units, the text-width
// bisection and the placement of text and buttons.

#include <functional>
#include <vector>

#include <QRect>
#include <QSize>

namespace velin {

// Dialog units of a font: horizontal values by baseX / 4, vertical by baseY / 8, where baseX is
// the font's average character width and baseY its height.
struct DialogUnits {
    int baseX = 8;
    int baseY = 16;
    int X(int units) const;
    int Y(int units) const;
};

// The narrowest width in 0 ... screenWidth at which heightAt(width) is no taller than at half
// the screen width. heightAt must not grow as the width grows.
int BisectTextWidth(int screenWidth, const std::function<int(int)>& heightAt);

struct FreeButtonLayout {
    QSize client;                 // the dialog's client size
    QRect icon;                   // empty without icon
    QRect text;
    QSize button;                 // every button has this size
    std::vector<QRect> buttons;   // in the given order, one centred row below the text
};

// textSize: the measured text block; labelSizes: each button label's text size;
// iconSize: empty for no icon.
FreeButtonLayout LayOutFreeButtonBox(const DialogUnits& du, QSize textSize,
                                     const std::vector<QSize>& labelSizes, QSize iconSize = {});

} // namespace velin
