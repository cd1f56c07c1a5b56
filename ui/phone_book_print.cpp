/*
 * Prints lines of text one below the other on a paged device, keeping the current height in y_. A
 * full page or a new section only marks a page as pending; the next Line() call really starts it.
 * A failed start or page change clears ok_, after which Line() draws nothing and EndPage() reports
 * false.
 */
#include "ui/phone_book_print.h"

#include <QFontMetrics>
#include <QPrinter>

namespace velin {

namespace {

QFont CourierFont(int pixelHeight, int weight)
{
    QFont f(QStringLiteral("Courier New"));
    // Where Courier New is missing, any fixed-pitch font keeps the columns.
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    // Qt rejects pixel sizes below 1. A device less than 100 units high would give 0 here.
    f.setPixelSize(std::max(pixelHeight, 1));
    f.setWeight(static_cast<QFont::Weight>(weight));
    return f;
}

} // namespace

PainterPrintTarget::PainterPrintTarget(std::unique_ptr<QPagedPaintDevice> device) : device_(std::move(device))
{
    // Without a device ok_ stays false, so later calls to Line() do nothing.
    if (!device_)
        return;
    ok_ = painter_.begin(device_.get());
    h_ = device_->height();
    w_ = device_->width();
    heading_ = CourierFont(h_ / 100, 900);
    text_ = CourierFont(h_ / 100, 400);
    // top() is computed from h_, so this has to follow the reading of the height.
    y_ = top();
}

PainterPrintTarget::~PainterPrintTarget()
{
    if (painter_.isActive())
        painter_.end();
}

void PainterPrintTarget::Line(const std::string& text, Font font)
{
    if (!ok_)
        return;
    if (pagePending_) {
        pagePending_ = false;
        if (!device_->newPage()) {
            ok_ = false;
            return;
        }
    }
    const QFont& f = font == Font::Heading ? heading_ : text_;
    painter_.setFont(f);
    // Measured for this device, so that the line height fits its resolution and not the screen's.
    const QFontMetrics metrics(f, device_.get());
    const int lineHeight = metrics.height();
    painter_.drawText(QRect(left(), y_, w_ - left(), lineHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                      QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    y_ += lineHeight;
    // Checked after drawing: with a height of 5000 the margin is 100, so a line may still start at
    // 4900, and the page is full once y_ passes that.
    if (y_ > h_ - top())
        NewSection();
}

void PainterPrintTarget::NewSection()
{
    // The next page starts with its first line, so no empty page ends the document.
    pagePending_ = true;
    y_ = top();
}

bool PainterPrintTarget::EndPage()
{
    if (!painter_.isActive())
        return false;
    // Ending the painter finishes the output, so its result counts too. A second call finds the
    // painter inactive and returns false.
    ended_ = painter_.end();
    return ok_ && ended_;
}

void PainterPrintTarget::EndDocument(bool abort)
{
    if (painter_.isActive())
        painter_.end();
    // Only a QPrinter can abort its job; for other devices ending the painter is all that happens.
    if (abort)
        if (auto* printer = dynamic_cast<QPrinter*>(device_.get()))
            printer->abort();
}

} // namespace velin
