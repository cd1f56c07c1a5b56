#pragma once
// The phone book printout's layout on a printer or a PDF file: two "Courier New" fonts (heading
// and text) a hundredth of the printable height high, lines from a seventh of the width and a
// fiftieth of the height, a new page when one is full.

#include <memory>

#include <QFont>
#include <QPainter>
#include <QPagedPaintDevice>

#include "control/print_target.h"

namespace velin {

class PainterPrintTarget : public PrintTarget {
public:
    // Starts painting on the device (a QPrinter or a QPdfWriter with its document set up).
    explicit PainterPrintTarget(std::unique_ptr<QPagedPaintDevice> device);
    ~PainterPrintTarget() override;

    // false when the device could not be painted on (no printer, unwritable file).
    bool ok() const { return ok_; }

    void Line(const std::string& text, Font font) override;
    void NewSection() override;
    bool EndPage() override;
    void EndDocument(bool abort) override;

    // The layout, for checks: the printable height and width, the left edge and top margin.
    int height() const { return h_; }
    int width() const { return w_; }
    int left() const { return w_ / 7; }
    int top() const { return h_ / 50; }

private:
    std::unique_ptr<QPagedPaintDevice> device_;
    QPainter painter_;
    QFont heading_, text_;
    int h_ = 0, w_ = 0, y_ = 0;
    bool ok_ = false;
    bool ended_ = false;
    bool pagePending_ = false;
};

} // namespace velin
