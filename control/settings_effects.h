#pragma once
// What the program does once the operator changed how it reaches the codec or what it shows:
// set the connection up again with the settings file's port, rate and role, lay the window out
// again, and write the charges text again.

namespace velin {

class SettingsEffects {
public:
    virtual void SetUpConnection() = 0;
    virtual void LayOutWindow() = 0;
    // Writes the charges text again even when it did not change (new unit or currency).
    virtual void RefreshCharges() = 0;

protected:
    ~SettingsEffects() = default;
};

} // namespace velin
