#include "control/telegram_dispatch.h"

#include "control/configuration_switch.h"
#include "control/status_decoder.h"
#include "control/codec_connection.h"
#include "control/poll_cycle.h"
#include "control/status_host.h"
#include "res/ids.h"

namespace velin {

void OnTelegram(StatusHost& host)
{
    if (host.connection().DownloadActive() || !host.link())
        return;
    std::unique_ptr<TelegrammTyp> t;
    while (host.link() && host.link()->FetchReceived(t))
        DispatchTelegram(host, std::move(t));
}

namespace {

void Dispatch(StatusHost& host, std::unique_ptr<TelegrammTyp> t)
{
    if (t->kind == static_cast<int>(MsgKind::Information)) {
        if (!t->text.empty()) {
            host.connection().SetNetworkText(t->text);
            host.window().RefreshStatusBars();
        }
        if (t->bytes[0] == 1) {
            // The connected notice: answer with the configuration we run.
            const TelegrammTyp answer = ConfigurationNumberMessage(host.configurations().Current());
            host.NotifyObservers([&answer](FrameObserver& o) { o.OnMessageForPeer(answer); });
        } else if (t->bytes[0] == 2) {
            host.configurations().TakeRunningConfiguration(t->bytes[1]);
            ShowConfigurationByName(host, host.configurations().Current());
        }
        return;
    }
    t->kind = static_cast<int>(MsgKind::Telegram);
    if (t->type() == tt::Echo) {
        host.limitedWait().CloseWait();
        return;
    }
    const bool server = host.connection().Role() == NetworkRole::Server;
    // The link's own link-state report is made locally with the link's own header (bytes 0-3 =
    // 7, 0, 3, 0, L = 7, type 'l'); telling it apart keeps a codec status telegram with code 0
    // or 1 (a single-parameter report) for the decoders.
    const bool linkState = t->type() == tt::Control && t->length() == 7 && t->bytes[0] == 7 &&
                           t->bytes[1] == 0 && t->bytes[2] == 3 && t->bytes[3] == 0;
    // A sharing server relays everything from the codec to its client: the link state once
    // its own state follows it, everything else before it is decoded here.
    const auto relay = [&host, server, &t] {
        if (server)
            host.NotifyObservers([&t](FrameObserver& o) { o.OnTelegramForClient(*t); });
    };
    if (linkState && t->bytes[6] <= 1) {
        host.connection().SetPcConnected(t->bytes[6] == 1);
        relay();
        return;
    }
    relay();
    DispatchByType(host, *t);
}

} // namespace

void DispatchTelegram(StatusHost& host, std::unique_ptr<TelegrammTyp> t)
{
    Dispatch(host, std::move(t));
    host.NotifyObservers([](FrameObserver& o) { o.OnTelegramHandled(); });
}

TelegrammTyp ConfigurationNumberMessage(int index)
{
    TelegrammTyp m;
    m.kind = static_cast<int>(MsgKind::Information);
    m.bytes[0] = 2;
    m.bytes[1] = static_cast<std::uint8_t>(index); // -1 travels as 255: none
    return m;
}

void DispatchByType(StatusHost& host, const TelegrammTyp& t)
{
    switch (t.type()) {
    case tt::Line:
    case tt::Text:
    case tt::Answer:
        host.NotifyObservers([&t](FrameObserver& o) { o.OnTextTelegram(t); });
        break;
    case tt::Control: DecodeStatus(host, t); break;
    case tt::ExtensionReport: DecodeExtensionReport(host, t); break;
    default: break;
    }
}

} // namespace velin
