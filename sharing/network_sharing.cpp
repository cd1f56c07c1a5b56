#include "sharing/network_sharing.h"

#include <algorithm>
#include <utility>

#include "app/settings.h"
#include "app/timing.h"
#include "link/codec_link.h"
#include "res/strings.h"

namespace velin {

NetworkSharing::NetworkSharing(Parts parts) : p_(std::move(parts)) {}

NetworkSharing::~NetworkSharing() = default;

CNetworkLink::Hooks NetworkSharing::MakeHooks()
{
    CNetworkLink::Hooks hooks;
    hooks.post = p_.post;
    hooks.deliver = [this](std::unique_ptr<TelegrammTyp> t) {
        if (CCodecLink* link = p_.links.serialLink())
            link->Deliver(std::move(t), static_cast<int>(MsgKind::Information));
    };
    hooks.linkUp = [this] { return p_.links.serialLink() && p_.links.serialLink()->linkUp() == 1; };
    if (ObserverBroadcast* events = p_.events) {
        hooks.admitted = [events](const std::string& name, const std::string& address) {
            events->Broadcast([&](FrameObserver& o) { o.OnClientAdmitted(name, address); });
        };
        hooks.left = [events](const std::string& name, const std::string& address) {
            events->Broadcast([&](FrameObserver& o) { o.OnClientLeft(name, address); });
        };
        hooks.refused = [events](const std::string& address, const std::string& reason) {
            events->Broadcast([&](FrameObserver& o) { o.OnClientRefused(address, reason); });
        };
    }
    return hooks;
}

bool NetworkSharing::StartServer()
{
    Stop();
    const Profile& p = p_.app.profile;
    net_ = std::make_unique<CNetworkLink>(MakeHooks(), &accessList, p_.app.instanceCount, settings::BasePort(p));
    if (net_->Start(true, settings::Address(p), p_.app.instanceNumber))
        return true;
    serverFailure_ = str::ServerInstallFailed;
    if (net_->listenDenied() || net_->port() < 1024) {
        serverFailure_ += str::Fill(str::PrivilegedPort, net_->port());
    }
    net_.reset();
    return false;
}

bool NetworkSharing::StartClient()
{
    Stop();
    const Profile& p = p_.app.profile;
    CNetworkLink::Hooks hooks;
    hooks.post = p_.post;
    hooks.linkDownOnClose = true;
    net_ = std::make_unique<CNetworkLink>(hooks, nullptr, p_.app.instanceCount, settings::BasePort(p));
    const int limit = Times().serverConnectWait;
    p_.wait.ShowWait(str::ConnectingToServer, limit);
    p_.surface.SetPanelEnabled(false);
    net_->Start(false, settings::Address(p), p_.app.instanceNumber);
    CNetworkLink* net = net_.get();
    p_.ui.PumpUntil([net] { return net->connectState() != CNetworkLink::ConnectState::Connecting; }, limit);
    p_.wait.CloseWait();
    if (net_.get() == net && net->connectState() == CNetworkLink::ConnectState::Connected)
        return true;
    Stop();
    return false;
}

NetworkClientEndpoint* NetworkSharing::clientEndpoint() const
{
    return net_ && !net_->serverRole() ? net_.get() : nullptr;
}

void NetworkSharing::Stop()
{
    net_.reset();
}

bool NetworkSharing::LoadAccessList()
{
    const IoResult loaded = accessList.Load(kAccessListFile);
    if (!loaded)
        p_.ui.Message(str::AccessListLoadFailed + loaded.reason());
    return loaded.ok();
}

void NetworkSharing::SaveAccessList()
{
    if (const IoResult saved = accessList.Save(kAccessListFile); !saved)
        p_.ui.Message(str::AccessListSaveFailed + saved.reason());
}

void NetworkSharing::LoadAccessListAtStart()
{
    // Without anybody at the program there is no dialog to open: trying the file again would
    // only repeat the message.
    if (LoadAccessList() || p_.connection.Unattended())
        return;
    if (p_.accessListDialogs.RunAccessListDialog(accessList))
        SaveAccessList();
    else
        LoadAccessList();
}

void NetworkSharing::OnAccessListCommand()
{
    if (p_.accessListDialogs.RunAccessListDialog(accessList))
        SaveAccessList();
    else
        LoadAccessList();
}

bool NetworkSharing::AccessListMenuEnabled() const
{
    return p_.connection.Role() == NetworkRole::Server && p_.app.fullMenu;
}

void NetworkSharing::OnServerMessages()
{
    while (net_ && p_.links.serialLink()) {
        std::unique_ptr<TelegrammTyp> m = net_->FetchMessage();
        if (!m)
            return;
        if (m->kind == static_cast<int>(MsgKind::Information)) {
            p_.dispatch(std::move(m));
            continue;
        }
        if (m->kind != static_cast<int>(MsgKind::Telegram) && m->kind != static_cast<int>(MsgKind::Control))
            continue; // a kind no peer of ours sends
        // Rebuilt from its length byte before it reaches the send queue: the header and its
        // L bytes, nothing of the rest of the buffer.
        TelegrammTyp t;
        if (m->bytes[5] == tt::QueueMarker && m->bytes[4] <= 1) {
            t = MakeQueueMarker();
        } else {
            const std::size_t length = m->bytes[4];
            if (length < 6)
                continue; // no telegram header: nothing the codec could take
            t = TelegrammTyp::FromBytes({m->bytes.data(), length}, RelayedPause(m->pause));
        }
        // Refused telegrams are dropped without a word: the server relays no acknowledgements,
        // so to the client this is the same as a telegram the codec did not take.
        p_.links.serialLink()->SendRelayed(t, kMaxRelayedTelegrams);
    }
}

std::uint32_t RelayedPause(std::uint32_t requested)
{
    // Clamped rather than dropped: the telegram itself may be one the client's dialog needs, and
    // the longest pause we use ourselves still lets the codec settle after it. Any longer pause
    // is none this program asks for, and would hold the send thread for everyone.
    const auto limit = static_cast<std::uint32_t>(Times().relayedPauseLimit);
    return std::min(requested, limit);
}

void NetworkSharing::OnTelegramForClient(const TelegrammTyp& t)
{
    if (!net_ || !net_->serverRole() || !net_->HasPeer())
        return;
    TelegrammTyp copy = t;
    copy.kind = static_cast<int>(MsgKind::Telegram);
    copy.closeFlag = 0;
    copy.text.clear();
    net_->Send(copy);
}

void NetworkSharing::OnMessageForPeer(const TelegrammTyp& m)
{
    if (net_)
        net_->Send(m);
}

bool NetworkSharing::HoldsClient() const { return net_ && net_->serverRole() && net_->HasPeer(); }

} // namespace velin
