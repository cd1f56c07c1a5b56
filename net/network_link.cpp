/*
 * Carries telegrams over one TCP connection at a time, either as a server that admits a listed
 * client or as a client of such a server. Bytes from peer_ pass through ReadPending and reader_
 * into received_; Announce then posts an id, and FetchMessage hands the messages out in order.
 * Send, ReadPending and the hooks can end the connection while a caller is still at work, so code
 * that goes on afterwards compares peer_ with its socket again. A socket given up goes through
 * Retire, which still delivers what was written, or Abandon, which does not.
 */
#include "net/network_link.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <sys/socket.h>

#include "app/timing.h"
#include "res/ids.h"
#include "res/strings.h"

namespace velin {
namespace {

constexpr int kBacklog = 5;
constexpr qint64 kReadChunk = 64 * 1024;
// What a peer may leave unread in our write buffer, beyond what the kernel holds: about a
// thousand relayed telegrams. A peer this far behind is not reading; it is closed rather than
// buffered for without end.
constexpr qint64 kMaxUnsentBytes = 320 * 1024;
// Marks a socket that has been given up: Send writes nothing more to it, and Retire does not treat
// it a second time.
const char kRetired[] = "velinRetired";

std::string WithName(const std::string& pattern, const std::string& name)
{
    return str::Fill(pattern, name);
}

TelegrammTyp CloseMessage()
{
    TelegrammTyp m;
    m.closeFlag = 1;
    return m;
}

// The peer's address as a log names it: IPv4 dotted, also when the socket is a dual-stack one.
std::string PeerText(const QTcpSocket& s)
{
    bool v4 = false;
    const std::uint32_t ip = s.peerAddress().toIPv4Address(&v4);
    const QHostAddress a = v4 ? QHostAddress(ip) : s.peerAddress();
    return a.toString().toLatin1().toStdString();
}

} // namespace

CNetworkLink::CNetworkLink(Hooks hooks, const CAccessList* accessList, int instanceCount, int basePort)
    : hooks_(std::move(hooks)), accessList_(accessList), instanceCount_(instanceCount), basePort_(basePort)
{
    // A message counts from its first byte: a peer that trickles one byte now and then must not
    // hold the lease for ever, and a slow but honest one gets a generous limit. Between messages
    // a peer may stay silent as long as it likes.
    messageLimit_ = new QTimer(this);
    messageLimit_->setSingleShot(true);
    connect(messageLimit_, &QTimer::timeout, this, [this] {
        // The time-out closes the connection only while part of a message is waiting; a peer that
        // is silent between messages is left alone.
        if (peer_ && reader_.Buffered() > 0)
            CloseConnection(false, peer_, "");
    });
}

CNetworkLink::~CNetworkLink()
{
    if (connecting_) {
        connecting_->abort();
        delete connecting_;
        connecting_ = nullptr;
    }
    if (peer_) {
        Send(CloseMessage(), peer_);
        // Read after Send on purpose: if sending failed, CloseConnection has already cleared peer_
        // and peerAdmitted_ and reported the client as left, and it must not be reported twice.
        const bool admitted = peerAdmitted_;
        peerAdmitted_ = false;
        if (QTcpSocket* s = peer_) {
            peer_ = nullptr;
            Retire(s);
            // It finishes its close on its own once the peer has read the close message, or
            // goes with the application at the latest.
            s->setParent(QCoreApplication::instance());
        }
        // The client told to go has left, as much as one that hung up itself.
        if (server_ && admitted && hooks_.left)
            hooks_.left(peerName_, peerAddress_);
    }
    if (listener_) {
        listener_->close();
        delete listener_;
        listener_ = nullptr;
    }
    received_.clear();
}

// Each instance has its own port: with base 4000, instance 2 uses 4002.
int CNetworkLink::port() const { return basePort_ + instanceNumber_; }

int CNetworkLink::NotifyId() const { return server_ ? ids::NotifyServerMessages : ids::NotifyTelegrams; }

void CNetworkLink::Announce()
{
    if (hooks_.post)
        hooks_.post(NotifyId());
}

// For a client, true means no more than that the attempt was begun; how it ended shows later in
// connectState_. For a server, false comes with the reason in listenError_, and a listener that is
// already listening is kept.
bool CNetworkLink::Start(bool server, const std::string& address, int instanceNumber)
{
    received_.clear();
    server_ = server;
    address_ = address;
    instanceNumber_ = instanceNumber;
    if (!server) {
        Connect();
        return true;
    }
    listenDenied_ = false;
    listenError_.clear();
    if (listener_ && listener_->isListening())
        return true;
    // Checked before the casts to 16 bits, where 65536 would turn into 0, which means any free
    // port.
    if (port() < 1 || port() > 65535) {
        listenError_ = "port " + std::to_string(port());
        return false;
    }
    listener_ = new QTcpServer(this);
    listener_->setMaxPendingConnections(kBacklog);
    listener_->setListenBacklogSize(kBacklog);
    // Server and clients meet on the station's own network: a desktop proxy setting must neither
    // route nor refuse the codec's traffic.
    listener_->setProxy(QNetworkProxy::NoProxy);
    connect(listener_, &QTcpServer::newConnection, this, &CNetworkLink::AcceptPending);
    if (!listener_->listen(QHostAddress::AnyIPv4, static_cast<quint16>(port()))) {
        listenDenied_ = listener_->serverError() == QAbstractSocket::SocketAccessError;
        listenError_ = listener_->errorString().toLatin1().toStdString();
        delete listener_;
        listener_ = nullptr;
        return false;
    }
    return true;
}

void CNetworkLink::Connect()
{
    if (connecting_) {
        connecting_->abort();
        connecting_->deleteLater();
        connecting_ = nullptr;
    }
    if (port() < 1 || port() > 65535) {
        connectState_ = ConnectState::Failed;
        return;
    }
    auto* s = new QTcpSocket(this);
    s->setProxy(QNetworkProxy::NoProxy);
    connecting_ = s;
    connectState_ = ConnectState::Connecting;
    connect(s, &QAbstractSocket::connected, this, [this, s] {
        // A later Connect may have replaced this attempt; its late signal must not touch the new
        // one.
        if (connecting_ != s)
            return;
        connecting_ = nullptr;
        disconnect(s, nullptr, this, nullptr);
        // An older connection is closed only now that the new one stands. The fresh reader below
        // keeps leftover bytes of the old stream from being decoded as the start of the new one.
        if (peer_)
            CloseConnection(false, peer_, "");
        peer_ = s;
        reader_ = MessageReader();
        connectState_ = ConnectState::Connected;
        Watch(s);
    });
    connect(s, &QAbstractSocket::errorOccurred, this, [this, s] { OnConnectError(s); });
    s->connectToHost(QString::fromLatin1(address_.c_str()), static_cast<quint16>(port()));
}

void CNetworkLink::OnConnectError(QTcpSocket* s)
{
    if (connecting_ != s)
        return;
    connecting_ = nullptr;
    // Disconnected first, so that nothing abort emits comes back into this object.
    disconnect(s, nullptr, this, nullptr);
    s->abort();
    s->deleteLater();
    connectState_ = ConnectState::Failed;
}

void CNetworkLink::Watch(QTcpSocket* s)
{
    // Qt reads no more than one longest message ahead; the rest waits in the kernel.
    s->setReadBufferSize(kReadChunk + static_cast<qint64>(kMaxMessageText));
    connect(s, &QIODevice::readyRead, this, [this, s] { ReadPending(s); });
    // A hang-up can raise both signals. The first one closes the connection, and the other then
    // finds its handler gone or s no longer the peer.
    connect(s, &QAbstractSocket::disconnected, this, [this, s] { OnLost(s); });
    connect(s, &QAbstractSocket::errorOccurred, this, [this, s] { OnLost(s); });
}

void CNetworkLink::OnLost(QTcpSocket* s)
{
    if (s != peer_)
        return;
    ReadPending(s); // what came with the hang-up is still read
    // The last bytes may have held a close message or a format error, in which case ReadPending
    // has closed the connection already.
    if (s == peer_)
        CloseConnection(false, s, "");
}

// A null socket means the current peer. Nothing is reported to the caller: with no usable socket
// the message is dropped, and a failed write closes the connection from in here.
void CNetworkLink::Send(const TelegrammTyp& m, QTcpSocket* socket)
{
    QTcpSocket* s = socket ? socket : peer_;
    if (!s || s->property(kRetired).toBool())
        return;
    const std::vector<std::uint8_t> bytes = EncodeMessage(m);
    const qint64 n = static_cast<qint64>(bytes.size());
    // The new message counts too: with 327000 bytes waiting, one of 700 bytes passes the limit of
    // 327680 and ends the connection.
    if (s->bytesToWrite() + n > kMaxUnsentBytes) {
        // What is still unsent goes with it: waiting to deliver it would keep the backlog alive.
        Abandon(s);
        // Abandon has marked the socket, so the Retire inside CloseConnection returns at once and
        // this call just clears the peer state and gives the notices.
        if (s == peer_)
            CloseConnection(false, s, "");
        return;
    }
    if (s->state() != QAbstractSocket::ConnectedState ||
        s->write(reinterpret_cast<const char*>(bytes.data()), n) != n) {
        if (s == peer_)
            CloseConnection(false, s, "");
        else
            Retire(s);
        return;
    }
    s->flush();
}

void CNetworkLink::ReadPending(QTcpSocket* socket)
{
    QTcpSocket* s = socket ? socket : peer_;
    // Only the peer is read: a socket being turned away never has a byte of it decoded.
    if (!s || s != peer_)
        return;
    bool messageEnded = false; // a new message may have begun since the limit started
    for (;;) {
        const QByteArray chunk = s->read(kReadChunk);
        reader_.Append({reinterpret_cast<const std::uint8_t*>(chunk.constData()), static_cast<std::size_t>(chunk.size())});
        // One chunk can complete several messages, so decoding goes on until the reader needs more
        // bytes.
        for (;;) {
            std::unique_ptr<TelegrammTyp> m;
            const MessageReader::Result r = reader_.Next(m);
            if (r == MessageReader::Result::NeedMore)
                break;
            if (r == MessageReader::Result::FormatError) {
                CloseConnection(false, s, "");
                return;
            }
            messageEnded = true;
            if (m->closeFlag == 0) {
                received_.push_back(std::move(m));
                Announce();
                continue;
            }
            // A server that is busy sends a Control message with 3 in byte 0 and the instance to
            // try in byte 1; Refuse builds it. A server itself never follows one.
            const bool redirect = !server_ && m->kind == static_cast<int>(MsgKind::Control) && m->bytes[0] == 3;
            const int target = m->bytes[1];
            CloseConnection(false, s, m->text);
            // Start comes after the close, because it empties received_ and with it the notices
            // that CloseConnection has just queued for the old connection.
            if (redirect)
                Start(false, address_, target);
            return;
        }
        if (chunk.isEmpty())
            break;
    }
    // With no partial message the limit is off. It starts anew when a message was completed and
    // another has begun, but more bytes of the same message do not extend it, or a trickling peer
    // could go on without end.
    if (reader_.Buffered() == 0)
        messageLimit_->stop();
    else if (messageEnded || !messageLimit_->isActive())
        messageLimit_->start(Times().messageLimit);
}

// Null when the queue is empty, which an announced id does not rule out, since Start clears the
// queue.
std::unique_ptr<TelegrammTyp> CNetworkLink::FetchMessage()
{
    if (received_.empty())
        return nullptr;
    std::unique_ptr<TelegrammTyp> m = std::move(received_.front());
    received_.pop_front();
    return m;
}

// Drops the connection at once together with its unsent bytes, unlike Retire. The disconnect comes
// before abort so that OnLost is not called from here.
void CNetworkLink::Abandon(QTcpSocket* s)
{
    s->setProperty(kRetired, true);
    disconnect(s, nullptr, this, nullptr);
    s->abort();
    s->deleteLater();
}

// Cuts the socket loose from this object and lets it finish alone: it discards what still arrives
// and deletes itself on disconnect, on an error or when lingerClose runs out, whichever comes
// first. Repeated deleteLater calls still delete it once.
void CNetworkLink::Retire(QTcpSocket* s)
{
    if (s->property(kRetired).toBool())
        return;
    s->setProperty(kRetired, true);
    disconnect(s, nullptr, this, nullptr);
    s->flush();
    connect(s, &QIODevice::readyRead, s, [s] { s->readAll(); });
    connect(s, &QAbstractSocket::disconnected, s, &QObject::deleteLater);
    connect(s, &QAbstractSocket::errorOccurred, s, &QObject::deleteLater);
    QTimer::singleShot(Times().lingerClose, s, &QObject::deleteLater);
    if (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() == 0) {
        // Only the write side is shut: closing while the peer's bytes lie unread would reset
        // the connection and could take our last message with it.
        s->readAll();
        ::shutdown(static_cast<int>(s->socketDescriptor()), SHUT_WR);
    } else {
        // disconnectFromHost waits until the pending bytes are written, so a message sent just
        // before still goes out.
        s->disconnectFromHost();
    }
    // A socket that is already unconnected emits no further disconnected signal, so its deletion
    // is requested here.
    if (s->state() == QAbstractSocket::UnconnectedState)
        s->deleteLater();
}

void CNetworkLink::CloseConnection(bool sendClose, QTcpSocket* socket, const std::string& reason)
{
    QTcpSocket* s = socket ? socket : peer_;
    if (!s)
        return;
    if (sendClose && peer_)
        Send(CloseMessage(), peer_);
    const bool wasPeer = s == peer_;
    const bool admitted = wasPeer && peerAdmitted_;
    // The peer state is cleared before Retire and the hooks run, so a hook that calls back in
    // finds the link free and cannot close the same connection again.
    if (wasPeer) {
        peer_ = nullptr;
        peerAdmitted_ = false;
        reader_ = MessageReader();
        messageLimit_->stop();
    }
    Retire(s);
    if (server_ && admitted && hooks_.left)
        hooks_.left(peerName_, peerAddress_);
    if (server_) {
        // Turning away a second caller ends here: the admitted client stays, and the status text
        // must not change to free.
        if (!wasPeer)
            return;
        statusText_ = str::ServerFree;
        auto m = std::make_unique<TelegrammTyp>();
        m->kind = static_cast<int>(MsgKind::Information);
        m->text = statusText_;
        if (hooks_.deliver)
            hooks_.deliver(std::move(m));
        return;
    }
    // The link-down telegram is queued ahead of the notice, so the reader of the queue sees the
    // link state change first.
    if (hooks_.linkDownOnClose && wasPeer)
        received_.push_back(std::make_unique<TelegrammTyp>(MakeLinkStateTelegram(0)));
    auto m = std::make_unique<TelegrammTyp>();
    m->kind = static_cast<int>(MsgKind::Information);
    m->text = reason.empty() ? str::ClientNotConnected : reason;
    statusText_ = m->text;
    received_.push_back(std::move(m));
    Announce();
}

// The listed name if there is one, otherwise the dotted address; the fallback serves addresses
// that are not IPv4.
std::string CNetworkLink::NameOf(std::uint32_t ipv4, bool valid, const std::string& fallback) const
{
    if (!valid)
        return fallback;
    CIPAdresse a;
    a.SetFromIpv4(ipv4);
    const std::string text = a.AddressText();
    const CIPAdresse* e = accessList_ ? accessList_->Find(text) : nullptr;
    return e ? e->name : text;
}

void CNetworkLink::AcceptPending()
{
    if (!server_ || !listener_)
        return;
    while (listener_ && listener_->hasPendingConnections()) {
        if (peer_) {
            // With a null socket, Refuse takes the waiting connection from the listener itself,
            // which is what moves this loop on. The caller is pointed to the next instance.
            Refuse(WithName(str::ServerBusy, statusText_), nullptr, instanceNumber_ + 1);
            continue;
        }
        QTcpSocket* s = listener_->nextPendingConnection();
        if (!s)
            return;
        // Set before the permission check, so that a refusal of s goes through CloseConnection as
        // the peer's and frees the place again. peerAdmitted_ is still false then, so no client is
        // reported as left.
        peer_ = s;
        reader_ = MessageReader();
        bool localOk = false, peerOk = false;
        const std::uint32_t local = s->localAddress().toIPv4Address(&localOk);
        const std::uint32_t remote = s->peerAddress().toIPv4Address(&peerOk);
        const std::string ownName = NameOf(local, localOk, s->localAddress().toString().toLatin1().toStdString());
        const std::string clientText = s->peerAddress().toString().toLatin1().toStdString();
        CIPAdresse client;
        client.SetFromIpv4(remote);
        const CIPAdresse* entry = peerOk && accessList_ ? accessList_->Find(client.AddressText()) : nullptr;
        // Both an unknown address and an entry whose flag is anything but 1 are turned away.
        if (!entry || entry->permitted != 1) {
            Refuse(str::NoDialInPermission, s, -1);
            continue;
        }
        const std::string clientName = NameOf(remote, peerOk, clientText);
        Watch(s);
        TelegrammTyp hello;
        hello.kind = static_cast<int>(MsgKind::Information);
        hello.text = WithName(str::ConnectedWith, ownName);
        Send(hello, s);
        if (peer_ != s)
            continue;
        auto notice = std::make_unique<TelegrammTyp>(hello);
        notice->text = WithName(str::ConnectedWith, clientName);
        notice->bytes[0] = 1;
        if (hooks_.deliver)
            hooks_.deliver(std::move(notice));
        statusText_ = clientName;
        // Set before the admitted hook: if the connection ends inside it, CloseConnection still
        // reports the client as left.
        peerAdmitted_ = true;
        peerName_ = clientName;
        peerAddress_ = PeerText(*s);
        if (hooks_.admitted)
            hooks_.admitted(clientName, clientText);
        if (peer_ != s)
            continue;
        // A new client has seen no earlier link reports, so it is told the present state at once;
        // without a linkUp hook that is 0.
        TelegrammTyp state = MakeLinkStateTelegram(hooks_.linkUp && hooks_.linkUp() ? 1 : 0);
        state.kind = static_cast<int>(MsgKind::Telegram);
        Send(state, s);
    }
}

void CNetworkLink::Refuse(const std::string& reason, QTcpSocket* socket, int redirectInstance)
{
    if (socket) {
        if (hooks_.refused)
            hooks_.refused(PeerText(*socket), reason);
        TelegrammTyp m;
        m.closeFlag = 1;
        m.kind = static_cast<int>(MsgKind::Information);
        m.text = reason;
        Send(m, socket);
        CloseConnection(false, socket, "");
        return;
    }
    QTcpSocket* t = listener_ ? listener_->nextPendingConnection() : nullptr;
    if (!t)
        return;
    if (hooks_.refused)
        hooks_.refused(PeerText(*t), reason);
    TelegrammTyp m;
    m.closeFlag = 1;
    m.text = reason;
    // With instanceCount_ 3, instance 2 sends its caller on to 3, while instance 3 would name 4
    // and so sends a plain refusal.
    if (redirectInstance >= 0 && redirectInstance <= instanceCount_) {
        m.kind = static_cast<int>(MsgKind::Control);
        m.bytes[0] = 3;
        m.bytes[1] = static_cast<std::uint8_t>(redirectInstance);
    } else {
        m.kind = static_cast<int>(MsgKind::Information);
    }
    Send(m, t);
    CloseConnection(false, t, "");
}

// Does nothing in the server role; the telegram is then simply destroyed.
void CNetworkLink::SendToServer(std::unique_ptr<TelegrammTyp> t)
{
    if (!server_ && t)
        Send(*t);
}

// Puts a telegram made on this side into the same queue as the network's, so FetchMessage returns
// both in order of arrival.
void CNetworkLink::QueueReceived(std::unique_ptr<TelegrammTyp> t)
{
    received_.push_back(std::move(t));
    Announce();
}

} // namespace velin
