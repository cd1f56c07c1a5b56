/*
 * Stands in for the window side of the frame logic and keeps it in memory, so a test can read what
 * was set and choose what comes back. The surface and the window hold plain values, looked up by
 * control number where there is more than one control. The scripted services mostly note a request
 * first, then answer from a hook if the test has set one, else from a default. No dialog opens and
 * no time passes by itself: pumping adds to a counter and returns at once unless a hook does more.
 * Call counters and records are not reset here, so they run on for the life of the object.
 */
#pragma once
// Test doubles for the frame logic's window interfaces: a control surface that remembers what
// was set, a scripted UiService, a window with settable geometry, and a clock the test moves.

#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/clock.h"
#include "control/control_surface.h"
#include "control/frame_window.h"
#include "control/dialog_runners.h"
#include "control/ui_service.h"
#include "download/download_dialogs.h"
#include "net/access_list_dialogs.h"
#include "params/params_dialogs.h"
#include "phonebook/phone_book_dialogs.h"
#include "settings/settings_dialogs.h"

namespace velin::testing {

// A control comes into being with the first write to it, because the setters go through c_[id],
// which inserts a default Control. The readers go through Get, which leaves the map as it is, so
// Has stays false for a control that was merely read.
class RecordingSurface : public ControlSurface {
public:
    // The defaults are also what the readers report for a control nobody has written to: enabled,
    // visible, unchecked, without text or items.
    struct Control {
        std::string text;
        bool enabled = true;
        bool readOnly = false;
        bool visible = true;
        bool checked = false;
        std::vector<std::pair<std::string, int>> items;
        // Index into items; -1 means that nothing is selected.
        int current = -1;
        // Counts calls of Repaint and of SetLed together.
        int repaints = 0;
        int led = 0;
        bool grey = false;
        bool typedOutsideLatin1 = false; // the operator typed a character Latin-1 does not have
    };

    void SetText(int id, const std::string& text) override { c_[id].text = text; }
    std::string Text(int id) const override { return Get(id).text; }
    std::optional<std::string> TypedText(int id) const override
    {
        // The flag wins over the text: after TypeOutsideLatin1 this gives nullopt while Text still
        // returns the text set last. SetText does not clear the flag.
        if (Get(id).typedOutsideLatin1)
            return std::nullopt;
        return Get(id).text;
    }
    // The operator types into control id a text that Latin-1 cannot hold.
    void TypeOutsideLatin1(int id) { c_[id].typedOutsideLatin1 = true; }
    void SetEnabled(int id, bool on) override { c_[id].enabled = on; }
    bool IsEnabled(int id) const override { return Get(id).enabled; }
    void SetReadOnly(int id, bool on) override { c_[id].readOnly = on; }
    bool IsReadOnly(int id) const { return Get(id).readOnly; }
    void SetVisible(int id, bool on) override { c_[id].visible = on; }
    void SetChecked(int id, bool on) override { c_[id].checked = on; }
    bool IsChecked(int id) const override { return Get(id).checked; }
    void SetFocus(int id) override { focus = id; }
    void ClearItems(int id) override
    {
        c_[id].items.clear();
        // The old index would point into a list that is now empty.
        c_[id].current = -1;
    }
    int AddItem(int id, const std::string& text, int data) override
    {
        c_[id].items.emplace_back(text, data);
        // The index of the new item, 0 for the first one. Adding does not select: current stays -1
        // until SetCurrentIndex is called.
        return static_cast<int>(c_[id].items.size()) - 1;
    }
    int ItemCount(int id) const override { return static_cast<int>(Get(id).items.size()); }
    std::string ItemText(int id, int index) const override
    {
        const auto& items = Get(id).items;
        // CurrentIndex can be passed on unchecked: -1 for no selection gives an empty string, and
        // so does index 2 in a list of two items.
        return index >= 0 && index < static_cast<int>(items.size()) ? items[index].first : std::string();
    }
    int ItemData(int id, int index) const override
    {
        const auto& items = Get(id).items;
        // An index out of range gives -1, which looks the same as an item whose data is -1.
        return index >= 0 && index < static_cast<int>(items.size()) ? items[index].second : -1;
    }
    int CurrentIndex(int id) const override { return Get(id).current; }
    bool IsDroppedDown(int id) const override { return id == droppedDown; }
    // Stored without a range check; ItemText and ItemData check the index when they use it.
    void SetCurrentIndex(int id, int index) override { c_[id].current = index; }
    void SetPanelEnabled(bool on) override
    {
        panelEnabled = on;
        // Counts calls, not changes of value: enabling an enabled panel counts too.
        ++panelChanges;
    }
    void Repaint(int id) override { ++c_[id].repaints; }
    void SetLed(int id, int channelState, bool grey) override
    {
        c_[id].led = channelState;
        c_[id].grey = grey;
        // A new LED state counts as a repaint, even when it equals the old one.
        ++c_[id].repaints;
    }

