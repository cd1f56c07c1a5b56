#include "ui/group_frame.h"

#include <QStyleOptionGroupBox>

namespace velin {

GroupFrame::GroupFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

void GroupFrame::SetCaptionEnabled(bool on)
{
    if (on == captionEnabled_)
        return;
    captionEnabled_ = on;
    update();
}

void GroupFrame::initStyleOption(QStyleOptionGroupBox* option) const
{
    QGroupBox::initStyleOption(option);
    if (captionEnabled_ || !isEnabled())
        return;
    // Drawn as a disabled group would be: greyed caption in the disabled colours.
    option->state &= ~QStyle::State_Enabled;
    option->palette.setCurrentColorGroup(QPalette::Disabled);
    option->textColor = option->palette.color(QPalette::Disabled, QPalette::WindowText);
}

} // namespace velin
