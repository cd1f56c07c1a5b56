#pragma once
// The shared wait dialog's state without the window: its text, when it was shown and the limit
// after which the main window's poll timer closes it.

#include <cstdint>
#include <string>

#include "res/strings.h"

namespace velin {

class WaitState {
public:
    // Showing again while shown replaces the text and restarts the time.
    void Show(const std::string& text, int limitMs, std::int64_t now);
    void Close();

    bool IsShown() const { return shown_; }
    // Tick count of the last Show; 0 while hidden.
    std::int64_t ShownAt() const { return shown_ ? shownAt_ : 0; }
    int LimitMs() const { return limitMs_; }
    // Latin-1, "Bitte Warten" when shown with an empty text.
    const std::string& Text() const { return text_; }
    // true when shown and more than the limit has passed since it was shown; a limit of 0 (or
    // less) never passes.
    bool LimitPassed(std::int64_t now) const;

private:
    bool shown_ = false;
    std::int64_t shownAt_ = 0;
    int limitMs_ = 0;
    std::string text_ = str::WaitDefault;
};

} // namespace velin
