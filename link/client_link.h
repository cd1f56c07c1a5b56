#pragma once
// ClientLink: the link of a sharing client. Telegrams go to the server instead of a port, and
// what the server sends back is fetched from the network client's queue.

#include <functional>
#include <memory>

#include "link/codec_link_interface.h"

namespace velin {

// The network client as the link sees it (implemented by the network sharing).
class NetworkClientEndpoint {
public:
    virtual ~NetworkClientEndpoint() = default;
    // Sends a telegram message to the server.
    virtual void SendToServer(std::unique_ptr<TelegrammTyp> t) = 0;
    // Appends a message to the client's received queue and notifies the owner.
    virtual void QueueReceived(std::unique_ptr<TelegrammTyp> t) = 0;
    // Takes the oldest received message, or null.
    virtual std::unique_ptr<TelegrammTyp> FetchMessage() = 0;
};

class ClientLink : public CodecLink {
public:
    // Asked at every use, so the link never outlives the endpoint it talks to; null while
    // there is none (telegrams are dropped then).
    using EndpointFn = std::function<NetworkClientEndpoint*()>;
    explicit ClientLink(EndpointFn endpoint);
    explicit ClientLink(NetworkClientEndpoint& endpoint);

    void Queue(std::unique_ptr<TelegrammTyp> t) override;
    bool FetchReceived(std::unique_ptr<TelegrammTyp>& out) override;
    void ClearQueues() override {}
    void Close(const Waiter& = {}) override {}
    int linkUp() const override { return 0; }

private:
    EndpointFn endpoint_;
};

} // namespace velin
