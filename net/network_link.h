#pragma once
// CNetworkLink: the network endpoint of a sharing server or client. It reads, queues and writes
// network messages on QTcpServer / QTcpSocket on the GUI thread. Reading is incremental: bytes
// wait in a MessageReader until a whole message is there, so nothing ever blocks on the peer.
// A server admits one client at a time (the lease) and turns others away or sends them on; a
// client talks to one server. The owner is told of queued messages through post(id).

#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "link/client_link.h"
#include "net/access_list.h"
#include "net/message_stream.h"

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace velin {

class CNetworkLink : public QObject, public NetworkClientEndpoint {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(int id)> post;
        // Server: hands an information message to the own window, as the codec link does.
        std::function<void(std::unique_ptr<TelegrammTyp>)> deliver;
        // Server: whether the codec answers on the serial link.
        std::function<bool()> linkUp;
        // Server: a client was admitted (its name from the access list) or left; a client was
        // turned away (its address, the reason it was told).
        std::function<void(const std::string& name, const std::string& address)> admitted, left;
        std::function<void(const std::string& address, const std::string& reason)> refused;
        // Client: queue a link-down telegram before the notice when the connection ends, so a
        // window's PC-link pane stops claiming the codec. Off for peers that read the notice only.
        bool linkDownOnClose = false;
    };
    enum class ConnectState { Idle, Connecting, Connected, Failed };

    // accessList may be null (a client uses none); it must outlive the link.
    CNetworkLink(Hooks hooks, const CAccessList* accessList, int instanceCount, int basePort);
    ~CNetworkLink() override; // orderly close to the peer, listening ended, queue emptied

    // Empties the received queue, then as server listens on basePort + instance; as client
    // begins connecting there (connectState() says how it ends). False when listening fails.
    bool Start(bool server, const std::string& address, int instanceNumber);
    ConnectState connectState() const { return connectState_; }
    // Why listening failed: true when the port is a privileged one we may not bind.
    bool listenDenied() const { return listenDenied_; }
    std::string listenErrorText() const { return listenError_; }
    int port() const;

    // Writes a message to the given socket, else to the peer; nothing without either.
    void Send(const TelegrammTyp& m, QTcpSocket* socket = nullptr);
    void ReadPending(QTcpSocket* socket = nullptr);
    std::unique_ptr<TelegrammTyp> FetchMessage() override;
    void CloseConnection(bool sendClose, QTcpSocket* socket, const std::string& reason);
    void Refuse(const std::string& reason, QTcpSocket* socket, int redirectInstance);
    void AcceptPending();

    bool serverRole() const { return server_; }
    bool HasPeer() const { return peer_ != nullptr; }
    const std::string& statusText() const { return statusText_; }
    int instanceNumber() const { return instanceNumber_; }

    // NetworkClientEndpoint
    void SendToServer(std::unique_ptr<TelegrammTyp> t) override;
    void QueueReceived(std::unique_ptr<TelegrammTyp> t) override;

private:
    int NotifyId() const;
    void Announce();
    void Connect();
    void Watch(QTcpSocket* socket);
    void OnConnectError(QTcpSocket* socket);
    void OnLost(QTcpSocket* socket);
    // Ends a socket without losing what was written to it: the write side is shut, what the
    // peer still sends is discarded, and the socket goes once the peer has closed (or soon).
    void Retire(QTcpSocket* socket);
    // Ends a socket at once, dropping what it has not sent yet (a peer that does not read).
    void Abandon(QTcpSocket* socket);
    std::string NameOf(std::uint32_t ipv4, bool valid, const std::string& fallback) const;

    Hooks hooks_;
    const CAccessList* accessList_;
    int instanceCount_;
    int basePort_;
    bool server_ = false;
    std::string address_;
    int instanceNumber_ = 1;
    QTcpServer* listener_ = nullptr;
    QTimer* messageLimit_ = nullptr; // runs from the first byte of the peer's incomplete message
    QTcpSocket* peer_ = nullptr;
    QTcpSocket* connecting_ = nullptr;
    MessageReader reader_; // of the peer socket
    bool peerAdmitted_ = false;
    std::string peerName_, peerAddress_; // of the admitted peer
    std::string statusText_;
    std::deque<std::unique_ptr<TelegrammTyp>> received_;
    ConnectState connectState_ = ConnectState::Idle;
    bool listenDenied_ = false;
    std::string listenError_;
};

} // namespace velin
