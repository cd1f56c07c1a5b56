#pragma once
// The dialog "Rozadediz Konfiguration" as logic: the program's own settings (the ten
// configurations with their files, the codec's standard slot, the signal names, the phone book
// file, the automatic exit, the switches of the "Erweitert" group, the title text) and the
// one-time alignment of the codec's slots. It works on the dialog's controls (a ControlSurface
// over template 148); the Qt window (ui/program_config_dialog) shows it and forwards clicks.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/language.h"

namespace velin {

class ConfigurationSlots;
class ConfigurationSwitch;
class ControlSurface;
class DesktopAlerts;
class SettingsDialogs;
class ShutdownCountdown;
class TelegramSender;
class UiService;
struct AppContext;
class CallControl;
struct CodecStatus;
class CodecConnection;

// What the dialog reads its opening values from and changes after OK. The configuration switch
// and slots are there once the program runs; the desktop alerts may be null.
struct ProgramConfigParts {
    AppContext& app;
    UiService& ui;
    SettingsDialogs& dialogs;
    TelegramSender& sender;
    ShutdownCountdown& countdown;
    ControlSurface& surface; // the main window's panel: answer buttons and signal names
    const CodecStatus& status;
    const CodecConnection& connection;
    CallControl& calls;
    ConfigurationSwitch* configurations = nullptr;
    ConfigurationSlots* configSlots = nullptr;
    DesktopAlerts* alerts = nullptr;
};

// The language choice's entries, in the order of the list: automatic, German, English.
std::optional<Language> LanguageOfChoice(int index);
int ChoiceOfLanguage(std::optional<Language> language);

// A check box of the "Erweitert" group: its control id and caption (Latin-1). A new switch of
// the group is one more entry here, its opening value and its step after OK.
struct ExtendedSwitch {
    int id;
    std::string caption;
};
const std::vector<ExtendedSwitch>& ExtendedSwitches();

struct ProgramConfigValues {
    std::array<std::string, 10> names, files;
    int standardSlot = -1;  // 0 ... 9, -1 = no button
    bool alignNow = false;
    std::array<std::string, 8> signalNames;
    std::string phoneBook;
    bool autoExit = false;
    int idleSeconds = 60;
    std::map<int, bool> extended; // the "Erweitert" check boxes by control id
    std::string title;
    std::optional<Language> language; // nothing: the system locale chooses
};

// Where a configuration file chosen in "Durchsuchen" ends up: the file name shown in its row,
// copied into the program directory first unless its directory is the program directory
// (compared without regard to letter case). The copy replaces a file of that name atomically and
// never copies a file onto itself; its failure is not reported (loading the configuration later
// tells of a missing file). Empty when the path names no file.
std::string AdoptConfigurationFile(const std::string& chosenPath, const std::string& programDirectory);

class CVedevazirConfigDialog {
public:
    explicit CVedevazirConfigDialog(const ProgramConfigParts& parts);

    void Open(ControlSurface& s) const;
    // "Durchsuchen" of row 0 ... 9 and of the phone book file.
    void OnBrowseConfiguration(ControlSurface& s, int row);
    void OnBrowsePhoneBook(ControlSurface& s);
    // "OK": reads and checks every value; false keeps the dialog open.
    bool Ok(ControlSurface& s);
    // After OK: the settings file, the frame's state and the standard-slot telegram.
    void ApplyAfterOk();

    const ProgramConfigValues& values() const { return v_; }

private:
    void Show(ControlSurface& s) const;
    // Every control's value as it stands, unchecked (before a file dialog).
    void Take(const ControlSurface& s);
    bool Read(ControlSurface& s);
    bool Extended(int id) const;

    ProgramConfigParts p_;
    ProgramConfigValues v_;
    bool networkMode_ = false;
    std::optional<Language> openedLanguage_; // written only when the choice changed
};

// Menu "&Rozadediz Konfig.": runs the dialog and applies its result.
void RunProgramConfigDialog(const ProgramConfigParts& parts);

} // namespace velin
