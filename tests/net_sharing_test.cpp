// Sharing one codec over real loopback TCP: server frames on the simulator, client frames, and
// raw peers that speak the message bytes. Ports come from BasePort, so tests run in parallel.

#include <QDir>
#include <QProcess>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <memory>

#include <gtest/gtest.h>

#include "app/settings.h"
#include "app/timing.h"
#include "control/configuration_switch.h"
#include "frame/main_frame.h"
#include "sharing/network_sharing.h"
#include "res/ids.h"
#include "res/strings.h"
#include "sim/codec_sim.h"
#include "sim/device_model.h"
#include "support/net_support.h"
#include "support/recording_surface.h"

using namespace velin;
using namespace velin::testing;

namespace {

[[maybe_unused]] ::testing::Environment* const qtEnv = ::testing::AddGlobalTestEnvironment(new QtCoreEnvironment);

// The scripted UI, with waits that keep the Qt event loop running.
class PumpingUi : public ScriptedUi {
public:
    bool PumpUntil(const std::function<bool()>& pred, int ms) override
    {
        // Adds the time asked for, not the time that passed: a predicate that is true at once
        // still counts its whole ms.
        pumped += ms;
        return PumpQt(pred, ms);
    }
    void PumpFor(int ms) override
    {
        pumped += ms;
        PumpQt([] { return false; }, ms);
    }
    bool RunAccessListDialog(CAccessList& list) override
    {
        ++accessDialogs;
        // Without a handler the dialog answers false, the same as Cancel.
        // CancelledStartDialogTriesTheFileAgain relies on this and sets none.
        return onAccessDialog ? onAccessDialog(list) : false;
    }
    int accessDialogs = 0;
    std::function<bool(CAccessList&)> onAccessDialog;
};

// One program instance: settings, test doubles and a frame; a server also gets a simulator.
struct Instance {
    // Prepares settings and simulator but builds no frame; that waits for Create, so a test can
    // still change the profile or set dialog handlers in between.
    Instance(NetworkRole role, int basePort, int number = 1, int count = 1, const std::string& address = "127.0.0.1")
    {
        app.programDirectory = dir.path().toStdString();
        app.settingsPath = app.programDirectory + "/rozadediz.ini";
        app.profile.SetPath(app.settingsPath);
        app.instanceNumber = number;
        app.instanceCount = count;
        window.controls[1161] = Rect{100, 250, 480, 260};
        Profile& p = app.profile;
        // Local is Network=0, Server=0; a client is 1, 0 and a server 1, 1.
        p.WriteInt("Ports", "Network", role == NetworkRole::Local ? 0 : 1);
        p.WriteInt("Ports", "Server", role == NetworkRole::Server ? 1 : 0);
        p.WriteString("Ports", "Address", address);
        p.WriteInt(settings::kNetworkSection, settings::kBasePort, basePort);
        if (role == NetworkRole::Server) {
            sim = std::make_unique<sim::CodecSimulator>();
            std::string error;
            EXPECT_TRUE(sim->Start(&error)) << error;
            sim->InstallDeviceModel();
            p.WriteString("Ports", "Codec1Port", sim->SlavePath());
        }
    }
    ~Instance()
    {
        // The frame goes first, while the simulator still holds the other end of its serial line.
        frame.reset();
        sim.reset();
    }
    void Create()
    {
        // Commands the frame posts are queued on context and run from the event loop, not inside
        // the call that posted them. One may arrive after the frame has been reset, or before
        // make_unique has returned and frame is set, so the pointer is checked when the command
        // runs.
        frame = std::make_unique<CMainFrame>(app, surface, ui, window, clock, [this](int id) {
            QMetaObject::invokeMethod(&context, [this, id] {
                if (frame)
                    frame->OnCommand(id);
            }, Qt::QueuedConnection);
        }, ui.Runners());
        frame->OnCreate();
    }
    const std::string& NetworkText() const { return frame->connection().NetworkText(); }
    bool WaitNetworkText(const std::string& text, int ms = 3000)
    {
        // The event loop may run while there is no frame, so the pointer is checked before
        // NetworkText dereferences it.
        return PumpQt([&] { return frame && NetworkText() == text; }, ms);
    }
    bool HoldsClient() const { return frame->sharing().HoldsClient(); }

    QObject context; // queued notifications; goes last, after the frame
    QTemporaryDir dir;
    AppContext app;
    RecordingSurface surface;
    PumpingUi ui;
    FakeWindow window;
    FakeClock clock;
    std::unique_ptr<sim::CodecSimulator> sim;
    std::unique_ptr<CMainFrame> frame;
};

// The event loop runs meanwhile: the server relays on it.
bool CodecReceives(Instance& server, std::size_t n)
{
    // Counts from the last ClearReceived, so a test clears first when it wants to see just its own
    // telegrams.
    return PumpQt([&] { return server.sim->Received().size() >= n; }, 3000);
}

CIPAdresse Entry(int a, int b, int c, int d, const std::string& name, int permitted)
{
    return CIPAdresse::Make(a, b, c, d, name, permitted);
}

// Shortens the program's waits to a fifth, so 6000 ms become 1200. RunVelinctl gives its child
// process the same factor.
constexpr double kTimeScale = 0.2;

// Every test runs in a directory of its own: IP.ADR lies in the current directory.
class SharingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reset before scaling, so the test starts from the default table and not from one that an
        // earlier test in this process changed.
        ResetTimes();
        ScaleTimes(kTimeScale);
        ASSERT_TRUE(cwd.isValid());
        old = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(cwd.path()));
        // Two ports, because instance 1 listens on base + 1 and instance 2 on base + 2.
        base = FreeBasePort(2);
        ASSERT_GT(base, 0);
    }
    void TearDown() override
    {
        // Leaves the temporary directory before the member cwd removes it; otherwise the process
        // would be left in a directory that no longer exists.
        QDir::setCurrent(old);
        ResetTimes();
    }
    void WriteAccessList(std::initializer_list<CIPAdresse> entries)
    {
        // Call this before Server(): the frame loads the list while it is being created, and
        // without the file it shows a message and the access dialog.
        CAccessList list;
        for (const auto& e : entries)
            list.Insert(e);
        ASSERT_TRUE(list.Save(kAccessListFile).ok());
    }
    std::unique_ptr<Instance> Server(int number = 1, int count = 1)
    {
        // On the heap, since the frame keeps references to the members of Instance and its
        // callback holds this; the object must not move.
        auto s = std::make_unique<Instance>(NetworkRole::Server, base, number, count);
        s->Create();
        EXPECT_NE(s->frame->link(), nullptr);
        return s;
    }
    // Before any link or window exists: the table is not synchronised.
    static void UseMessageLimit(int ms)
    {
        // Copies the current table, so the other times keep their scaled values. TearDown restores
        // the defaults.
        Timing t = Times();
        t.messageLimit = ms;
        UseTimes(t);
    }
    // Connects and reads what admission brings: greeting, link state, configuration.
    static void Admit(Instance& server, RawPeer& peer, int port)
    {
        // Once the three messages are read, the next ReadMessage gives what the test itself
        // caused. A failed ASSERT in here returns to the test, which then goes on.
        ASSERT_TRUE(peer.ConnectTo(port));
        for (int i = 0; i < 3; ++i)
            ASSERT_NE(peer.ReadMessage(), nullptr);
        ASSERT_TRUE(PumpQt([&] { return server.HoldsClient(); }, 3000));
    }
    static void ExpectHello(RawPeer& peer, const std::string& text)
    {
        const auto m = peer.ReadMessage();
        ASSERT_NE(m, nullptr);
        // Greeting and refusal are both kind 2 with bytes[0] at 0; closeFlag tells them apart, 0
        // for admitted and 1 for a refusal after which the server closes.
        EXPECT_EQ(m->closeFlag, 0);
        EXPECT_EQ(m->kind, 2);
        EXPECT_EQ(m->bytes[0], 0);
        EXPECT_EQ(m->text, text);
    }

    QTemporaryDir cwd;
    QString old;
    int base = 0;
};

