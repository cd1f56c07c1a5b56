// Network messages on real loopback sockets: the byte images, incremental reading (two messages
// in one packet, one split over two), close messages, and hostile length prefixes.

#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

#include <gtest/gtest.h>

#include "app/timing.h"
#include "control/telegram_dispatch.h"
#include "net/network_link.h"
#include "res/ids.h"
#include "res/strings.h"
#include "support/net_support.h"

using namespace velin;
using namespace velin::testing;

namespace {

// Initialising this variable registers the environment before main runs, as googletest needs it
// registered before RUN_ALL_TESTS. Googletest owns and deletes the object; the pointer itself is
// never read, hence maybe_unused.
[[maybe_unused]] ::testing::Environment* const qtEnv = ::testing::AddGlobalTestEnvironment(new QtCoreEnvironment);

std::vector<std::uint8_t> Concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b)
{
    // The first argument is a copy, so the caller's vector stays unchanged.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Only the text length varies, which lets a test pick the form of length prefix it wants.
TelegrammTyp TextMessage(std::size_t n)
{
    TelegrammTyp m;
    m.kind = 2;
    m.text.assign(n, 'x');
    return m;
}

// A client CNetworkLink connected to a raw listening socket the test holds.
class NetLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The time scale outlives a single test, so it is reset here before scaling and again in
        // TearDown. Scaling comes before Connect so that the link is created under the shortened
        // times.
        ResetTimes();
        ScaleTimes(0.2);
        Connect();
    }
    // A fresh link and connection.
    void Connect()
    {
        // The old link goes first, while its listener still exists. Clearing posts afterwards also
        // drops anything announced during that teardown.
        link.reset();
        listener.close();
        posts.clear();
        // Port 0 lets the system pick a free port, so parallel runs don't collide.
        ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
        CNetworkLink::Hooks hooks;
        hooks.post = [this](int id) { posts.push_back(id); };
        // The link dials one above the base port it is given. If the listener got 40001, the base
        // is 40000 and the link reaches 40001.
        link = std::make_unique<CNetworkLink>(hooks, nullptr, 1, listener.serverPort() - 1);
        ASSERT_TRUE(link->Start(false, "127.0.0.1", 1));
        ASSERT_TRUE(PumpQt([this] { return link->connectState() != CNetworkLink::ConnectState::Connecting; }, 3000));
        ASSERT_EQ(link->connectState(), CNetworkLink::ConnectState::Connected);
        // The client can see the connection as established before the listener has reported it, so
        // this needs its own wait.
        ASSERT_TRUE(PumpQt([this] { return listener.hasPendingConnections(); }, 3000));
        server = listener.nextPendingConnection();
        ASSERT_NE(server, nullptr);
    }
    void TearDown() override { ResetTimes(); }

    void Write(const std::vector<std::uint8_t>& bytes)
    {
        server->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        // Hands the bytes to the system now instead of at the next turn of the event loop.
        server->flush();
    }
    std::vector<std::uint8_t> ReadAtServer(std::size_t n)
    {
        std::vector<std::uint8_t> in;
        // The condition itself collects the bytes, since they may arrive in several pieces. After
        // three seconds the result may be shorter than n, so callers check the size before they
        // index into it.
        PumpQt([&] {
            const QByteArray more = server->readAll();
            in.insert(in.end(), more.begin(), more.end());
            return in.size() >= n;
        }, 3000);
        return in;
    }
    std::vector<std::unique_ptr<TelegrammTyp>> Drain()
    {
        std::vector<std::unique_ptr<TelegrammTyp>> out;
        // A null pointer marks the empty queue; each message fetched belongs to the caller.
        while (auto m = link->FetchMessage())
            out.push_back(std::move(m));
        return out;
    }

    QTcpServer listener;
    // Owned by the listener that accepted it, so it is never deleted here. Connect points it at
    // the newest connection.
    QTcpSocket* server = nullptr;
    std::unique_ptr<CNetworkLink> link;
    std::vector<int> posts;
};

