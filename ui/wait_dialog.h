#pragma once
// The small modeless "Bitte Warten" window shown while the program waits for the codec.
// It only displays a WaitState; the main window's poll timer asks LimitPassed and calls Close.

#include <cstdint>
#include <string>

#include <QFrame>

#include "app/clock.h"
#include "ui/wait_state.h"

class QLabel;

namespace velin {

class WaitDialog : public QFrame {
    Q_OBJECT
public:
    // Centred on mainWindow; times come from clock (which must outlive the dialog).
    WaitDialog(QWidget* mainWindow, const Clock& clock);

    // text is Latin-1; empty shows "Bitte Warten". Shown again while shown: new text, new time.
    void Show(const std::string& text, int limitMs);
    void Close();

    bool IsShown() const { return state_.IsShown(); }
    std::int64_t ShownAt() const { return state_.ShownAt(); }
    int LimitMs() const { return state_.LimitMs(); }
    bool LimitPassed(std::int64_t now) const { return state_.LimitPassed(now); }
    bool LimitPassed() const { return state_.LimitPassed(clock_.Now()); }
    const WaitState& State() const { return state_; }

private:
    void CentreOnOwner();

    QWidget* owner_;
    const Clock& clock_;
    WaitState state_;
    QLabel* text_ = nullptr;
};

} // namespace velin
