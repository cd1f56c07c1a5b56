/*
 * Passes telegrams to the network client's endpoint and hands back what it has received. The
 * endpoint is looked up afresh in both calls; while there is none, sends are dropped and fetches
 * return false with a null telegram.
 */
#include "link/client_link.h"

namespace velin {

ClientLink::ClientLink(EndpointFn endpoint) : endpoint_(std::move(endpoint)) {}

ClientLink::ClientLink(NetworkClientEndpoint& endpoint) : endpoint_([&endpoint] { return &endpoint; }) {}

void ClientLink::Queue(std::unique_ptr<TelegrammTyp> t)
{
    t->kind = static_cast<int>(MsgKind::Telegram);
    NetworkClientEndpoint* client = endpoint_ ? endpoint_() : nullptr;
    if (!client)
        return;
    const bool marker = t->type() == tt::QueueMarker;
    // Copied before the send, because the move leaves t empty.
    auto copy = marker ? std::make_unique<TelegrammTyp>(*t) : nullptr;
    client->SendToServer(std::move(t));
    if (copy) {
        // The queue marker is answered locally, as the server's echo would come too late.
        copy->bytes[5] = tt::Echo;
        client->QueueReceived(std::move(copy));
    }
}

bool ClientLink::FetchReceived(std::unique_ptr<TelegrammTyp>& out)
{
    NetworkClientEndpoint* client = endpoint_ ? endpoint_() : nullptr;
    out = client ? client->FetchMessage() : nullptr;
    return out != nullptr;
}

} // namespace velin
