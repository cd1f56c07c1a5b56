#include "control/system_panel.h"

#include <algorithm>

#include "control/ui_service.h"
#include "link/codec_link_interface.h"
#include "res/strings.h"

namespace velin {

const std::string kSystemPanelUnsupportedText = str::TextNotLatin1;

CSystemPanel::CSystemPanel(UiService& ui) : ui_(ui) {}

CSystemPanel::~CSystemPanel() = default;

void CSystemPanel::SetViewFactory(ViewFactory factory)
{
    factory_ = std::move(factory);
}

void CSystemPanel::OpenPanel(LinkFn link)
{
    if (view_ || !factory_)
        return;
    link_ = std::move(link);
    // The output lives in the window: a new window starts empty.
    lines_.assign(1, std::string());
    firstVisible_ = 0;
    view_ = factory_(*this);
    if (!view_)
        return;
    // The window starts with what the panel last held, as its data exchange would set it.
    view_->SetInputText(inputText_);
    view_->SelectLoopEntry(loopIndex_);
    view_->Show();
}

void CSystemPanel::ClosePanel()
{
    view_.reset();
}

void CSystemPanel::AppendOutput(const std::string& text)
{
    if (!view_)
        return;
    // CR, LF, CR LF and LF CR each end one line; everything else goes in unchanged. The text
    // ends at a zero, as the codec's strings do.
    std::string piece;
    const std::size_t end = std::min(text.find('\0'), text.size());
    for (std::size_t i = 0; i < end; ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            piece.push_back(c);
            lines_.back().push_back(c);
            continue;
        }
        const char pair = c == '\r' ? '\n' : '\r';
        if (i + 1 < end && text[i + 1] == pair)
            ++i;
        piece.push_back('\n');
        lines_.emplace_back();
    }
    if (piece.empty())
        return;
    while (lines_.size() > static_cast<std::size_t>(kMaxOutputLines))
        lines_.pop_front();
    view_->AppendOutput(piece);
    const int count = static_cast<int>(lines_.size());
    if (count > kVisibleLines) {
        firstVisible_ = count - kVisibleLines;
        view_->ShowFromLine(firstVisible_);
    }
}

void CSystemPanel::OnTextTelegram(const TelegrammTyp& t)
{
    AppendOutput(OutputTextOf(t));
}

void CSystemPanel::SetLoopSelection(int index)
{
    loopIndex_ = index & 0xFF;
    if (view_)
        view_->SelectLoopEntry(loopIndex_);
}

void CSystemPanel::Send(const std::string& input)
{
    inputText_ = input;
    SendText(inputText_);
    if (view_)
        view_->SelectAllInput();
}

void CSystemPanel::RefuseInput()
{
    ui_.Message(kSystemPanelUnsupportedText);
    if (view_)
        view_->SelectAllInput();
}

void CSystemPanel::LoopSelected(int index)
{
    loopIndex_ = index;
    if (index >= 0 && index < static_cast<int>(kLoopCommands.size()))
        SendText(kLoopCommands[static_cast<std::size_t>(index)]);
}

void CSystemPanel::SendText(const std::string& text)
{
    if (CodecLink* link = link_ ? link_() : nullptr)
        link->SendCommand(text, 0);
}

std::string OutputTextOf(const TelegrammTyp& t)
{
    if (t.type() == tt::Line)
        return "\r\n" + TelegramText(t);
    return TelegramText(t);
}

} // namespace velin