TEST_F(SharingTest, AdmittedClientReceivesGreetingLinkStateThenConfiguration)
{
    WriteAccessList({Entry(127, 0, 0, 1, "PC2", 1)});
    auto server = Server();
    // Set before the client connects, so that the third message has a known configuration to
    // report: 4, expected in bytes[1] below.
    server->frame->configurations().TakeRunningConfiguration(4);
    RawPeer c;
    ASSERT_TRUE(c.ConnectTo(base + 1));
    ExpectHello(c, "Verbunden mit PC2");
    const auto state = c.ReadMessage();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->kind, 1);
    EXPECT_EQ(state->type(), tt::Control);
    // Six header bytes and one byte of data; the data byte bytes[6] carries the link state, which
    // the tick test further down reads as 1.
    EXPECT_EQ(state->length(), 7);
    EXPECT_EQ(std::vector<int>(state->bytes.begin(), state->bytes.begin() + 4), (std::vector<int>{7, 0, 3, 0}));
    const auto config = c.ReadMessage();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->kind, 2);
    EXPECT_EQ(config->bytes[0], 2);
    EXPECT_EQ(config->bytes[1], 4);
    EXPECT_TRUE(server->WaitNetworkText("Verbunden mit PC2"));
    EXPECT_TRUE(server->HoldsClient());
    // Admitting a client must not bring up a message box on the server.
    EXPECT_EQ(server->ui.messages, std::vector<std::string>{});
}

TEST_F(SharingTest, ServerWhoseAddressIsNotListedSendsItsAddressText)
{
    // The client comes from 127.0.0.2 and reaches the server on 127.0.0.1, which is not listed.
    WriteAccessList({Entry(127, 0, 0, 2, "PC2", 1)});
    // Two lookups are at work here: the server names the client by the client's address, while the
    // greeting names the server by the address the client reached. Just the first is in the list,
    // so one side sees PC2 and the other a bare address.
    auto server = Server();
    RawPeer c;
    ASSERT_TRUE(c.ConnectTo(base + 1, "127.0.0.2"));
    ExpectHello(c, "Verbunden mit 127.0.0.1");
    EXPECT_TRUE(server->WaitNetworkText("Verbunden mit PC2"));
}

TEST_F(SharingTest, AddressMissingFromTheListIsRefused)
{
    WriteAccessList({Entry(127, 0, 0, 1, "PC2", 1)});
    auto server = Server();
    RawPeer c;
    // The second argument is the address the client comes from, not the one it connects to. A
    // different loopback address is enough to miss the list.
    ASSERT_TRUE(c.ConnectTo(base + 1, "127.0.0.3"));
    const auto m = c.ReadMessage();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->closeFlag, 1);
    EXPECT_EQ(m->text, str::NoDialInPermission);
    EXPECT_TRUE(c.WaitClosed());
    EXPECT_FALSE(server->HoldsClient());
}

TEST_F(SharingTest, EntryWithoutCheckMarkIsRefusedAndServerStaysFree)
{
    WriteAccessList({Entry(127, 0, 0, 1, "PC2", 0)});
    auto server = Server();
    RawPeer c;
    ASSERT_TRUE(c.ConnectTo(base + 1));
    const auto m = c.ReadMessage();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->closeFlag, 1);
    EXPECT_EQ(m->kind, 2);
    EXPECT_EQ(m->bytes[0], 0);
    EXPECT_EQ(m->text, str::NoDialInPermission);
    EXPECT_TRUE(c.WaitClosed());
    // The refused connection must not leave its name or a lease behind, or the next client would
    // be told that the server is taken.
    EXPECT_TRUE(server->WaitNetworkText(str::ServerFree));
    EXPECT_FALSE(server->HoldsClient());
}

TEST_F(SharingTest, LeasedServersRedirectToTheNextInstanceOrReportWhoHoldsThem)
{
    WriteAccessList({Entry(127, 0, 0, 1, "PC2", 1)});
    // Instances 1 and 2 of 2, on base + 1 and base + 2. They share the access list, as both read
    // it from the current directory.
    auto first = Server(1, 2);
    auto second = Server(2, 2);
    RawPeer a, b, c, d;
    ASSERT_TRUE(a.ConnectTo(base + 1));
    ExpectHello(a, "Verbunden mit PC2");
    ASSERT_TRUE(b.ConnectTo(base + 1));
    // Kind 0 with bytes[0] at 3 is the redirect, and bytes[1] is the instance to try next, here 2.
    // The busy text comes with it.
    auto redirect = b.ReadMessage();
    ASSERT_NE(redirect, nullptr);
    EXPECT_EQ(redirect->closeFlag, 1);
    EXPECT_EQ(redirect->kind, 0);
    EXPECT_EQ(redirect->bytes[0], 3);
    EXPECT_EQ(redirect->bytes[1], 2);
    EXPECT_EQ(redirect->text, "Server ist von PC2 belegt");
    EXPECT_TRUE(b.WaitClosed());

    ASSERT_TRUE(c.ConnectTo(base + 2));
    ExpectHello(c, "Verbunden mit PC2");
    ASSERT_TRUE(d.ConnectTo(base + 2));
    // Instance 2 is the last of two and has nowhere to send the client, so the same text comes as
    // an ordinary kind 2 notice with closeFlag set.
    auto busy = d.ReadMessage();
    ASSERT_NE(busy, nullptr);
    EXPECT_EQ(busy->closeFlag, 1);
    EXPECT_EQ(busy->kind, 2);
    EXPECT_EQ(busy->bytes[0], 0);
    EXPECT_EQ(busy->text, "Server ist von PC2 belegt");
    // The admitted clients keep their lease.
    EXPECT_TRUE(first->HoldsClient());
    EXPECT_TRUE(second->HoldsClient());
}

