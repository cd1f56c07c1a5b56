/*
 * Shows a fixed-size modal-style box with program and codec details and a logo painted by raster
 * operations. The constructor loads the two logo bitmaps, builds the text lines and reserves room
 * for the logo with a hidden frame widget. On each repaint, paintEvent asks LogoPosition where
 * that frame lies, fills a logo-sized image with the dialog's background colour and lets
 * ComposeLogo merge picture and mask into it.
 */
#include "ui/about_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "res/labels.h"
#include "ui/latin1_text.h"
#include "res/strings.h"
#include "ui/ui_resources.h"

namespace velin {

namespace {

// Pixel size of the composed image, also used to centre it. The frame is made 20 wider and 8
// higher, so 242 x 56.
constexpr int kLogoWidth = 222;
constexpr int kLogoHeight = 48;

// Appends one centred label to the layout. An empty id leaves the object name unset, and the label
// belongs to parent.
QLabel* AddLine(QVBoxLayout* layout, QWidget* parent, const QString& id, const QString& text)
{
    auto* label = new QLabel(text, parent);
    if (!id.isEmpty())
        label->setObjectName(id);
    // Plain text keeps Qt from reading markup into strings that contain angle brackets.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter);
    label->setAccessibleName(text);
    layout->addWidget(label);
    return label;
}

} // namespace

// Worked pixel, background F0F0F0: inside the logo the mask is 000000, so the first step gives
// FFFFFF and the AND leaves the picture's own colour. Outside, the mask is FFFFFF, its inverse
// adds nothing, and ANDing the white picture keeps F0F0F0. The two steps can't be swapped.
QImage ComposeLogo(const QImage& background, const QImage& picture, const QImage& mask)
{
    QImage out = background.convertToFormat(QImage::Format_RGB32);
    QPainter p(&out);
    p.setCompositionMode(QPainter::RasterOp_NotSourceOrDestination);
    p.drawImage(0, 0, mask.convertToFormat(QImage::Format_RGB32));
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(0, 0, picture.convertToFormat(QImage::Format_RGB32));
    return out;
}

CAboutBox::CAboutBox(const AboutBoxValues& values, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("100"));
    // Must come before the loads, which read from Qt's resource system. An image that fails to
    // load stays null, and paintEvent then leaves the logo out.
    InitUiResources();
    picture_.load(QStringLiteral(":/images/logo_picture.png"));
    mask_.load(QStringLiteral(":/images/logo_mask.png"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);

    // The logo frame: never drawn itself, it only marks where the logo goes.
    auto* logoFrame = new QWidget(this);
    logoFrame->setObjectName(QStringLiteral("1178"));
    logoFrame->setFixedSize(kLogoWidth + 20, kLogoHeight + 8);
    // sizePolicy() returns a copy, so it has to be set back. Retaining the size makes the layout
    // still place the hidden frame, whose geometry LogoPosition needs.
    QSizePolicy keep = logoFrame->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    logoFrame->setSizePolicy(keep);
    layout->addWidget(logoFrame, 0, Qt::AlignHCenter);
    logoFrame->hide();

    QLabel* product = AddLine(layout, this, QStringLiteral("1126"), QStringLiteral("VELIN Rozadediz"));
    QFont bold = product->font();
    bold.setBold(true);
    product->setFont(bold);
    product->show();
    AddLine(layout, this, QStringLiteral("1128"), QStringLiteral("Version 3.71"))->show();

    layout->addSpacing(8);
    AddLine(layout, this, QString(), QString::fromLatin1(str::AboutMaker));
    AddLine(layout, this, QString(), QString::fromLatin1(str::AboutPurpose));
    AddLine(layout, this, QString(), QString::fromLatin1(str::AboutService));
    layout->addSpacing(8);

    // The values become text once, here, so an open box does not follow later changes.
    AddLine(layout, this, QStringLiteral("1146"), QString::fromLatin1(DeviceTypeName(values.deviceFlags)));
    AddLine(layout, this, QStringLiteral("1147"),
            QString::fromLatin1(IfeVersionLine(values.versionIfeMajor, values.versionIfeMinor)));
    AddLine(layout, this, QStringLiteral("1148"),
            QString::fromLatin1(S0VersionLine(values.versionS0Major, values.versionS0Minor)));
    AddLine(layout, this, QStringLiteral("1177"), QString::fromLatin1(CodecSoftwareLine(values.codecSoftware)));

    auto* ok = new QPushButton(QText(label::Ok), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addStretch();
    layout->addSpacing(8);
    layout->addLayout(row);

    setWindowTitle(QString::fromLatin1(str::AboutTitle));
    // Ties the dialog to its size hint, so the user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QPoint CAboutBox::LogoPosition() const
{
    const QWidget* frame = findChild<QWidget*>(QStringLiteral("1178"));
    if (!frame)
        return {10, 10};
    // QRect::center rounds down: a 242 x 56 frame at (16, 12) has its centre at (136, 39), which
    // puts the logo at (25, 15).
    const QPoint centre = frame->geometry().center();
    return {centre.x() - kLogoWidth / 2, centre.y() - kLogoHeight / 2};
}

void CAboutBox::paintEvent(QPaintEvent* e)
{
    QDialog::paintEvent(e);
    if (picture_.isNull() || mask_.isNull())
        return;
    QImage background(kLogoWidth, kLogoHeight, QImage::Format_RGB32);
    // Using the dialog's own background colour makes the area around the logo blend in.
    background.fill(palette().color(backgroundRole()));
    QPainter p(this);
    p.drawImage(LogoPosition(), ComposeLogo(background, picture_, mask_));
}

} // namespace velin
