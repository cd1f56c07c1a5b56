// The About box: device type rule, version lines, the texts by control id and the logo drawn
// without its background.

#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QLabel>
#include <QPainter>

#include "ui/about_box.h"
#include "app/device_type.h"
#include "ui/ui_resources.h"
#include "support/qt_application.h"

namespace {


// Widgets need a QApplication. A failed assertion returns from App only, but when SetUp calls it,
// the fatal failure still keeps the test body from running.
void App()
{
    ASSERT_NE(QApplication::instance(), nullptr);
}

} // namespace

TEST(DeviceType, FirstMatchingRuleNamesTheDevice)
{
    // Entries with several bits pin the order of the rules: 0x12 and 0x18 show that 0x10 wins over
    // 0x02 and 0x08, and 0x0A that 0x02 wins over 0x08.
    const struct {
        int flags;
        const char* name;
    } cases[] = {
        {0, "VELIN COMPACT 7kHz"}, {0x12, "VELIN COMPACT I2"}, {0x10, "VELIN COMPACT I2"},
        {0x02, "VELIN COMPACT"},   {0x0A, "VELIN COMPACT"},    {0x08, "VELIN ISDN"},
        {0x01, "VELIN 2MBit"},     {0x20, "VELIN 2MBit"},      {0x18, "VELIN COMPACT I2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velin::DeviceTypeName(c.flags), c.name) << "flags " << c.flags;
}

TEST(DeviceType, VersionLines)
{
    EXPECT_EQ(velin::IfeVersionLine(0, 0), "Software Version IFE: 00.00");
    EXPECT_EQ(velin::IfeVersionLine(0x03, 0x1A), "Software Version IFE: 03.1A");
    EXPECT_EQ(velin::IfeVersionLine(0xFF, 0xFF), "Software Version IFE: FF.FF");
    // Both bytes 0 give a single blank instead of a version; one non-zero byte is enough for the
    // full line.
    EXPECT_EQ(velin::S0VersionLine(0, 0), " ");
    EXPECT_EQ(velin::S0VersionLine(0, 1), "Software Version S0: 00.01");
    EXPECT_EQ(velin::S0VersionLine(0xFF, 0x01), "Software Version S0: FF.01");  // bytes sum to 256, not 0
    EXPECT_EQ(velin::CodecSoftwareLine(""), "Codec Software: ");
    EXPECT_EQ(velin::CodecSoftwareLine("MPEG L2 \xE4"), "Codec Software: MPEG L2 \xE4");
}

TEST(AboutBoxLogo, MaskWhitensTheLogoAreaAndThePictureFillsIt)
{
    // Two pixels: background only (mask white) and logo (mask black, picture blue).
    QImage background(2, 1, QImage::Format_RGB32);
    background.fill(qRgb(200, 100, 50));
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 255, 255));
    picture.setPixel(1, 0, qRgb(0, 60, 140));
    QImage mask(2, 1, QImage::Format_RGB32);
    mask.setPixel(0, 0, qRgb(255, 255, 255));
    mask.setPixel(1, 0, qRgb(0, 0, 0));

    // The white mask pixel keeps the background although the picture is white there; under the
    // black one the picture's blue replaces the background.
    const QImage out = velin::ComposeLogo(background, picture, mask);
    EXPECT_EQ(out.pixel(0, 0), qRgb(200, 100, 50));
    EXPECT_EQ(out.pixel(1, 0), qRgb(0, 60, 140));
}

TEST(AboutBoxLogo, ShippedBitmapsAre222By48AndTheMaskCoversThePicture)
{
    App();
    // Must come before the first ":/" path is opened: an image that can't be loaded is null and
    // fails the size checks.
    velin::InitUiResources();
    const QImage picture(":/images/logo_picture.png");
    const QImage mask(":/images/logo_mask.png");
    ASSERT_EQ(picture.size(), QSize(222, 48));
    ASSERT_EQ(mask.size(), QSize(222, 48));
    int logoPixels = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 222; ++x) {
            const bool inPicture = picture.pixel(x, y) != qRgb(255, 255, 255);
            // Mask pixels darker than mid-grey count as logo, while in the picture any shade other
            // than pure white does.
            const bool inMask = qGray(mask.pixel(x, y)) < 128;
            EXPECT_EQ(inPicture, inMask) << x << "," << y;
            logoPixels += inPicture;
        }
    // Two blank bitmaps would agree at every pixel, so a minimum count out of 222 * 48 = 10656
    // proves there was a logo to compare.
    EXPECT_GT(logoPixels, 500);
}

