#pragma once
// The System Panel window (template 132): output 1176, input 1175, "Send" (1) and the loop
// drop-down 1303. It shows what CSystemPanel tells it and forwards the operator's input; the
// panel owns it and destroys it when it closes.

#include <string>

#include <QDialog>
#include <QFont>

#include "control/system_panel.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velin {

class SystemPanelDialog : public QDialog, public SystemPanelView {
    Q_OBJECT
public:
    // parent keeps the window above the main window; the panel must not outlive it.
    SystemPanelDialog(CSystemPanel& panel, QWidget* parent);
    ~SystemPanelDialog() override;

    // SystemPanelView
    void AppendOutput(const std::string& text) override;
    void ShowFromLine(int line) override;
    void SelectLoopEntry(int index) override;
    void SetInputText(const std::string& text) override;
    void SelectAllInput() override;
    void Show() override;

    QPlainTextEdit* Output() const { return output_; }
    QLineEdit* Input() const { return input_; }
    QComboBox* Loop() const { return loop_; }
    QPushButton* SendButton() const { return send_; }

    // "Courier New" 10 pt where it is installed, else the platform's fixed-pitch font at 10 pt.
    static QFont PanelFont();

protected:
    // Escape and the close box end the panel; Enter never closes it (it presses "Send").
    void reject() override;
    void accept() override;

private:
    void SendInput();

    CSystemPanel& panel_;
    QPlainTextEdit* output_ = nullptr;
    QLineEdit* input_ = nullptr;
    QPushButton* send_ = nullptr;
    QComboBox* loop_ = nullptr;
};

// The factory the main window gives the panel: each opening makes a new dialog on parent.
CSystemPanel::ViewFactory SystemPanelDialogFactory(QWidget* parent);

} // namespace velin
