#pragma once
// The operator's guide (res/help/KestroD.html) in a window of its own.

#include <QTextBrowser>

namespace velin {

class HelpWindow : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the guide at path; a missing or unreadable file shows a short note instead and
    // returns false.
    bool Open(const QString& path);
};

} // namespace velin