class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override { App(); }
    static QString Text(const QWidget& w, const char* id)
    {
        const auto* label = w.findChild<QLabel*>(QString::fromLatin1(id));
        // A missing label yields a text with its id, so the comparison fails readably instead of
        // dereferencing null.
        return label ? label->text() : QStringLiteral("<missing %1>").arg(id);
    }
};

TEST_F(AboutBoxTest, BeforeTheCodecHasReported)
{
    velin::CAboutBox box(velin::AboutBoxValues{});
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Über Velin Rozadediz"));
    EXPECT_EQ(Text(box, "1126"), "VELIN Rozadediz");
    EXPECT_EQ(Text(box, "1128"), "Version 3.71");
    EXPECT_EQ(Text(box, "1146"), "VELIN COMPACT 7kHz");
    EXPECT_EQ(Text(box, "1147"), "Software Version IFE: 00.00");
    EXPECT_EQ(Text(box, "1148"), " ");
    EXPECT_EQ(Text(box, "1177"), "Codec Software: ");
    // Children of a window that isn't shown report isVisible false, so show must come before these
    // checks. 1178 has to stay hidden even then; the logo test below uses only its geometry.
    box.show();
    EXPECT_TRUE(box.findChild<QLabel*>("1126")->isVisible());
    EXPECT_TRUE(box.findChild<QLabel*>("1128")->isVisible());
    EXPECT_FALSE(box.findChild<QWidget*>("1178")->isVisible());
}

TEST_F(AboutBoxTest, ReportedIdentity)
{
    velin::AboutBoxValues v;
    v.deviceFlags = 0x12;
    v.versionIfeMajor = 0x03;
    v.versionIfeMinor = 0x1A;
    v.versionS0Major = 0;
    v.versionS0Minor = 1;
    v.codecSoftware = "MUSICAM 2.4\xFC";  // Latin-1 from the codec
    velin::CAboutBox box(v);
    EXPECT_EQ(Text(box, "1146"), "VELIN COMPACT I2");
    EXPECT_EQ(Text(box, "1147"), "Software Version IFE: 03.1A");
    EXPECT_EQ(Text(box, "1148"), "Software Version S0: 00.01");
    // The single byte FC must arrive as ü, which holds only if the text is read as Latin-1; alone
    // it isn't valid UTF-8.
    EXPECT_EQ(Text(box, "1177"), QStringLiteral("Codec Software: MUSICAM 2.4ü"));
}

TEST_F(AboutBoxTest, LogoIsCentredOnItsFrameAndDrawnWithoutBackground)
{
    velin::CAboutBox box(velin::AboutBoxValues{});
    box.show();
    const QWidget* frame = box.findChild<QWidget*>("1178");
    const QPoint logo = box.LogoPosition();
    // 111 and 24 are half of the 222 by 48 bitmap, so this is its top left corner when centred.
    EXPECT_EQ(logo, frame->geometry().center() - QPoint(111, 24));

    QPalette pal = box.palette();
    pal.setColor(QPalette::Window, QColor(210, 180, 120));  // far from white and from the logo colours
    box.setPalette(pal);
    const QImage shot = box.grab().toImage();
    const QImage picture(":/images/logo_picture.png");

    // A white pixel of the picture shows the dialog background; a coloured one shows the logo.
    QPoint white(-1, -1), coloured(-1, -1);
    // Scans row by row and keeps the first pixel of each kind. An x below 0 means none was found
    // yet, and the assertions after the loop stop the test before such a point is used.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 222; ++x) {
            const QRgb p = picture.pixel(x, y);
            if (p == qRgb(255, 255, 255) && white.x() < 0)
                white = {x, y};
            // Picks a clear blue, such as (0, 60, 140), which can be neither white nor the dialog
            // colour (210, 180, 120).
            if (qBlue(p) > 120 && qRed(p) < 20 && coloured.x() < 0)
                coloured = {x, y};
        }
    ASSERT_GE(white.x(), 0);
    ASSERT_GE(coloured.x(), 0);
    EXPECT_EQ(shot.pixel(logo + white), qRgb(210, 180, 120));
    EXPECT_EQ(shot.pixel(logo + coloured), picture.pixel(coloured));
}
