#pragma once
// CSystemPanel: the System Panel terminal as logic. The operator types text commands for the
// codec and reads every text the codec sends; a drop-down switches the codec's audio loop.
// The window (ui/system_panel_dialog) only shows and forwards; it exists only while the panel
// is open and is made by a factory, so tests run the panel with a recording view.

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "control/frame_observer.h"
#include "link/telegram.h"

namespace velin {

class CodecLink;
class UiService;

// What the panel asks of its window. Texts are Latin-1. Destroying the view closes the window.
class SystemPanelView {
public:
    virtual ~SystemPanelView() = default;
    // Appends to the end of the output; '\n' ends a line.
    virtual void AppendOutput(const std::string& text) = 0;
    // Scrolls the output so that line `line` (0-based) is the first one visible.
    virtual void ShowFromLine(int line) = 0;
    // Selects entry index of the loop drop-down; any index outside the entries selects none.
    virtual void SelectLoopEntry(int index) = 0;
    virtual void SetInputText(const std::string& text) = 0;
    // Selects the whole input and scrolls it into view, so typing replaces it.
    virtual void SelectAllInput() = 0;
    virtual void Show() = 0;
};

class CSystemPanel : public FrameObserver {
public:
    using LinkFn = std::function<CodecLink*()>;
    using ViewFactory = std::function<std::unique_ptr<SystemPanelView>(CSystemPanel&)>;

    // The entries of the loop drop-down, in this order; entry n sends kLoopCommands[n].
    static constexpr std::array<const char*, 3> kLoopEntries = {"no loop", "local loop ", "remote loop"};
    static constexpr std::array<const char*, 3> kLoopCommands = {"bypass off", "bypass local", "bypass remote"};
    // Once the output holds more lines than this, it shows its last kVisibleLines lines.
    static constexpr int kVisibleLines = 24;
    // The oldest lines give way beyond this, so a codec that talks for days cannot exhaust memory.
    static constexpr int kMaxOutputLines = 10000;

    explicit CSystemPanel(UiService& ui);
    ~CSystemPanel() override;
    CSystemPanel(const CSystemPanel&) = delete;
    CSystemPanel& operator=(const CSystemPanel&) = delete;

    void SetViewFactory(ViewFactory factory);

    // Command 32786: creates the window. link is asked at every send, so a link that the
    // frame rebuilds while the panel is open is never used after it is gone.
    void OpenPanel(LinkFn link);
    // Escape or the close box: destroys the window; the panel can be opened again.
    void ClosePanel();
    bool IsOpen() const { return view_ != nullptr; }
    // The menu entry "System &Panel": only with the full menu and while the panel is closed.
    bool MenuEnabled(int fullMenu) const { return fullMenu != 0 && !IsOpen(); }

    // ---- From the codec
    // Text for the output; dropped while the panel is closed.
    void AppendOutput(const std::string& text);
    // A text telegram ('p', 'r' or '0'); a '0' telegram starts a line of its own.
    void OnTextTelegram(const TelegrammTyp& t) override;
    // Byte 12 of the device-state report.
    void SetLoopSelection(int index);
    void OnLoopMode(int loopMode) override { SetLoopSelection(loopMode); }

    // ---- From the window
    // "Send" or Enter: sends input as it stands and selects it for repeating.
    void Send(const std::string& input);
    // The operator typed characters the codec cannot show: nothing is sent.
    void RefuseInput();
    // The operator chose a loop entry.
    void LoopSelected(int index);

    // ---- What the panel holds
    // The output as lines; the last one is the line still being written (empty after a line end).
    const std::deque<std::string>& OutputLines() const { return lines_; }
    // 0-based index of the first visible output line.
    int FirstVisibleLine() const { return firstVisible_; }
    const std::string& inputText() const { return inputText_; }
    int loopIndex() const { return loopIndex_; }

private:
    void SendText(const std::string& text);

    UiService& ui_;
    ViewFactory factory_;
    LinkFn link_;
    std::unique_ptr<SystemPanelView> view_;
    std::deque<std::string> lines_{std::string()};
    int firstVisible_ = 0;
    std::string inputText_;
    int loopIndex_ = -1;
};

// The text a text telegram adds to the output: bytes 6 ... L-1 (up to a terminating zero),
// after a line end for type '0'.
std::string OutputTextOf(const TelegrammTyp& t);

// Shown when the input holds characters outside Latin-1 (Latin-1 text).
extern const std::string kSystemPanelUnsupportedText;

} // namespace velin