TEST_F(SharingTest, ClientThatLeavesOrSendsGarbageFreesTheLease)
{
    WriteAccessList({Entry(127, 0, 0, 1, "PC2", 1)});
    auto server = Server();
    {
        RawPeer a;
        ASSERT_TRUE(a.ConnectTo(base + 1));
        ExpectHello(a, "Verbunden mit PC2");
        ASSERT_TRUE(server->WaitNetworkText("Verbunden mit PC2"));
        // First way to lose the lease: the client ends the connection in order. The second client
        // below keeps its connection open and sends bytes that make no message.
        a.socket.disconnectFromHost();
        EXPECT_TRUE(server->WaitNetworkText(str::ServerFree));
    }
    RawPeer b;
    ASSERT_TRUE(b.ConnectTo(base + 1));
    ExpectHello(b, "Verbunden mit PC2");
    ASSERT_TRUE(PumpQt([&] { return server->HoldsClient(); }, 3000));
    b.Write({0, 0, 0xFF, 0xFE, 0xFF, 1, 2, 3});
    EXPECT_TRUE(server->WaitNetworkText(str::ServerFree));
    EXPECT_FALSE(server->HoldsClient());
    // The server's own serial link is untouched.
    ASSERT_NE(server->frame->serialLink(), nullptr);
    EXPECT_TRUE(server->frame->serialLink()->IsOpen());
    server->sim->ClearReceived();
    // The codec must still receive a telegram; an open port alone would not show that the line
    // works.
    server->frame->SendControl(4, 0, 0, 0);
    EXPECT_GE(server->sim->WaitForReceived(1, 3000), 1u);
}

TEST_F(SharingTest, ClientThatStallsInTheMiddleOfAMessageLosesTheLease)
{
    UseMessageLimit(1000);
    WriteAccessList({Entry(127, 0, 0, 1, "PC2", 1)});
    auto server = Server();
    RawPeer c;
    ASSERT_TRUE(c.ConnectTo(base + 1));
    ExpectHello(c, "Verbunden mit PC2");
    ASSERT_TRUE(PumpQt([&] { return server->HoldsClient(); }, 3000));
    const auto bytes = EncodeMessage(MakeControlTelegram(std::vector<std::uint8_t>{4, 0, 0, 0}));
    // The first 200 bytes are less than a whole message. At half the limit, 500 ms, the client
    // must still be held, and by 2 s after that the lease must be gone. The limit is set before
    // the server exists, as UseMessageLimit requires.
    c.Write({bytes.begin(), bytes.begin() + 200});
    // Whole messages keep it, however slowly they come; half a message does not.
    PumpQt([] { return false; }, Times().messageLimit / 2);
    EXPECT_TRUE(server->HoldsClient());
    EXPECT_TRUE(server->WaitNetworkText(str::ServerFree, 2 * Times().messageLimit));
    EXPECT_FALSE(server->HoldsClient());
    EXPECT_TRUE(c.WaitClosed());
}

TEST_F(SharingTest, ClientTelegramsReachTheCodecAndItsAnswersComeBack)
{
    WriteAccessList({Entry(127, 0, 0, 1, "PC2", 1)});
    auto server = Server();
    RawPeer c;
    ASSERT_TRUE(c.ConnectTo(base + 1));
    // The three admission messages have to be read off first, or the loop at the end would meet
    // the greeting, which is not kind 1.
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(c.ReadMessage(), nullptr); // greeting, link state, configuration
    server->sim->ClearReceived();
    const std::uint8_t request[] = {28, 0, 0, 0};
    TelegrammTyp t = MakeControlTelegram(request);
    t.kind = 1;
    // Bytes beyond the telegram's length carry nothing to the codec.
    std::fill(t.bytes.begin() + t.length(), t.bytes.end(), 0xAA);
    c.Write(EncodeMessage(t));
    ASSERT_TRUE(CodecReceives(*server, 1));
    const auto rx = server->sim->Received();
    // The data begins behind the six header bytes. Exactly the four request bytes may arrive; none
    // of the 0xAA filling may follow them.
    EXPECT_EQ(std::vector<int>(rx[0].telegram.bytes.begin() + 6, rx[0].telegram.bytes.begin() + rx[0].telegram.length()),
              (std::vector<int>{28, 0, 0, 0}));
    // The codec's report and the first acknowledgement's link state travel back.
    bool report = false;
    // A link-state telegram may come before the report, so up to ten messages are looked through.
    // All of them must be kind 1, and the report is known by its first data byte, 28.
    for (int i = 0; i < 10 && !report; ++i) {
        const auto m = c.ReadMessage();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->kind, 1);
        report = m->type() == tt::Control && m->bytes[6] == 28;
    }
    EXPECT_TRUE(report);
}

// ---- What one client can do to the server

TelegrammTyp Relayed(std::vector<std::uint8_t> data, std::uint32_t pause = 0)
{
    // Makes the telegram as the server expects it from a client: kind 1 marks a message whose
    // bytes are meant for the codec.
    TelegrammTyp t = MakeControlTelegram(data, pause);
    t.kind = 1;
    return t;
}

