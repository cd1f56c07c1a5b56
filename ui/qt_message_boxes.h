#pragma once
// The message boxes on Qt: modal boxes over the window, with its title as their caption.

#include <QPointer>

#include "control/ui_service.h"

class QWidget;

namespace velin {

class QtMessageBoxes : public MessageBoxes {
public:
    // window: the owner of the boxes, whose title they carry.
    explicit QtMessageBoxes(QWidget* window) : window_(window) {}

    void Message(const std::string& text) override;
    bool Question(const std::string& text) override;
    int FreeButtonBox(const std::string& title, const std::string& text, const std::vector<MessageButton>& buttons,
                      int defaultId, int escapeId) override;
    bool EndFreeButtonBox(const std::string& title, int id) override;
    void Warning(const std::string& title, const std::string& text) override;

private:
    QPointer<QWidget> window_;
};

} // namespace velin