TEST(NetMessageImage, LengthPrefixFormsAndSizes)
{
    // A message is 310 fixed bytes, the text's length prefix and the text. Up to 254 the prefix is
    // one byte (310 + 1 + 254 = 565). From 255 it is 0xFF and a 16-bit length, and from 65534 it
    // is 0xFF, 0xFFFF and a 32-bit length, 7 bytes in all.
    struct Case {
        std::size_t textLength, size;
        std::vector<std::uint8_t> prefix; // bytes 2 ...
    } cases[] = {
        {0, 311, {0x00}},
        {254, 565, {0xFE}},
        {255, 310 + 3 + 255, {0xFF, 0xFF, 0x00}},
        {65533, 310 + 3 + 65533, {0xFF, 0xFD, 0xFF}},
        {65534, 310 + 7 + 65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        const auto bytes = EncodeMessage(TextMessage(c.textLength));
        EXPECT_EQ(bytes.size(), c.size) << c.textLength;
        // The prefix starts at offset 2, behind two fixed bytes; the other 308 fixed bytes follow
        // the text.
        EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), bytes.begin() + 2)) << c.textLength;
    }
}

TEST_F(NetLinkTest, ConfigurationNumberMessageGoesOutAsItsThirteenBytes)
{
    link->Send(ConfigurationNumberMessage(3));
    // 311 is the smallest message: 310 fixed bytes and a single zero byte as the prefix of an
    // empty text.
    const auto in = ReadAtServer(311);
    ASSERT_EQ(in.size(), 311u);
    const std::vector<std::uint8_t> head = {0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 2, 3};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), in.begin()));
}

TEST_F(NetLinkTest, TwoMessagesInOnePacketAreBothQueuedAndAnnounced)
{
    TelegrammTyp a = MakeLinkStateTelegram(1), b = TextMessage(254);
    // A kind different from that of the second message, so that a swapped order would show.
    a.kind = 1;
    Write(Concat(EncodeMessage(a), EncodeMessage(b)));
    ASSERT_TRUE(PumpQt([this] { return posts.size() >= 2; }, 3000));
    // One announcement per message, not per packet, although both arrive in a single write.
    EXPECT_EQ(posts, (std::vector<int>{ids::NotifyTelegrams, ids::NotifyTelegrams}));
    const auto got = Drain();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0]->bytes, a.bytes);
    EXPECT_EQ(got[0]->kind, 1);
    EXPECT_EQ(got[1]->text, b.text);
}

TEST_F(NetLinkTest, MessageSplitOverTwoPacketsIsReadWhole)
{
    TelegrammTyp m = TextMessage(300);
    // Four different bytes, so a wrong byte order would show. The field lies behind the text, so
    // it is read correctly only if reading resumes at the right place.
    m.pause = 0x01020304;
    const auto bytes = EncodeMessage(m);
    // The message has 310 + 3 + 300 = 613 bytes and its text covers offsets 5 to 304, so the cut
    // at 100 falls inside the text.
    Write({bytes.begin(), bytes.begin() + 100});
    // The condition never holds, so this runs the event loop for the full 100 ms. Without the
    // pause both parts could arrive together and the split would go untested.
    PumpQt([] { return false; }, 100);
    EXPECT_TRUE(posts.empty());
    Write({bytes.begin() + 100, bytes.end()});
    ASSERT_TRUE(PumpQt([this] { return !posts.empty(); }, 3000));
    const auto got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->text, m.text);
    EXPECT_EQ(got[0]->pause, m.pause);
}

