#pragma once
// Stand-ins for widget tests: what a test scripts is answered here, the rest shows as Qt's own
// boxes and dialogs over the window (which a test then drives from the event loop).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "control/ui_service.h"
#include "settings/settings_dialogs.h"
#include "ui/qt_message_boxes.h"
#include "ui/qt_settings_dialogs.h"

namespace velin::testing {

class RecordedMessages : public MessageBoxes {
public:
    explicit RecordedMessages(QWidget* owner = nullptr) : window(owner) {}

    // Messages are recorded, never shown; onMessage runs while the message would be up.
    void Message(const std::string& text) override
    {
        messages.push_back(text);
        if (onMessage)
            onMessage(text);
    }
    bool Question(const std::string& text) override
    {
        return onQuestion ? onQuestion(text) : QtMessageBoxes(window).Question(text);
    }
    int FreeButtonBox(const std::string& title, const std::string& text, const std::vector<MessageButton>& buttons,
                      int defaultId, int escapeId) override
    {
        if (onFreeButton)
            return onFreeButton(title, text, buttons, defaultId, escapeId);
        return QtMessageBoxes(window).FreeButtonBox(title, text, buttons, defaultId, escapeId);
    }
    bool EndFreeButtonBox(const std::string& title, int id) override
    {
        return QtMessageBoxes(window).EndFreeButtonBox(title, id);
    }
    void Warning(const std::string& title, const std::string& text) override
    {
        QtMessageBoxes(window).Warning(title, text);
    }

    QPointer<QWidget> window; // whose title the Qt boxes carry
    std::vector<std::string> messages;
    std::function<void(const std::string& text)> onMessage;
    std::function<bool(const std::string& text)> onQuestion;
    std::function<int(const std::string& title, const std::string& text, const std::vector<MessageButton>& buttons,
                      int defaultId, int escapeId)>
        onFreeButton;
};

// The configuration dialog as the test scripts it (cancelled when it does not); the program
// configuration too when onProgramConfig is set. The rest are Qt's over the window.
class ScriptedSettingsDialogs : public SettingsDialogs {
public:
    // The window and its services the Qt dialogs use.
    void Attach(QWidget* owner, UiService& services)
    {
        window_ = owner;
        ui_ = &services;
    }
    bool RunConfigurationDialog(CConfigDialog& dialog) override
    {
        ++configurations;
        return onConfiguration ? onConfiguration(dialog) : false;
    }
    bool RunProgramConfigDialog(CVedevazirConfigDialog& dialog) override
    {
        return onProgramConfig ? onProgramConfig(dialog) : Qt().RunProgramConfigDialog(dialog);
    }
    std::optional<std::string> ChooseFileToOpen(const std::string& suffix, const std::string& filter) override
    {
        return Qt().ChooseFileToOpen(suffix, filter);
    }
    QtSettingsDialogs Qt() { return QtSettingsDialogs(window_, *ui_); }

    int configurations = 0;
    std::function<bool(CConfigDialog&)> onConfiguration;
    std::function<bool(CVedevazirConfigDialog&)> onProgramConfig;

private:
    QPointer<QWidget> window_;
    UiService* ui_ = nullptr;
};

} // namespace velin::testing