std::vector<std::uint8_t> Concat(std::initializer_list<TelegrammTyp> messages)
{
    // One buffer for one write, so the messages can reach the server together. TCP keeps no bounds
    // between them; the server has to split them itself.
    std::vector<std::uint8_t> out;
    for (const TelegrammTyp& m : messages) {
        const auto bytes = EncodeMessage(m);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

// The codec got a status request with this code since the last ClearReceived.
bool CodecGot(Instance& server, std::uint8_t code)
{
    // The length is tested before bytes[6], since that byte is data only in a telegram longer than
    // its six header bytes.
    for (const auto& rx : server.sim->Received())
        if (rx.telegram.type() == tt::Control && rx.telegram.length() > 6 && rx.telegram.bytes[6] == code)
            return true;
    return false;
}

TEST(RelayedPause, IsTheClientsUpToTheLongestPauseTheProgramUses)
{
    // This test has no fixture to set the times, so it asks for the default table itself.
    ResetTimes();
    const std::uint32_t limit = static_cast<std::uint32_t>(Times().relayedPauseLimit);
    EXPECT_GE(limit, static_cast<std::uint32_t>(Times().buttonStorePause));
    EXPECT_LE(limit, 5000u);
    // Up to the limit the pause passes unchanged; one above it gives the limit. With a limit of
    // 3500, 3501 becomes 3500. The last two values lie around the sign bit: read as a signed int,
    // 0xFFFFFFFF would be -1 and slip under the limit.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {0, 0}, {50, 50}, {2000, 2000}, {limit, limit}, {limit + 1, limit}, {0x7FFFFFFF, limit}, {0xFFFFFFFF, limit}};
    for (const auto& [asked, given] : cases)
        EXPECT_EQ(RelayedPause(asked), given) << asked;
}

// A pause of 49 days asked for by a client would stop the server's line; it gets the longest
// pause the program uses itself, and the next telegram follows.
TEST_F(SharingTest, HostilePauseDoesNotWedgeTheServersLine)
{
    WriteAccessList({Entry(127, 0, 0, 1, "PC2", 1)});
    auto server = Server();
    // The acknowledgement of this telegram brings the server's link up before the client comes,
    // and with that the server's own work on the line has begun.
    server->frame->SendControl(4, 0, 0, 0);
    ASSERT_TRUE(PumpQt([&] { return server->frame->connection().PcConnected() == 1; }, 3000));
    {
        RawPeer c;
        Admit(*server, c, base + 1);
        server->sim->ClearReceived();
        // Code 56 carries the long pause and 28 follows in the same write. The codec must get both
        // within the 3 s of CodecReceives.
        c.Write(Concat({Relayed({56, 0, 0, 0}, 0xFFFFFFFFu), Relayed({28, 0, 0, 0})}));
        ASSERT_TRUE(CodecReceives(*server, 2)) << "the line is held by the first telegram's pause";
        EXPECT_TRUE(CodecGot(*server, 28));
        bool report = false;
        for (int i = 0; i < 10 && !report; ++i) {
            const auto m = c.ReadMessage();
            ASSERT_NE(m, nullptr);
            report = m->type() == tt::Control && m->bytes[6] == 28;
        }
        EXPECT_TRUE(report);
        EXPECT_TRUE(server->HoldsClient());
    }
    // Once the client has gone the server polls again, and its own telegrams get through.
    ASSERT_TRUE(server->WaitNetworkText(str::ServerFree));
    server->sim->ClearReceived();
    // The predicate itself fires the poll timer each time it is checked, so polling is tried again
    // and again until a telegram has reached the codec.
    EXPECT_TRUE(PumpQt([&] {
        server->frame->OnTimer(ids::TimerPoll);
        return !server->sim->Received().empty();
    }, 3000));
    server->frame->SendControl(4, 0, 0, 0);
    EXPECT_TRUE(PumpQt([&] { return CodecGot(*server, 4); }, 3000));
}

// Messages that carry no telegram the codec could take are dropped; the lease and the line go on.
TEST_F(SharingTest, MalformedClientTelegramsNeverReachTheCodec)
{
    WriteAccessList({Entry(127, 0, 0, 1, "PC2", 1)});
    auto server = Server();
    RawPeer c;
    Admit(*server, c, base + 1);
    struct Case {
        const char* what;
        TelegrammTyp message;
    };
    // Code 77 appears in the bad telegrams and nowhere else, so finding it at the codec proves
    // that one got through. The valid 28 sent behind each of them shows that the server read past
    // the bad one.
    std::vector<Case> cases;
    {
        TelegrammTyp empty;
        empty.kind = 1;
        cases.push_back({"length 0", empty});
        TelegrammTyp cut = Relayed({77, 0, 0, 0});
        cut.bytes[4] = 5;
        cases.push_back({"header cut short", cut});
        TelegrammTyp unknown = Relayed({77, 0, 0, 0});
        unknown.kind = 7;
        cases.push_back({"unknown kind", unknown});
        TelegrammTyp negative = Relayed({77, 0, 0, 0}, 0x80000000u);
        negative.kind = -1;
        cases.push_back({"negative kind", negative});
    }
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        server->sim->ClearReceived();
        c.Write(Concat({k.message, Relayed({28, 0, 0, 0})}));
        ASSERT_TRUE(PumpQt([&] { return CodecGot(*server, 28); }, 3000));
        // Leaves time for a telegram that would come late. The count of exactly 1 also covers the
        // case of length 0, which has no code to search for.
        PumpQt([] { return false; }, 50);
        EXPECT_FALSE(CodecGot(*server, 77));
        EXPECT_EQ(server->sim->Received().size(), 1u);
        EXPECT_TRUE(server->HoldsClient());
    }
}

// A burst from the client fills the server's queue only up to its bound; the rest is refused,
// and the client keeps its lease.
TEST_F(SharingTest, ClientTelegramsBeyondTheQueueBoundAreRefused)
{
    WriteAccessList({Entry(127, 0, 0, 1, "PC2", 1)});
    auto server = Server();
    sim::Faults silent = server->sim->faults();
    silent.silent = true; // nothing drains: every telegram waits out its acknowledgement
    server->sim->SetFaults(silent);
    RawPeer c;
    Admit(*server, c, base + 1);
    // Telegrams of the server itself may already be waiting. They do not count against the
    // client's bound, so the upper check adds them.
    const std::size_t own = server->frame->serialLink()->QueuedTelegrams();
    const auto one = EncodeMessage(Relayed({28, 0, 0, 0}));
    std::vector<std::uint8_t> burst;
    // 500 more than the bound, so the burst must run into it.
    const std::size_t sent = kMaxRelayedTelegrams + 500;
    for (std::size_t i = 0; i < sent; ++i)
        burst.insert(burst.end(), one.begin(), one.end());
    c.Write(burst);
    CCodecLink* link = server->frame->serialLink();
    PumpQt([&] { return c.socket.bytesToWrite() == 0 && link->QueuedTelegrams() >= kMaxRelayedTelegrams - 2; }, 5000);
    PumpQt([] { return false; }, 300); // what is still on its way
    // The upper check shows that the bound holds; the lower one that the queue was really filled,
    // since a server refusing every telegram would pass the first alone. The lower one leaves a
    // margin of three.
    EXPECT_LE(link->QueuedTelegrams(), own + kMaxRelayedTelegrams);
    EXPECT_GE(link->QueuedTelegrams() + 3, kMaxRelayedTelegrams);
    EXPECT_TRUE(server->HoldsClient());
}

// A client that does not read while the codec's telegrams go to it is closed once it is far
// behind, not buffered for without end; the server is free for the next one.
TEST_F(SharingTest, ClientThatNeverReadsIsClosedOnceFarBehind)
{
    WriteAccessList({Entry(127, 0, 0, 1, "PC2", 1)});
    auto server = Server();
    {
        RawPeer c;
        Admit(*server, c, base + 1);
        // With a read buffer of one byte Qt stops taking data from the kernel. The kernel's
        // buffers then fill up, and what the server sends piles up on its side.
        c.socket.setReadBufferSize(1);
        TelegrammTyp report = MakeControlTelegram(std::vector<std::uint8_t>{28, 1, 2, 3});
        std::size_t relayed = 0;
        // 60 MB at the most: far beyond what the kernel buffers on loopback.
        for (; relayed < 200000 && server->HoldsClient(); ++relayed)
            server->frame->sharing().OnTelegramForClient(report);
        EXPECT_FALSE(server->HoldsClient()) << relayed << " relayed";
        EXPECT_TRUE(server->WaitNetworkText(str::ServerFree));
    }
    RawPeer next;
    // The name shown as free is not enough: a new client has to be greeted as well.
    ASSERT_TRUE(next.ConnectTo(base + 1));
    ExpectHello(next, "Verbunden mit PC2");
}

// A message has its limit from its first byte: one byte now and then does not hold the lease.
// Between messages there is none.
TEST_F(SharingTest, TricklingClientLosesTheLeaseWithinTheMessageLimit)
{
    UseMessageLimit(600);
    WriteAccessList({Entry(127, 0, 0, 1, "PC2", 1)});
    auto server = Server();
    RawPeer c;
    Admit(*server, c, base + 1);
    // One and a half limits, 900 ms, without a byte. The limit must not run while no message has
    // begun.
    PumpQt([] { return false; }, 3 * Times().messageLimit / 2);
    ASSERT_TRUE(server->HoldsClient()) << "silence between messages is no stall";
    const auto bytes = EncodeMessage(Relayed({28, 0, 0, 0}));
    // One byte about every 100 ms, a sixth of the limit. A timer that started again with each byte
    // would never run out, so this passes only if the time counts from the first byte.
    for (std::size_t i = 0; i < bytes.size() && server->HoldsClient(); ++i) {
        c.Write({bytes[i]});
        if (PumpQt([&] { return !server->HoldsClient(); }, Times().messageLimit / 6))
            break;
        if (i > 20)
            break; // 3.5 limits: long past
    }
    EXPECT_FALSE(server->HoldsClient());
    EXPECT_TRUE(server->WaitNetworkText(str::ServerFree));
}

// An honest message that pauses on a slow line longer than the old stall limit is read whole.
TEST_F(SharingTest, SlowMessageWithinTheLimitIsReadWholeOnBothSides)
{
    // Six seconds on the line, at the fixture's scale: within the limit, beyond a 5 s stall.
    const int gap = static_cast<int>(6000 * kTimeScale);
    WriteAccessList({Entry(127, 0, 0, 1, "PC2", 1)});
    {
        SCOPED_TRACE("server");
        auto server = Server();
        RawPeer c;
        Admit(*server, c, base + 1);
        server->sim->ClearReceived();
        const auto bytes = EncodeMessage(Relayed({28, 0, 0, 0}));
        // The first 100 bytes, then 1200 ms of silence, then the rest. The server has to keep the
        // first part and join both; the codec getting code 28 shows that it did.
        c.Write({bytes.begin(), bytes.begin() + 100});
        PumpQt([] { return false; }, gap);
        EXPECT_TRUE(server->HoldsClient());
        c.Write({bytes.begin() + 100, bytes.end()});
        EXPECT_TRUE(PumpQt([&] { return CodecGot(*server, 28); }, 3000));
        EXPECT_TRUE(server->HoldsClient());
    }
    {
        SCOPED_TRACE("client");
        // For the client's side a plain QTcpServer stands in for the sharing server, so the test
        // decides when each byte goes out.
        QTcpServer listener;
        ASSERT_TRUE(listener.listen(QHostAddress::AnyIPv4, static_cast<quint16>(base + 1)));
        Instance client(NetworkRole::Client, base);
        client.Create();
        ASSERT_NE(client.frame->link(), nullptr);
        ASSERT_TRUE(PumpQt([&] { return listener.hasPendingConnections(); }, 3000));
        // The socket belongs to the listener, which deletes it; nothing here has to free it.
        QTcpSocket* far = listener.nextPendingConnection();
        TelegrammTyp hello;
        hello.kind = 2;
        hello.text = "Verbunden mit Studio";
        const auto bytes = EncodeMessage(hello);
        far->write(reinterpret_cast<const char*>(bytes.data()), 100);
        far->flush();
        PumpQt([] { return false; }, gap);
        far->write(reinterpret_cast<const char*>(bytes.data()) + 100, static_cast<qint64>(bytes.size()) - 100);
        far->flush();
        EXPECT_TRUE(client.WaitNetworkText(hello.text));
        // The greeting must be shown and the connection still be there, as the client has a
        // message limit of its own.
        EXPECT_TRUE(client.frame->sharing().network()->HasPeer());
    }
}

TEST_F(SharingTest, ClientDropsATricklingServer)
{
    UseMessageLimit(600);
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::AnyIPv4, static_cast<quint16>(base + 1)));
    Instance client(NetworkRole::Client, base);
    client.Create();
    ASSERT_NE(client.frame->link(), nullptr);
    ASSERT_TRUE(PumpQt([&] { return listener.hasPendingConnections(); }, 3000));
    QTcpSocket* far = listener.nextPendingConnection();
    TelegrammTyp hello;
    hello.kind = 2;
    hello.text = "Verbunden mit Studio";
    const auto bytes = EncodeMessage(hello);
    CNetworkLink* net = client.frame->sharing().network();
    // The client's side of the trickling test: at most 20 bytes, 100 ms apart, far fewer than the
    // greeting needs. At 600 ms the limit runs out long before the loop does.
    for (std::size_t i = 0; i < 20 && net->HasPeer(); ++i) {
        far->write(reinterpret_cast<const char*>(bytes.data()) + i, 1);
        far->flush();
        PumpQt([&] { return !net->HasPeer(); }, Times().messageLimit / 6);
    }
    EXPECT_FALSE(net->HasPeer());
    EXPECT_TRUE(client.WaitNetworkText(str::ClientNotConnected));
}

