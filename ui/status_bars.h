#pragma once
// The main window's two status bars. The main bar has the line-state pane 59143 (stretching,
// eliding a text it cannot hold)
// and the PC-link pane 59144, which the bar paints itself: the text at the pane's top left on a
// transparent background, red while it reads "PC nicht verbunden", black otherwise. The network
// bar has the one pane 59142 and is shown only in network mode.

#include <QColor>
#include <QLabel>
#include <QStatusBar>
#include <QWidget>

namespace velin {

// Height of the network status bar: the window grows by this much in network mode.
inline constexpr int kNetworkBarHeight = 20;

// A stretching text pane: a text wider than the pane ends in an ellipsis, and the whole text is
// then the pane's tool tip (and always its accessible name).
class ElidingPane : public QLabel {
    Q_OBJECT
public:
    ElidingPane(int id, QWidget* parent = nullptr);

    void SetFullText(const QString& text);
    QString FullText() const { return full_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Elide();
    QString full_;
};

class PcLinkPane : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ Text WRITE SetText)
public:
    explicit PcLinkPane(QWidget* parent = nullptr);

    void SetText(const QString& text);
    QString Text() const { return text_; }
    // The colour the text is drawn in.
    QColor TextColour() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text_;
};

class MainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit MainStatusBar(QWidget* parent = nullptr);

    // Texts are shown as they are; the caller converts from Latin-1.
    void SetLineState(const QString& text);
    void SetPcLink(const QString& text);
    QLabel* LineStatePane() const { return lineState_; }
    PcLinkPane* PcLink() const { return pcLink_; }

private:
    ElidingPane* lineState_ = nullptr;
    PcLinkPane* pcLink_ = nullptr;
};

class NetworkStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit NetworkStatusBar(QWidget* parent = nullptr);

    void SetNetworkText(const QString& text);
    QLabel* NetworkPane() const { return network_; }

private:
    ElidingPane* network_ = nullptr;
};

} // namespace velin
