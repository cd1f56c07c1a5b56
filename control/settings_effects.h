#pragma once
// What the program does once the operator changed how it reaches the codec or what it shows:
// set the connection up again with the settings file's port, rate and role, lay the window out
// again, and show the charges text again.

namespace velin {

class SettingsEffects {
public:
    virtual void SetUpConnection() = 0;
    virtual void LayOutWindow() = 0;
    virtual void ShowCharges() = 0;

protected:
    ~SettingsEffects() = default;
};

} // namespace velin
