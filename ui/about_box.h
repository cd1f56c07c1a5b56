#pragma once
// The About box (template 100): program name and version, the connected codec's type and
// software versions as last reported, and the logo drawn without its background.

#include <QDialog>
#include <QImage>
#include <QPoint>

#include "app/device_type.h"

namespace velin {

// Draws the logo onto background the way the bitmaps are made for: the mask (black where the
// logo is) merged in as destination OR NOT mask, which whitens the logo's area, then the
// picture (on white) ANDed in. Everything outside the logo keeps the background.
QImage ComposeLogo(const QImage& background, const QImage& picture, const QImage& mask);

class CAboutBox : public QDialog {
    Q_OBJECT
public:
    CAboutBox(const AboutBoxValues& values, QWidget* parent = nullptr);

    // Top left corner of the 222 x 48 logo, centred on the logo frame 1178.
    QPoint LogoPosition() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage picture_;  // bitmap 138
    QImage mask_;     // bitmap 117
};

} // namespace velin