TEST_F(SharingTest, AdmittedClientHearsTheLinkStateEveryFiftiethTick)
{
    WriteAccessList({Entry(127, 0, 0, 1, "PC2", 1)});
    auto server = Server();
    // The link is up before the client comes, so no link-state change comes between the ticks.
    server->frame->SendControl(4, 0, 0, 0);
    ASSERT_TRUE(PumpQt([&] { return server->frame->connection().PcConnected() == 1; }, 3000));
    RawPeer c;
    ASSERT_TRUE(c.ConnectTo(base + 1));
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(c.ReadMessage(), nullptr); // greeting, link state, configuration
    ASSERT_TRUE(PumpQt([&] { return server->HoldsClient(); }, 3000));
    // Admission may have left the count at any value, so one tick is spent here and the queue is
    // then read until 100 ms pass without a message.
    server->frame->OnTimer(ids::TimerPoll); // the count starts afresh from here at the latest
    while (c.ReadMessage(100)) {
    }
    for (int tick = 1; tick < 50; ++tick)
        server->frame->OnTimer(ids::TimerPoll);
    const auto early = c.ReadMessage(200);
    // After 49 ticks other messages may come, but not a link state, known by kind 1 and length 7.
    // The 50th tick must bring it.
    EXPECT_TRUE(!early || early->kind != 1 || early->length() != 7) << (early ? DescribeTelegram(*early) : "");
    // Cleared just before the 50th tick, so the last check below sees whether that tick made the
    // server poll the codec.
    server->sim->ClearReceived();
    server->frame->OnTimer(ids::TimerPoll);
    const auto state = c.ReadMessage();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->kind, 1);
    EXPECT_EQ(state->length(), 7);
    EXPECT_EQ(state->bytes[6], 1);
    // Meanwhile the server's own polling rested: the client polls through it.
    EXPECT_TRUE(server->sim->Received().empty());
}

