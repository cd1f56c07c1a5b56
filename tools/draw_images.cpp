// Draws the program's bitmaps into res/images (run once by hand; the PNGs are committed).
// Build: g++ -std=c++20 -fPIC draw_images.cpp $(pkg-config --cflags --libs Qt6Gui) -o draw_images
// Run:   QT_QPA_PLATFORM=offscreen ./draw_images <repo>/res/images
#include <QtGui>

// Paints the LED, logo and icon pictures with QPainter and saves them as PNG files in the
// directory named by the first argument. Each helper returns a finished QImage; the logo's mask is
// computed from the logo itself, so the two match pixel for pixel. The exit status is 2 without a
// directory, 1 when a save fails and 0 otherwise.
static QImage Led(QColor base)
{
    QImage img(19, 20, QImage::Format_ARGB32);
    // A new QImage has undefined contents, so the area around the circle must be cleared first.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The centre lies up and left of the circle's own, which is at (9.5, 10), so the light seems
    // to come from there.
    QRadialGradient g(QPointF(7.5, 7.5), 10);
    g.setColorAt(0, base.lighter(160));
    g.setColorAt(1, base.darker(115));
    p.setBrush(g);
    p.setPen(QPen(base.darker(220), 1));
    p.drawEllipse(QRectF(1, 1.5, 17, 17));
    return img;
}

static QImage LogoPicture()
{
    QImage img(222, 48, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blue(0, 60, 140);
    // A stylised level meter: seven bars of rising and falling height.
    const int heights[] = {10, 18, 30, 40, 30, 18, 10};
    // Subtracting the height from 44 stands all bars on one base line. The middle bar, i = 3,
    // starts at x = 22 and y = 4 and is the red one.
    for (int i = 0; i < 7; ++i)
        p.fillRect(QRect(4 + i * 6, 44 - heights[i], 4, heights[i]), i == 3 ? QColor(200, 0, 0) : blue);
    QFont big("DejaVu Sans", 26, QFont::Bold);
    p.setFont(big);
    p.setPen(blue);
    p.drawText(QRect(52, 0, 170, 34), Qt::AlignLeft | Qt::AlignVCenter, "VELIN");
    QFont small("DejaVu Sans", 9);
    p.setFont(small);
    p.setPen(Qt::black);
    p.drawText(QRect(54, 32, 168, 16), Qt::AlignLeft | Qt::AlignVCenter, "Audiotechnik");
    return img;
}

// Black wherever the picture is not white: the area the picture covers.
static QImage MaskOf(const QImage& picture)
{
    // Only pure white counts as background, so the pale antialiased edges of the letters turn
    // black too.
    QImage mask(picture.size(), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            mask.setPixel(x, y, picture.pixel(x, y) == qRgb(255, 255, 255) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return mask;
}

static QImage AppIcon()
{
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 60, 140));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(8, 8), QPointF(16, 24), QPointF(24, 8)}));
    return img;
}

int main(int argc, char** argv)
{
    // Qt needs the application object before text can be drawn with fonts.
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString dir = QString::fromLocal8Bit(argv[1]) + "/";
    bool ok = Led(QColor(0, 190, 0)).save(dir + "led_green.png")
        && Led(QColor(240, 210, 0)).save(dir + "led_yellow.png")
        && Led(QColor(220, 0, 0)).save(dir + "led_red.png")
        && Led(QColor(170, 170, 170)).save(dir + "led_grey.png");
    const QImage logo = LogoPicture();
    // The chain stops at the first failed save, and the files after it are not written.
    ok = ok && logo.save(dir + "logo_picture.png") && MaskOf(logo).save(dir + "logo_mask.png")
        && AppIcon().save(dir + "app_icon.png");
    return ok ? 0 : 1;
}
