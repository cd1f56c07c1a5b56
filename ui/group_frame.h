#pragma once
// A group box that is only a frame with a caption, as dialog groups are: disabling it greys its
// caption and frame but leaves the controls inside alone, so each control keeps exactly the
// state its own enabling rule gives it. (A disabled QGroupBox would disable them all.)

#include <QGroupBox>

namespace velin {

class GroupFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit GroupFrame(const QString& title, QWidget* parent = nullptr);

    void SetCaptionEnabled(bool on);
    bool CaptionEnabled() const { return captionEnabled_; }

protected:
    void initStyleOption(QStyleOptionGroupBox* option) const override;

private:
    bool captionEnabled_ = true;
};

} // namespace velin
