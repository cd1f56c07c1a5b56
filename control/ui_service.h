#pragma once
// Everything the logic asks of the desktop besides the controls: message boxes, the wait
// dialog, timers, modal dialogs, keeping the event loop running while it waits, the beep.
// The Qt window implements it; tests script it.

#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "control/print_target.h"

namespace velin {

struct PhoneBookDialogSetup;
struct PhoneBookDialogResult;
class CAccessList;
struct CallButtonChoice;
struct NumberSetDialogData;
struct BackupDialogData;
class BootModeSelection;
class CBackupTestDialog;
class CConfigDialog;
class CVedevazirConfigDialog;
struct EntryEditorInput;
struct EntryEditorResult;
class CCodecLink;
struct DownloadDevice;

struct MessageButton {
    int id;
    std::string label;
};

// One submenu of a pop-up menu: its text and its items (command id, text).
struct PopupSubmenu {
    std::string text;
    std::vector<MessageButton> items;
};

class UiService {
public:
    virtual ~UiService() = default;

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

    // Opens the configuration dialog "Konfiguration" (modal) on its logic; true when it was
    // closed with OK.
    virtual bool RunConfigurationDialog(CConfigDialog& dialog) = 0;
    // "Rozadediz Konfiguration" (modal) on its logic; true when it was closed with OK.
    virtual bool RunProgramConfigDialog(CVedevazirConfigDialog& dialog)
    {
        (void)dialog;
        return false;
    }
    // The file-open dialog: the chosen file's full path, or nothing when cancelled. suffix is
    // the default extension ("cfg"), filter the choices ("Config Dateien (*.cfg);;...").
    virtual std::optional<std::string> ChooseFileToOpen(const std::string& suffix, const std::string& filter)
    {
        (void)suffix;
        (void)filter;
        return std::nullopt;
    }
    // Runs the phone book dialog "Telefonbuch" (modal); true when it was closed with OK, result
    // then holds the choice.
    virtual bool RunPhoneBookDialog(const PhoneBookDialogSetup& setup, PhoneBookDialogResult& result)
    {
        (void)setup;
        (void)result;
        return false;
    }
    // The dialog "TCP/IP Zugriffsschutz" on the list itself; true when it was closed with OK.
    virtual bool RunAccessListDialog(CAccessList&) { return false; }
    // "Call Button Einstellungen" in the choice's form; true when closed with OK (choice then
    // holds the slot, configuration and must-store).
    virtual bool RunCallButtonDialog(CallButtonChoice& choice)
    {
        (void)choice;
        return false;
    }
    // A message with its own caption and a warning icon.
    virtual void Warning(const std::string& title, const std::string& text)
    {
        (void)title;
        Message(text);
    }
    // "Zugriffsschutz" in the data's mode, and "Backup Parameter"; true when closed with OK
    // (data then holds what the operator set).
    virtual bool RunNumberSetDialog(NumberSetDialogData& data)
    {
        (void)data;
        return false;
    }
    virtual bool RunBackupParametersDialog(BackupDialogData& data)
    {
        (void)data;
        return false;
    }
    // "Boot Mode Auswahl" on the selection (modal): the check boxes and the selection go to it;
    // true when it was closed with OK.
    virtual bool RunBootModeDialog(BootModeSelection& selection)
    {
        (void)selection;
        return false;
    }
    // "RPK Backup Test" (modal): the window calls dialog.OnInitDialog with its controls once it
    // is up, forwards the operator's actions, and calls dialog.OnClose when it closes.
    virtual void RunBackupTestDialog(CBackupTestDialog& dialog) { (void)dialog; }
    // The entry editor "Verbindungsdaten" (any layout, read-only too); true when closed with OK.
    virtual bool RunEntryEditor(const EntryEditorInput& input, EntryEditorResult& result)
    {
        (void)input;
        (void)result;
        return false;
    }
    // A pop-up menu at the mouse position; the command id chosen, 0 when none was.
    virtual int RunPopupMenu(const std::vector<PopupSubmenu>& menu)
    {
        (void)menu;
        return 0;
    }
    // The system's print dialog, then a document of that name on the printer chosen; null when
    // the dialog was cancelled or nothing can print.
    virtual std::unique_ptr<PrintTarget> StartPrint(const std::string& documentName)
    {
        (void)documentName;
        return nullptr;
    }
    // Runs the "Software Download" dialog (modal) on the link with the device facts copied.
    virtual void RunDownloadDialog(CCodecLink& link, const DownloadDevice& device)
    {
        (void)link;
        (void)device;
    }
    // The program closes: the open download dialog stops its worker (as "Abbruch Download"
    // would, without questions) and ends once the worker's end steps are done.
    virtual void StopDownload() {}
    // Ends the program's main window.
    virtual void CloseWindow() = 0;
    // Asks the main window to close, as the operator's close box would (it runs OnClose).
    virtual void PostCloseRequest() {}
};

} // namespace velin