TEST_F(SharingTest, ListeningFailureShowsTheMessageAndOpensTheConfigurationDialog)
{
    QTcpServer occupant;
    // Takes the port that instance 1 needs, so the server's own listen fails.
    ASSERT_TRUE(occupant.listen(QHostAddress::AnyIPv4, static_cast<quint16>(base + 1)));
    // An empty list that exists loads without complaint. Without it the message about the missing
    // file could come on top, and the count of exactly one would not hold.
    WriteAccessList({});
    Instance server(NetworkRole::Server, base);
    server.Create();
    EXPECT_EQ(server.frame->link(), nullptr);
    ASSERT_EQ(server.ui.messages.size(), 1u);
    EXPECT_EQ(server.ui.messages[0], str::ServerInstallFailed);
    EXPECT_EQ(server.ui.configDialogs, 1);
    EXPECT_EQ(server.ui.accessDialogs, 0);
}

TEST_F(SharingTest, FailureBelowPort1024NamesTheRemedies)
{
    QTcpServer occupant;
    // With the default base port instance 1 needs 701. If the test cannot take that port itself
    // there is no defined failure to look at, so it is skipped.
    if (!occupant.listen(QHostAddress::AnyIPv4, 701))
        GTEST_SKIP() << "port 701 is taken or not ours to bind";
    WriteAccessList({});
    Instance server(NetworkRole::Server, settings::kDefaultBasePort);
    server.Create();
    ASSERT_EQ(server.ui.messages.size(), 1u);
    const std::string& text = server.ui.messages[0];
    // rfind with position 0 looks at the beginning alone, so this asks whether the text starts
    // with the usual message; the remedies must follow it.
    EXPECT_EQ(text.rfind(str::ServerInstallFailed, 0), 0u);
    EXPECT_NE(text.find("cap_net_bind_service"), std::string::npos);
    EXPECT_NE(text.find("net.ipv4.ip_unprivileged_port_start"), std::string::npos);
    EXPECT_NE(text.find("BasePort"), std::string::npos);
}

TEST_F(SharingTest, MissingAccessListShowsTheMessageThenTheDialogAndOkSavesIt)
{
    Instance server(NetworkRole::Server, base);
    // Answers OK without changing anything. The list is still empty then, and what gets saved is
    // the two zero bytes of an empty list.
    server.ui.onAccessDialog = [](CAccessList&) { return true; };
    server.Create();
    ASSERT_EQ(server.ui.messages.size(), 1u);
    EXPECT_EQ(server.ui.messages[0].rfind(str::AccessListLoadFailed, 0), 0u);
    EXPECT_EQ(server.ui.accessDialogs, 1);
    QFile f(kAccessListFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(2, '\0'));
}

TEST_F(SharingTest, CancelledStartDialogTriesTheFileAgain)
{
    Instance server(NetworkRole::Server, base);
    // No handler is set, so the dialog counts as cancelled. The server then loads the file once
    // more, fails for the same reason and shows the same message again; it must not create the
    // file.
    server.Create();
    EXPECT_EQ(server.ui.accessDialogs, 1);
    ASSERT_EQ(server.ui.messages.size(), 2u);
    EXPECT_EQ(server.ui.messages[1], server.ui.messages[0]);
    EXPECT_FALSE(QFile::exists(kAccessListFile));
}

TEST_F(SharingTest, CancelledDialogRestoresTheListFromTheFile)
{
    WriteAccessList({Entry(10, 0, 0, 1, "A", 1), Entry(10, 0, 0, 2, "B", 0)});
    auto server = Server();
    ASSERT_EQ(server->frame->sharing().accessList.size(), 2u);
    EXPECT_TRUE(server->frame->OnUpdateCommand(ids::CmdTcpIpAddresses));
    // The handler empties the very list the server works with and then cancels. Both entries can
    // come back only by loading the file again.
    server->ui.onAccessDialog = [](CAccessList& list) {
        list.Clear();
        return false;
    };
    server->frame->OnCommand(ids::CmdTcpIpAddresses);
    EXPECT_EQ(server->frame->sharing().accessList.size(), 2u);

    // The counterpart with OK: the change must reach the file, so it is read into a separate list.
    server->ui.onAccessDialog = [](CAccessList& list) {
        list.Remove("10.0.0.2");
        return true;
    };
    server->frame->OnCommand(ids::CmdTcpIpAddresses);
    CAccessList saved;
    ASSERT_TRUE(saved.Load(kAccessListFile).ok());
    EXPECT_EQ(saved.size(), 1u);
}

TEST_F(SharingTest, AccessListMenuNeedsTheServerRole)
{
    Instance local(NetworkRole::Local, base);
    // A local instance gets no simulator. /dev/null is not a directory, so nothing below it can be
    // opened and no real serial port is touched.
    local.app.profile.WriteString("Ports", "Codec1Port", "/dev/null/none");
    local.Create();
    EXPECT_FALSE(local.frame->OnUpdateCommand(ids::CmdTcpIpAddresses));
}

