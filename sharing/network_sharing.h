#pragma once
// The frame's side of sharing one codec over TCP: it builds the CNetworkLink for the server or
// client role beside the codec link, relays telegrams between the codec link and the network
// peer, and keeps the access list with its file and dialog. Registered as a frame observer.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/app_context.h"
#include "control/control_surface.h"
#include "control/current_link.h"
#include "control/frame_observer.h"
#include "control/codec_connection.h"
#include "control/frame_state.h"
#include "control/limited_wait.h"
#include "control/observer_broadcast.h"
#include "control/ui_service.h"
#include "net/access_list_dialogs.h"
#include "net/access_list.h"
#include "net/network_link.h"

namespace velin {

// How many telegrams of the client may wait in the server's send queue. Room for the longest
// batch a dialog queues at once (a device phone book written back: eight telegrams an entry);
// what comes beyond it is refused.
constexpr std::size_t kMaxRelayedTelegrams = 1024;
// The send pause a relayed telegram gets: the client's, but never more than relayedPauseLimit.
std::uint32_t RelayedPause(std::uint32_t requested);

class NetworkSharing : public FrameObserver {
public:
    // What the sharing works with: the settings, the network role, the dialogs and the wait, the
    // codec link it relays to, the frame's thread-safe notification callback and its dispatch,
    // which takes the information messages a client sends.
    struct Parts {
        AppContext& app;
        const CodecConnection& connection;
        UiService& ui;
        LimitedWait& wait;
        ControlSurface& surface;
        AccessListDialogs& accessListDialogs;
        const CurrentLink& links;
        std::function<void(int)> post;
        std::function<void(std::unique_ptr<TelegrammTyp>)> dispatch;
        // Hears the server's clients admitted, gone and refused; may be null.
        ObserverBroadcast* events = nullptr;
    };
    explicit NetworkSharing(Parts parts);
    ~NetworkSharing() override;

    // Link set-up: the server before its serial link opens, the client once its link exists.
    // False when the frame must go without a link; FailureText then says why.
    bool StartServer();
    bool StartClient();
    std::string ServerFailureText() const { return serverFailure_; }
    // Ends the network side of the link (orderly close to the peer); before the codec link goes.
    void Stop();

    // IP.ADR at server start: a failed load shows its message and opens the dialog.
    void LoadAccessListAtStart();
    // Menu "TCP/IP Adressen": OK saves, cancel reloads from the file.
    void OnAccessListCommand();
    bool AccessListMenuEnabled() const;
    // Command 32801: the client's messages, relayed to the codec or handled as information.
    void OnServerMessages();

    CNetworkLink* network() const { return net_.get(); }
    // What the client's link talks to: the network link while this is a client, else null.
    NetworkClientEndpoint* clientEndpoint() const;
    CAccessList accessList;

    // FrameObserver
    void OnTelegramForClient(const TelegrammTyp& t) override;
    void OnMessageForPeer(const TelegrammTyp& m) override;
    bool HoldsClient() const override;

private:
    CNetworkLink::Hooks MakeHooks();
    bool LoadAccessList();
    void SaveAccessList();

    Parts p_;
    std::unique_ptr<CNetworkLink> net_;
    std::string serverFailure_;
};

} // namespace velin
