#include "control/telegram_dispatch.h"

#include "control/main_frame.h"
#include "res/ids.h"

namespace velin {

void OnTelegram(CMainFrame& frame)
{
    if (frame.downloadActive || !frame.link())
        return;
    std::unique_ptr<TelegrammTyp> t;
    while (frame.link() && frame.link()->FetchReceived(t))
        DispatchTelegram(frame, std::move(t));
}

void DispatchTelegram(CMainFrame& frame, std::unique_ptr<TelegrammTyp> t)
{
    if (t->kind == static_cast<int>(MsgKind::Information)) {
        if (!t->text.empty()) {
            frame.networkText = t->text;
            frame.window().RefreshStatusBars();
        }
        return;
    }
    t->kind = static_cast<int>(MsgKind::Telegram);
    if (t->type() == tt::Echo) {
        frame.CloseWait();
        return;
    }
    // The link's own link-state report is made locally (L = 7, type 'l'); telling it apart
    // keeps a codec status telegram with code 0 or 1 for the decoders.
    const bool linkState = t->type() == tt::Control && t->length() == 7;
    if (linkState && t->bytes[6] == 0) {
        frame.SetPcConnected(false);
        return;
    }
    if (linkState && t->bytes[6] == 1) {
        frame.SetPcConnected(true);
        return;
    }
    DispatchByType(frame, *t);
}

void DispatchByType(CMainFrame&, const TelegrammTyp&)
{
    // The status decoders join here.
}

} // namespace velin
