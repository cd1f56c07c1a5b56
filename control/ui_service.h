#pragma once
// The general services the logic asks of the desktop besides the controls: message boxes, the
// wait dialog, timers, keeping the event loop running while it waits, the beep, closing the
// window. Each subsystem's own dialogs run through a runner of its own (DialogRunners).
// The Qt window implements them; tests script them.

#include <functional>
#include <string>
#include <vector>

namespace velin {

struct MessageButton {
    int id;
    std::string label;
};

// The message boxes alone: what a window test puts in place of the modal boxes.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    // A German message with an OK button (Latin-1 text).
    virtual void Message(const std::string& text) = 0;
    // Yes/No question; true for Yes.
    virtual bool Question(const std::string& text) = 0;
    // The message box with free buttons; returns the id of the button chosen.
    virtual int FreeButtonBox(const std::string& title, const std::string& text,
                              const std::vector<MessageButton>& buttons, int defaultId, int escapeId) = 0;
    // Ends an open free-button box with this title as if button id had been pressed; false
    // when none is open.
    virtual bool EndFreeButtonBox(const std::string& title, int id) { (void)title; (void)id; return false; }

    // A message with its own caption and a warning icon.
    virtual void Warning(const std::string& title, const std::string& text)
    {
        (void)title;
        Message(text);
    }
};

class UiService : public MessageBoxes {
public:
    // The shared wait dialog; an empty text shows "Bitte Warten". limitMs 0 = no limit.
    virtual void ShowWait(const std::string& text, int limitMs) = 0;
    virtual void CloseWait() = 0;
    virtual bool WaitShown() const = 0;

    // Window timers: each calls the frame's OnTimer(id) every periodMs until killed.
    virtual void SetTimer(int id, int periodMs) = 0;
    virtual void KillTimer(int id) = 0;

    // Keeps the event loop running until pred() holds or ms pass; true when pred held.
    virtual bool PumpUntil(const std::function<bool()>& pred, int ms) = 0;
    virtual void PumpFor(int ms) = 0;

    virtual void Beep() = 0;

    // Ends the program's main window.
    virtual void CloseWindow() = 0;
    // Asks the main window to close, as the operator's close box would (it runs OnClose).
    virtual void PostCloseRequest() {}
};

} // namespace velin
