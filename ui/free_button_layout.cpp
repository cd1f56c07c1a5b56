/*
 * Computes the pixel geometry of a message box from measured text, label and icon sizes, without
 * touching a widget. BisectTextWidth finds the text width first; the caller measures the text at
 * that width and passes the size to LayOutFreeButtonBox, which converts the dialog-unit margins
 * through DialogUnits and returns the rectangles. No state is kept between calls.
 */
#include "ui/free_button_layout.h"

#include <algorithm>
#include <cmath>

namespace velin {

namespace {

// Measures in dialog units.
constexpr int kMarginLeft = 10;
constexpr int kMarginRight = 10;
constexpr int kMarginTop = 10;
constexpr int kMarginBottom = 7;
constexpr int kIconGap = 10;
constexpr int kTextButtonGap = 7;
constexpr int kButtonPadX = 7;
constexpr int kButtonPadY = 4;
constexpr int kButtonGap = 7;
constexpr int kMinButtonWidth = 40;

int MulDiv(int value, int num, int den)
{
    // Rounds to the nearest pixel, halves away from zero: 10 units at baseX 7 give 17.5, so 18.
    return int(std::lround(double(value) * num / den));
}

} // namespace

int DialogUnits::X(int units) const
{
    return MulDiv(units, baseX, 4);
}

int DialogUnits::Y(int units) const
{
    return MulDiv(units, baseY, 8);
}

int BisectTextWidth(int screenWidth, const std::function<int(int)>& heightAt)
{
    int low = 0;
    int high = std::max(0, screenWidth);
    const int reference = heightAt((low + high) / 2);
    // With screenWidth 10 and text that fits from 5 up: 5 fits, 2 and 3 are too tall, low ends at
    // 4, and the final check returns 5.
    while (high > low) {
        const int w = (low + high) / 2;
        if (heightAt(w) > reference)
            low = w + 1;
        else
            high = w - 1;
    }
    // The loop stops with low either just above the last width found too tall, or on the one
    // width between the bounds that it never measured; the next width up is known to fit.
    return heightAt(low) <= reference ? low : low + 1;
}

FreeButtonLayout LayOutFreeButtonBox(const DialogUnits& du, QSize textSize,
                                     const std::vector<QSize>& labelSizes, QSize iconSize)
{
    FreeButtonLayout out;
    const bool hasIcon = !iconSize.isEmpty();

    // The minimum applies before padding: at baseX 8 no button is narrower than 80 + 2 * 14 = 108
    // pixels.
    int labelWidth = du.X(kMinButtonWidth);
    int labelHeight = 0;
    for (const QSize& s : labelSizes) {
        labelWidth = std::max(labelWidth, s.width());
        labelHeight = std::max(labelHeight, s.height());
    }
    out.button = QSize(labelWidth + 2 * du.X(kButtonPadX), labelHeight + 2 * du.Y(kButtonPadY));
    const int count = int(labelSizes.size());
    const int rowWidth = count == 0 ? 0 : count * out.button.width() + (count - 1) * du.X(kButtonGap);

    const int iconPart = hasIcon ? iconSize.width() + du.X(kIconGap) : 0;
    const int block = iconPart + textSize.width();
    // The wider of text block and button row sets the inner width; the narrower one is centred in
    // it.
    const int inner = std::max(block, rowWidth);
    const int textBlockHeight = std::max(textSize.height(), hasIcon ? iconSize.height() : 0);
    const int buttonsTop = du.Y(kMarginTop) + textBlockHeight + du.Y(kTextButtonGap);
    out.client = QSize(du.X(kMarginLeft) + inner + du.X(kMarginRight),
                       buttonsTop + (count ? out.button.height() : 0) + du.Y(kMarginBottom));

    const int blockLeft = du.X(kMarginLeft) + (inner - block) / 2;
    if (hasIcon)
        out.icon = QRect(QPoint(blockLeft, du.Y(kMarginTop)), iconSize);
    out.text = QRect(QPoint(blockLeft + iconPart, du.Y(kMarginTop)), textSize);

    int x = du.X(kMarginLeft) + (inner - rowWidth) / 2;
    for (int i = 0; i < count; ++i) {
        out.buttons.emplace_back(QPoint(x, buttonsTop), out.button);
        x += out.button.width() + du.X(kButtonGap);
    }
    return out;
}

} // namespace velin