// ---- Client

TEST_F(SharingTest, EmptyServerAddressIsUnreachableThenTheConfigurationDialog)
{
    Instance client(NetworkRole::Client, base, 1, 1, "");
    client.Create();
    // The wait dialog must have been shown once, with the connect limit from the time table, and
    // be closed again before the test looks. The message and the configuration dialog follow, one
    // of each.
    EXPECT_EQ(client.ui.waitShows, 1);
    EXPECT_EQ(client.ui.waitText, str::ConnectingToServer);
    EXPECT_EQ(client.ui.waitLimit, Times().serverConnectWait);
    EXPECT_FALSE(client.ui.waitShown);
    EXPECT_EQ(client.ui.messages, std::vector<std::string>{str::ServerUnreachable});
    EXPECT_EQ(client.ui.configDialogs, 1);
    EXPECT_EQ(client.frame->link(), nullptr);
    EXPECT_EQ(client.frame->connection().PcConnected(), 0);
}

TEST_F(SharingTest, ClientOnInstanceTwoConnectsToBasePlusTwo)
{
    QTcpServer listener;
    // Nobody from this test listens on base + 1, so a client that ignored its instance number
    // would find no server.
    ASSERT_TRUE(listener.listen(QHostAddress::AnyIPv4, static_cast<quint16>(base + 2)));
    Instance client(NetworkRole::Client, base, 2, 2);
    client.Create();
    EXPECT_TRUE(client.ui.messages.empty());
    ASSERT_NE(client.frame->link(), nullptr);
    EXPECT_TRUE(listener.hasPendingConnections() || listener.waitForNewConnection(1000));
}

TEST_F(SharingTest, QueueMarkerWithoutConnectionStillClosesTheWaitDialog)
{
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::AnyIPv4, static_cast<quint16>(base + 1)));
    Instance client(NetworkRole::Client, base);
    client.Create();
    ASSERT_NE(client.frame->link(), nullptr);
    ASSERT_TRUE(PumpQt([&] { return listener.hasPendingConnections(); }, 3000));
    QTcpSocket* far = listener.nextPendingConnection();
    far->disconnectFromHost();
    // An orderly end shows the client's own notice.
    ASSERT_TRUE(client.WaitNetworkText(str::ClientNotConnected));
    // Opens the wait dialog by hand while there is no peer. The marker must still come through the
    // link and close it; a link that dropped it would leave the dialog standing.
    client.frame->ShowWait("x", 0);
    client.frame->link()->SendQueueMarker();
    EXPECT_TRUE(PumpQt([&] { return !client.ui.waitShown; }, 3000));
}

TEST_F(SharingTest, RedirectToASilentInstanceDropsTheBusyNotice)
{
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::AnyIPv4, static_cast<quint16>(base + 1)));
    Instance client(NetworkRole::Client, base, 1, 2);
    client.Create();
    ASSERT_TRUE(PumpQt([&] { return listener.hasPendingConnections(); }, 3000));
    QTcpSocket* far = listener.nextPendingConnection();
    TelegrammTyp redirect;
    redirect.closeFlag = 1;
    redirect.text = "Server ist von PC2 belegt";
    // The same form that a leased server sends in the test of the two instances: 3 for a redirect
    // and the number of the instance to try.
    redirect.bytes[0] = 3;
    redirect.bytes[1] = 2; // nobody listens on base + 2
    const auto bytes = EncodeMessage(redirect);
    far->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    far->flush();
    PumpQt([] { return false; }, 300);
    // The notice belongs to the server that sent the client on, so it must not stay on display.
    // The failed second attempt must not open a message box either.
    EXPECT_NE(client.NetworkText(), redirect.text);
    EXPECT_FALSE(client.frame->sharing().network()->HasPeer());
    EXPECT_TRUE(client.ui.messages.empty());
}

TEST_F(SharingTest, ClientWorksTheCodecThroughTheServer)
{
    WriteAccessList({Entry(127, 0, 0, 1, "PC2", 1)});
    auto server = Server();
    // The client starts with no knowledge of the configuration, so seeing 2 there proves that it
    // came from the server.
    server->frame->configurations().TakeRunningConfiguration(2);
    Instance client(NetworkRole::Client, base);
    client.Create();
    ASSERT_NE(client.frame->link(), nullptr);
    EXPECT_TRUE(client.WaitNetworkText("Verbunden mit PC2"));
    EXPECT_TRUE(PumpQt([&] { return client.frame->configurations().Current() == 2; }, 3000));
    server->sim->ClearReceived();
    // The whole path in one step: the client's frame, its network link, the server's relay and
    // serial line, and the simulator, which finds code 56 as the first data byte.
    client.frame->SendControl(56, 0, 0, 0);
    ASSERT_TRUE(CodecReceives(*server, 1));
    EXPECT_EQ(server->sim->Received()[0].telegram.bytes[6], 56);
    // The codec's acknowledgement brings the server's link up; the client hears of it.
    EXPECT_TRUE(PumpQt([&] { return client.frame->connection().PcConnected() == 1; }, 3000));

    // A server that goes away closes in order: the client says it is not connected, and its
    // PC-link pane no longer claims the codec.
    server.reset();
    EXPECT_TRUE(client.WaitNetworkText(str::ClientNotConnected));
    EXPECT_TRUE(PumpQt([&] { return !client.frame->connection().PcConnected(); }, 3000));
    EXPECT_EQ(client.frame->connection().PcLinkText(), str::PcNotConnected);
}

// A client admitted by a server whose link is already up hears so at admission, during its own
// connect wait, and keeps it: the set-up does not reset it afterwards.
TEST_F(SharingTest, ClientOfAServerWithItsLinkUpShowsTheLinkAtOnce)
{
    WriteAccessList({Entry(127, 0, 0, 1, "PC2", 1)});
    auto server = Server();
    // The link has to be up before the client exists; otherwise the client could learn of it later
    // through a change, and the test would not show what admission brings.
    server->frame->SendControl(56, 0, 0, 0);
    ASSERT_TRUE(PumpQt([&] { return server->frame->connection().PcConnected() == 1; }, 3000));
    Instance client(NetworkRole::Client, base);
    client.Create();
    ASSERT_NE(client.frame->link(), nullptr);
    EXPECT_TRUE(client.WaitNetworkText("Verbunden mit PC2"));
    // No further wait for the state here: once the greeting is shown, the link must be known too.
    EXPECT_EQ(client.frame->connection().PcConnected(), 1);
    EXPECT_EQ(client.frame->connection().PcLinkText(), str::PcConnected);
}