    // The reference to a known control stays valid while others are added, since std::map does not
    // move its elements. For an unknown id it is the shared default, which does not follow later
    // writes to that id, so call Get again after a write.
    const Control& Get(int id) const
    {
        static const Control none;
        auto it = c_.find(id);
        return it == c_.end() ? none : it->second;
    }
    bool Has(int id) const { return c_.count(id) != 0; }

    bool panelEnabled = true;
    int focus = 0; // the control that has the focus
    int panelChanges = 0;
    int droppedDown = 0; // the drop-down list whose list is open

private:
    std::map<int, Control> c_;
};

// The general services and every subsystem's dialogs, as the test scripts them.
class ScriptedUi : public UiService,
                   public PhoneBookDialogs,
                   public ParamsDialogs,
                   public SettingsDialogs,
                   public DownloadDialogs,
                   public AccessListDialogs {
public:
    // This one as each of the frame's dialog runners.
    DialogRunners Runners() { return {this, this, this, this, this}; }

    void Message(const std::string& text) override { messages.push_back(text); }
    bool Question(const std::string& text) override
    {
        questions.push_back(text);
        return answerYes;
    }
    // The answer comes from onFreeButton if set, then from freeButtonResult if it is not 0, then
    // from defaultId. The text joins the same list as those of Message; title and buttons are not
    // recorded.
    int FreeButtonBox(const std::string& title, const std::string& text, const std::vector<MessageButton>&,
                      int defaultId, int) override
    {
        messages.push_back(text);
        if (onFreeButton)
            return onFreeButton(title, text);
        // 0 stands for "not scripted", so a box that shall return 0 needs the hook, unless its
        // default is 0.
        return freeButtonResult ? freeButtonResult : defaultId;
    }
    bool EndFreeButtonBox(const std::string& title, int id) override
    {
        // Recorded before the answer, so an attempt that returns false is in the list as well.
        endedBoxes.emplace_back(title, id);
        return onEndFreeButton ? onEndFreeButton(title, id) : false;
    }
    void ShowWait(const std::string& text, int limitMs) override
    {
        waitShown = true;
        waitText = text;
        // Only kept for the test to read; nothing here counts the limit down.
        waitLimit = limitMs;
        ++waitShows;
    }
    // Text and limit stay readable after the wait box is closed.
    void CloseWait() override { waitShown = false; }
    bool WaitShown() const override { return waitShown; }
    // Setting a running timer again replaces its period. No timer fires from here; the test has to
    // deliver the tick to the frame itself.
    void SetTimer(int id, int periodMs) override { timers[id] = periodMs; }
    void KillTimer(int id) override { timers.erase(id); }
    bool PumpUntil(const std::function<bool()>& pred, int ms) override
    {
        // This hook takes over the whole wait, so neither pumped nor onPump is touched.
        if (onPumpUntil)
            return onPumpUntil(pred, ms);
        // The full time is added even if pred holds already: a wait of 500 ms adds 500.
        pumped += ms;
        if (onPump)
            onPump(ms);
        // Asked once, after onPump, with no loop: whatever the caller waits for must be true by
        // then or be brought about in onPump.
        return pred();
    }
    void PumpFor(int ms) override
    {
        pumped += ms;
        if (onPump)
            onPump(ms);
    }
    void Beep() override
    {
        ++beeps;
        // One entry for each beep, so a test can tell which thread it came from.
        beepThreads.push_back(std::this_thread::get_id());
    }
    bool RunConfigurationDialog(CConfigDialog& dialog) override
    {
        ++configDialogs;
        // The hook that gets the dialog goes first; onConfigDialog is asked only when it is empty.
        // With neither set the result is false.
        if (onConfigDialogWith)
            return onConfigDialogWith(dialog);
        return onConfigDialog ? onConfigDialog() : false;
    }
    bool RunProgramConfigDialog(CVedevazirConfigDialog& dialog) override
    {
        ++programConfigDialogs;
        return onProgramConfigDialog ? onProgramConfigDialog(dialog) : false;
    }
    std::optional<std::string> ChooseFileToOpen(const std::string& suffix, const std::string& filter) override
    {
        fileDialogs.emplace_back(suffix, filter);
        // The number of messages so far gives the order between the two lists: 2 means that
        // messages[0] and messages[1] came before this file dialog.
        fileDialogAtMessage.push_back(messages.size());
        return chosenFile;
    }
    void RunDownloadDialog(CCodecLink& link, const DownloadDevice& device) override
    {
        if (onDownloadDialog)
            onDownloadDialog(link, device);
    }
    std::function<void(CCodecLink&, const DownloadDevice&)> onDownloadDialog;
    void StopDownload() override { ++downloadStops; }
    int downloadStops = 0;
    bool RunPhoneBookDialog(const PhoneBookDialogSetup& setup, PhoneBookDialogResult& result) override
    {
        ++phoneBookDialogs;
        // Without a hook the result object is left as the caller passed it.
        return onPhoneBookDialog ? onPhoneBookDialog(setup, result) : false;
    }
    void CloseWindow() override { windowClosed = true; }
    void PostCloseRequest() override { ++closeRequests; }
    bool RunBootModeDialog(BootModeSelection& selection) override
    {
        return onBootModeDialog ? onBootModeDialog(selection) : false;
    }
    void RunBackupTestDialog(CBackupTestDialog& dialog) override
    {
        if (onBackupTestDialog)
            onBackupTestDialog(dialog);
    }
    bool RunCallButtonDialog(CallButtonChoice& choice) override
    {
        ++callButtonDialogs;
        return onCallButtonDialog ? onCallButtonDialog(choice) : false;
    }
    bool RunEntryEditor(const EntryEditorInput& input, EntryEditorResult& result) override
    {
        ++entryEditors;
        return onEntryEditor ? onEntryEditor(input, result) : false;
    }
    int RunPopupMenu(const std::vector<PopupSubmenu>& menu) override
    {
        // Keeps a copy, so the menu can be examined after the caller's own is gone.
        popupMenus.push_back(menu);
        return popupChoice;
    }
    std::unique_ptr<PrintTarget> StartPrint(const std::string& documentName) override
    {
        printDocuments.push_back(documentName);
        // The name is recorded even when no target is handed out.
        return onStartPrint ? onStartPrint() : nullptr;
    }

    bool TimerRunning(int id) const { return timers.count(id) != 0; }

    std::vector<std::string> messages, questions;
    bool answerYes = true;
    int freeButtonResult = 0;
    // The box as it runs: what it returns (it may run reports meanwhile), and its end from outside.
    std::function<int(const std::string& title, const std::string& text)> onFreeButton;
    std::function<bool(const std::string& title, int id)> onEndFreeButton;
    std::vector<std::pair<std::string, int>> endedBoxes;
    bool waitShown = false;
    std::string waitText;
    int waitLimit = 0;
    int waitShows = 0;
    // Running timers only, id to period in ms; KillTimer removes the entry.
    std::map<int, int> timers;
    // Sum of the times asked for, in ms, not time that really passed.
    int pumped = 0;
    // Gets the ms of each PumpFor, and of PumpUntil while onPumpUntil is empty; a place to move
    // the clock or deliver reports.
    std::function<void(int)> onPump;
    // Takes the place of onPump in PumpUntil: runs the events until pred holds or ms pass.
    std::function<bool(const std::function<bool()>&, int)> onPumpUntil;
    int beeps = 0;
    std::vector<std::thread::id> beepThreads;
    int configDialogs = 0;
    std::function<bool()> onConfigDialog;
    std::function<bool(CConfigDialog&)> onConfigDialogWith; // runs the dialog's logic
    int programConfigDialogs = 0;
    std::function<bool(CVedevazirConfigDialog&)> onProgramConfigDialog;
    std::vector<std::pair<std::string, std::string>> fileDialogs; // suffix and filter of each
    std::vector<std::size_t> fileDialogAtMessage; // how many messages had come before each
    std::optional<std::string> chosenFile;
    int phoneBookDialogs = 0;
    std::function<bool(const PhoneBookDialogSetup&, PhoneBookDialogResult&)> onPhoneBookDialog;
    bool windowClosed = false;
    int closeRequests = 0;
    // The modal dialogs of the device parameters, as the test plays them.
    std::function<bool(BootModeSelection&)> onBootModeDialog;
    std::function<void(CBackupTestDialog&)> onBackupTestDialog;
    int callButtonDialogs = 0;
    std::function<bool(CallButtonChoice&)> onCallButtonDialog;
    int entryEditors = 0;
    std::function<bool(const EntryEditorInput&, EntryEditorResult&)> onEntryEditor;
    std::vector<std::vector<PopupSubmenu>> popupMenus;
    int popupChoice = 0;
    std::vector<std::string> printDocuments;
    std::function<std::unique_ptr<PrintTarget>()> onStartPrint;
};

class FakeWindow : public FrameWindow {
public:
    Rect FrameRect() const override { return frame; }
    Rect ControlRect(int id) const override
    {
        auto it = controls.find(id);
        // A control the test has not placed gets a default Rect and no entry in the map.
        return it == controls.end() ? Rect{} : it->second;
    }
    int BorderWidth() const override { return border; }
    void MoveFrame(int left, int top, int width, int height) override
    {
        // Rect holds edges, not sizes: MoveFrame(10, 20, 300, 200) gives {10, 20, 310, 220}.
        frame = {left, top, left + width, top + height};
        ++moves;
    }
    bool IsMinimised() const override { return minimised; }
    void ShowNetworkBar(bool on) override { networkBar = on; }
    void SetMenu(int v, bool r) override
    {
        variant = v;
        reduced = r;
    }
    void SetTitle(const std::string& t) override { title = t; }
    void RefreshCaption() override { ++captionRefreshes; }
    void RefreshStatusBars() override { ++barRefreshes; }
    void SetWindowEnabled(bool on) override { windowEnabled = on; }

    // Edges again: 400 wide and 350 high at the start.
    Rect frame{100, 50, 500, 400};
    std::map<int, Rect> controls;
    int border = 1;
    int moves = 0;
    bool minimised = false;
    bool networkBar = false;
    int variant = 0;
    bool reduced = false;
    std::string title;
    int captionRefreshes = 0;
    int barRefreshes = 0;
    bool windowEnabled = true;
};

// Time stands still until the test writes to now; the next call of Now returns the new value.
class FakeClock : public Clock {
public:
    std::int64_t Now() const override { return now; }
    std::int64_t now = 1'000'000;
};

} // namespace velin::testing