TEST_F(NetLinkTest, CloseMessageIsNeverQueuedAndShowsItsReason)
{
    TelegrammTyp c;
    c.closeFlag = 1;
    c.kind = 1; // whatever its kind, it ends the connection
    c.text = str::NoDialInPermission;
    Write(EncodeMessage(c));
    ASSERT_TRUE(PumpQt([this] { return !link->HasPeer(); }, 3000));
    const auto got = Drain();
    ASSERT_EQ(got.size(), 1u);
    // Sent with kind 1 and the close flag set, but found with kind 2 and no flag: what is queued
    // is a notice made by the link that carries the reason as its text.
    EXPECT_EQ(got[0]->kind, 2);
    EXPECT_EQ(got[0]->closeFlag, 0);
    EXPECT_EQ(got[0]->text, str::NoDialInPermission);
}

TEST_F(NetLinkTest, HostilePrefixesAndEndsOfStreamCloseTheConnection)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Each case ends right after the length, so the link has to refuse on the prefix alone;
    // waiting for the text would run into the timeout. The second announces 0x00010001 = 65537
    // bytes, just one above 64 KiB.
    const std::vector<Case> cases = {
        {"prefix 0xFFFE", {0, 0, 0xFF, 0xFE, 0xFF}},
        {"text above 64 KiB", {0, 0, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x01, 0x00}},
        {"four gigabytes", {0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        // Each case ends its connection, so the next one needs a new link.
        Connect();
        Write(c.bytes);
        ASSERT_TRUE(PumpQt([this] { return !link->HasPeer(); }, 3000)) << c.what;
        const auto got = Drain();
        ASSERT_EQ(got.size(), 1u) << c.what;
        EXPECT_EQ(got[0]->text, str::ClientNotConnected) << c.what;
        EXPECT_TRUE(PumpQt([this] { return server->state() == QAbstractSocket::UnconnectedState || server->atEnd(); }, 3000));
    }
}

TEST_F(NetLinkTest, PeerThatHangsUpMidMessageLeavesNothingQueuedButTheNotice)
{
    const auto bytes = EncodeMessage(TextMessage(10));
    // 50 of 321 bytes: the ten characters of text are complete, but most of the fixed fields
    // behind them are missing.
    Write({bytes.begin(), bytes.begin() + 50});
    // Qt writes out pending data before it closes, so the link receives the 50 bytes and then the
    // end of the stream.
    server->disconnectFromHost();
    ASSERT_TRUE(PumpQt([this] { return !link->HasPeer(); }, 3000));
    const auto got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->text, str::ClientNotConnected);
}

TEST_F(NetLinkTest, DestroyedLinkSendsAnOrderlyClose)
{
    // Nothing here calls Send; destroying the link is what produces the close message, which has
    // no text and so is 311 bytes long.
    link.reset();
    const auto in = ReadAtServer(311);
    ASSERT_EQ(in.size(), 311u);
    EXPECT_EQ(in[0], 1); // close flag
    EXPECT_TRUE(PumpQt([this] {
        // Discards whatever else arrives while waiting for the link's end of the connection to
        // close.
        server->readAll();
        return server->state() == QAbstractSocket::UnconnectedState;
    }, 3000));
}

TEST(NetLinkNoConnection, SendWithoutConnectionDoesNothing)
{
    // Start is never called, so there is no peer and the empty hooks suffice. Both ways of sending
    // must return quietly and leave nothing in the queue.
    CNetworkLink link({}, nullptr, 1, 700);
    link.Send(TextMessage(3));
    link.SendToServer(std::make_unique<TelegrammTyp>());
    EXPECT_FALSE(link.HasPeer());
    EXPECT_EQ(link.FetchMessage(), nullptr);
}

TEST(NetLinkNoConnection, EmptyAddressFailsToConnect)
{
    CNetworkLink link({}, nullptr, 1, FreeBasePort(1));
    link.Start(false, "", 1);
    // The failure is reported through the state, reached while the event loop runs, so the test
    // waits for Connecting to end before it looks at the result.
    ASSERT_TRUE(PumpQt([&] { return link.connectState() != CNetworkLink::ConnectState::Connecting; }, 5000));
    EXPECT_EQ(link.connectState(), CNetworkLink::ConnectState::Failed);
}

} // namespace