// ---- velinctl as a sharing client

struct VelinctlResult {
    // Stays -1 when velinctl was killed after the time limit or ended by a crash, so it cannot be
    // taken for one of the exit codes 0 and 2 the tests expect.
    int exitCode = -1;
    std::string out, err;
};

// Runs the real velinctl with a settings file of its own that names the test's base port. The
// directory home lives until the function returns, longer than the process that reads from it.
VelinctlResult RunVelinctl(int basePort, const QStringList& args)
{
    QTemporaryDir home;
    const QString settings = home.filePath("velinctl.ini");
    QFile f(settings);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("[Network]\nBasePort=%1\n").arg(basePort).toLatin1());
    // Closed before the start, so that the settings are on disk when velinctl reads them.
    f.close();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The same factor as kTimeScale, so that client and server work with matching limits.
    env.insert("VELIN_TIME_SCALE", "0.2");
    p.setProcessEnvironment(env);
    p.start(QString::fromLatin1(VELIN_BUILD_DIR_DEFAULT) + "/velinctl", QStringList{"--settings", settings} + args);
    VelinctlResult r;
    // The server runs in this process: its events go on while velinctl works.
    if (!PumpQt([&] { return p.state() == QProcess::NotRunning; }, 10000)) {
        // After 10 s the process is ended and waited for, since a QProcess must not be destroyed
        // while it still runs. The output stays empty then.
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    return r;
}

TEST_F(SharingTest, VelinctlSendsThroughTheServerAndPrintsTheAnswer)
{
    WriteAccessList({Entry(127, 0, 0, 1, "PC2", 1)});
    auto server = Server();
    // The server's link comes up with its first acknowledged telegram.
    server->frame->SendControl(4, 0, 0, 0);
    ASSERT_TRUE(PumpQt([&] { return server->frame->connection().PcConnected() == 1; }, 3000));
    server->sim->ClearReceived();
    // The arguments are hexadecimal: 1c is 28, the code looked for below among the telegrams the
    // codec got.
    const auto r = RunVelinctl(base, {"--server", "127.0.0.1", "--wait", "500", "raw", "1c", "00", "00", "00"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("l 15 1C"), std::string::npos) << r.out; // status 28, 15 bytes
    bool seen = false;
    for (const auto& rx : server->sim->Received())
        seen = seen || (rx.telegram.type() == tt::Control && rx.telegram.bytes[6] == 28);
    EXPECT_TRUE(seen);
    // It closed in order: the server is free again.
    EXPECT_TRUE(server->WaitNetworkText(str::ServerFree));
}

TEST_F(SharingTest, VelinctlStatusWorksThroughTheServer)
{
    WriteAccessList({Entry(127, 0, 0, 1, "PC2", 1)});
    auto server = Server();
    server->frame->SendControl(4, 0, 0, 0);
    ASSERT_TRUE(PumpQt([&] { return server->frame->connection().PcConnected() == 1; }, 3000));
    const auto r = RunVelinctl(base, {"--server", "127.0.0.1", "status"});
    EXPECT_EQ(r.exitCode, 0) << r.err << r.out;
    // The status line must begin with this text, not merely contain it.
    EXPECT_EQ(r.out.rfind("VELIN OK - 128.0 kBit/s", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("VELIN ISDN"), std::string::npos) << r.out;
    EXPECT_TRUE(server->WaitNetworkText(str::ServerFree));
    // Just one instance runs, so nobody listens on base + 2. Velinctl must report that as critical
    // with exit code 2, and not hang until RunVelinctl kills it.
    const auto none = RunVelinctl(base, {"--server", "127.0.0.1", "--instance", "2", "status"});
    EXPECT_EQ(none.exitCode, 2) << none.out;
    EXPECT_EQ(none.out.rfind("VELIN CRITICAL", 0), 0u) << none.out;
}

// The summary names why the server gave no answer, in the program's words; JSON as a token.
TEST_F(SharingTest, VelinctlStatusNamesAServerHeldByAnotherClient)
{
    WriteAccessList({Entry(127, 0, 0, 1, "PC2", 1)});
    auto server = Server();
    server->frame->SendControl(4, 0, 0, 0);
    ASSERT_TRUE(PumpQt([&] { return server->frame->connection().PcConnected() == 1; }, 3000));
    // This client takes the one lease. As the server is instance 1 of 1 it cannot redirect, so
    // velinctl is told who holds it.
    Instance holder(NetworkRole::Client, base);
    holder.Create();
    ASSERT_TRUE(holder.WaitNetworkText("Verbunden mit PC2"));

    const auto r = RunVelinctl(base, {"--server", "127.0.0.1", "status", "--json"});
    EXPECT_EQ(r.exitCode, 2) << r.err;
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
    EXPECT_EQ(o["reason"].toString(), "server_busy") << r.out;
    EXPECT_TRUE(o["summary"].toString().startsWith("VELIN CRITICAL - 127.0.0.1 port ")) << r.out;
    EXPECT_TRUE(o["summary"].toString().contains("Server ist von")) << r.out;

    // Instance 2 does not exist, so this is a failed connection and not a refusal; the two cases
    // must give different reasons.
    const auto none = RunVelinctl(base, {"--server", "127.0.0.1", "--instance", "2", "status", "--json"});
    const QJsonObject n = QJsonDocument::fromJson(QByteArray::fromStdString(none.out)).object();
    EXPECT_EQ(n["reason"].toString(), "server_unreachable") << none.out;
    EXPECT_TRUE(n["summary"].toString().contains("Es ist nicht m\u00f6glich den Server unter dieser Adresse zu erreichen! Vieleicht"))
        << none.out;
}

TEST_F(SharingTest, VelinctlReportsRefusalAndUnreachableServers)
{
    // The address is listed but not permitted, so the server can be reached and answers with a
    // refusal.
    WriteAccessList({Entry(127, 0, 0, 1, "PC2", 0)});
    auto server = Server();
    auto r = RunVelinctl(base, {"--server", "127.0.0.1", "send", "x"});
    EXPECT_EQ(r.exitCode, 2);
    // send puts the reason on stderr, while status has it in its output on stdout. The exit code
    // is 2 in both cases, and also for the instance that cannot be reached.
    EXPECT_NE(r.err.find(str::NoDialInPermission), std::string::npos) << r.err;
    r = RunVelinctl(base, {"--server", "127.0.0.1", "status"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find(str::NoDialInPermission), std::string::npos) << r.out;
    r = RunVelinctl(base, {"--server", "127.0.0.1", "--instance", "2", "send", "x"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("cannot reach"), std::string::npos) << r.err;
}

} // namespace
