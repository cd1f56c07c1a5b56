#pragma once
// The painted caption of the frameless main window: icon, two-part title, red shut-down
// countdown, minimise and close buttons. Dragging the bar moves the window.

#include <cstdint>

#include <QFont>
#include <QIcon>
#include <QPoint>
#include <QWidget>

class QToolButton;

namespace velin {

class CaptionBar : public QWidget {
    Q_OBJECT
public:
    explicit CaptionBar(QWidget* parent = nullptr);

    // The title as the settings give it; a '|' splits it into a bold and a normal part.
    void SetTitle(const QString& title);
    QString Title() const { return title_; }

    // The countdown bar shows shutdownRemaining / shutdownTime; time 0 draws no red.
    void SetCountdown(std::int64_t shutdownRemaining, std::int64_t shutdownTime);
    // Alert blink phase: drawn as if nothing remained.
    void SetAlertPhase(bool on);
    bool AlertPhase() const { return alertPhase_; }

    // Defaults to the top-level window's icon.
    void SetIcon(const QIcon& icon);

    // Repaints at once (the countdown timer calls this every second).
    void Invalidate();

    // Where the red part ends at the current width (for tests and the lead's screenshot check).
    int RedWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void minimiseRequested();
    void closeRequested();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent*) override;
    bool event(QEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    void DropFonts();
    void EnsureFonts();
    int ButtonWidth() const;
    void PlaceButtons();
    void UpdateAccessibleName();

    QString title_;
    std::int64_t shutdownRemaining_ = 0;
    std::int64_t shutdownTime_ = 0;
    bool alertPhase_ = false;
    QIcon icon_;
    bool fontsValid_ = false;
    QFont normalFont_;
    QFont boldFont_;
    QToolButton* minimise_ = nullptr;
    QToolButton* maximise_ = nullptr;
    QToolButton* close_ = nullptr;
    // Manual drag, used when the platform cannot move the window itself.
    bool dragging_ = false;
    QPoint dragOffset_;
};

} // namespace velin
