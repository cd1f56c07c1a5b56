#pragma once
// A modal message box with buttons of the caller's choice (the incoming-call dialog is one).
// exec() returns the id of the button that ended it.

#include <optional>
#include <vector>

#include <QDialog>
#include <QIcon>
#include <QString>

class QPushButton;
class QTextEdit;

namespace velin {

struct FreeButton {
    int id;
    QString label;
};

class CFreeButtonBox : public QDialog {
    Q_OBJECT
public:
    // escapeId: what Escape and the close box return; without one the close box is removed and
    // Escape does nothing. The text is shown as plain text (it may carry a caller's name).
    CFreeButtonBox(QWidget* owner, const QString& title, const QString& text,
                   std::vector<FreeButton> buttons, int defaultId,
                   std::optional<int> escapeId = std::nullopt, const QIcon& icon = {});

    int DefaultId() const { return defaultId_; }
    std::optional<int> EscapeId() const { return escapeId_; }
    // The button with this id (objectName is the id), or nullptr.
    QPushButton* Button(int id) const;
    // Ends the dialog as if the button with this id had been pressed.
    void EndWith(int id) { done(id); }

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    int IdOf(const QWidget* w) const;

    std::vector<FreeButton> choices_;
    std::vector<QPushButton*> buttons_;
    int defaultId_;
    std::optional<int> escapeId_;
    QTextEdit* text_ = nullptr;
};

// Ends the visible free-button box with this window title as button id; false when none is open.
bool EndFreeButtonBox(const QString& title, int id);

} // namespace velin
