// The real rozadediz-server against velin-sim on a pty link path, with real clients on loopback
// and a notification socket the test binds in place of systemd's.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <string>
#include <vector>

#include "net/access_list.h"
#include "res/strings.h"
#include "support/net_support.h"
#include "support/sim_fixture.h"

namespace {

using namespace velin;
using velin::test::BuildPath;
using velin::test::ChildProcess;
using velin::test::ProcessOptions;
using velin::testing::PumpQt;
using velin::testing::RawPeer;

[[maybe_unused]] ::testing::Environment* const qtEnv =
    ::testing::AddGlobalTestEnvironment(new velin::testing::QtCoreEnvironment);

// The service manager's end of NOTIFY_SOCKET: a datagram socket that collects what comes.
// Reads every datagram on a thread of its own, as the service manager does: a receiver that
// stops reading fills the queue and blocks the sender's notifications.
class NotifySocket {
public:
    explicit NotifySocket(const std::string& path) : path_(path)
    {
        fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        if (path.size() >= sizeof a.sun_path)
            return;
        std::copy(path.begin(), path.end(), a.sun_path);
        ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        if (!ok_)
            return;
        timeval tick{0, 20000}; // the reader looks at its stop token this often
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tick, sizeof tick);
        reader_ = std::jthread([this](std::stop_token stop) {
            char buf[4096];
            while (!stop.stop_requested()) {
                const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
                if (n >= 0) {
                    std::lock_guard lock(mutex_);
                    messages_.emplace_back(buf, static_cast<std::size_t>(n));
                }
            }
        });
    }
    ~NotifySocket()
    {
        if (reader_.joinable()) {
            reader_.request_stop();
            reader_.join();
        }
        if (fd_ >= 0)
            ::close(fd_);
        ::unlink(path_.c_str());
    }
    bool ok() const { return ok_; }
    int Count(const std::string& part)
    {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const std::string& m : messages_)
            n += m.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    bool WaitFor(const std::string& part, int ms)
    {
        return PumpQt([&] { return Count(part) > 0; }, ms);
    }

private:
    std::string path_;
    int fd_ = -1;
    bool ok_ = false;
    std::mutex mutex_;
    std::vector<std::string> messages_;
    std::jthread reader_;
};

class ServerProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        base = velin::testing::FreeBasePort(1);
        ASSERT_GT(base, 0);
        link = dir.filePath("codec").toStdString();
        CAccessList list;
        list.Insert(CIPAdresse::Make(127, 0, 0, 1, "Studio 2", 1));
        ASSERT_TRUE(list.Save(dir.filePath("IP.ADR").toStdString()).ok());
        settings = dir.filePath("studio.ini").toStdString();
        QFile f(QString::fromStdString(settings));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // [Ports] names no network at all: the server is one anyway.
        f.write(("[Ports]\nCodec1Port=" + link + "\n[Network]\nBasePort=" + std::to_string(base) + "\n").c_str());
    }
    void TearDown() override
    {
        if (server && server->started() && server->Wait(0) < 0) {
            server->Signal(SIGTERM);
            EXPECT_EQ(server->Wait(10000), 0) << server->Stderr();
        }
        StopSim();
    }
    void StartSim()
    {
        sim = std::make_unique<ChildProcess>(std::vector<std::string>{BuildPath("velin-sim"), "--link", link},
                                             ProcessOptions{.env = {}, .pipeStdin = true});
        ASSERT_TRUE(sim->started());
        ASSERT_TRUE(PumpQt([this] { return QFileInfo::exists(QString::fromStdString(link)); }, 5000));
    }
    void StopSim()
    {
        if (!sim)
            return;
        sim->WriteLine("quit");
        sim->CloseStdin();
        if (sim->Wait(3000) < 0) {
            sim->Signal(SIGKILL);
            sim->Wait(3000);
        }
        sim.reset();
    }
    void StartServer(std::vector<std::string> env = {})
    {
        env.push_back("ROZADEDIZ_HOME=" + dir.path().toStdString());
        env.push_back("XDG_CONFIG_HOME=" + dir.filePath("config").toStdString());
        server = std::make_unique<ChildProcess>(
            std::vector<std::string>{BuildPath("rozadediz-server"), "--settings", settings}, ProcessOptions{env});
        ASSERT_TRUE(server->started());
    }
    // Waits until standard error holds text (count times).
    bool WaitLine(const std::string& text, int ms, int count = 1)
    {
        return PumpQt([&] { return Occurrences(server->Stderr(), text) >= count; }, ms);
    }
    static int Occurrences(const std::string& in, const std::string& text)
    {
        int n = 0;
        for (std::size_t at = in.find(text); at != std::string::npos; at = in.find(text, at + 1))
            ++n;
        return n;
    }
    bool Admit(RawPeer& peer)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (peer.ConnectTo(base + 1)) {
                const auto hello = peer.ReadMessage(5000);
                return hello && hello->text.rfind("Verbunden mit", 0) == 0;
            }
            peer.socket.abort();
            PumpQt([] { return false; }, 100);
        }
        return false;
    }

    QTemporaryDir dir;
    int base = 0;
    std::string link, settings;
    std::unique_ptr<ChildProcess> sim, server;
};

TEST(ServerProgramOptions, BadOptionsExitTwoWithTheUsage)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"}, {"--instance", "0"}, {"--instance", "x"}, {"--metrics", "localhost:9100"},
        {"--metrics", "70000"}, {"--settings"}, {"--settings", "a.ini", "--settings", "b.ini"}, {"studio.ini"}};
    for (const auto& c : cases) {
        std::vector<std::string> argv{BuildPath("rozadediz-server")};
        argv.insert(argv.end(), c.begin(), c.end());
        const auto r = velin::test::RunProgram(argv, {}, 10000);
        EXPECT_EQ(r.code, 2) << c.front();
        EXPECT_NE(r.err.find("Usage: rozadediz-server"), std::string::npos) << r.err;
    }
    const auto help = velin::test::RunProgram({BuildPath("rozadediz-server"), "--help"}, {}, 10000);
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("whatever [Ports]"), std::string::npos);
}

// Polls the codec, admits a permitted client and tells the journal and the service manager;
// refuses an address IP.ADR does not permit; SIGTERM gives the client the close message.
TEST_F(ServerProgramTest, ServesClientsAndTellsJournalAndServiceManager)
{
    NotifySocket notify(dir.filePath("notify").toStdString());
    ASSERT_TRUE(notify.ok());
    StartSim();
    StartServer({"JOURNAL_STREAM=8:1234", "NOTIFY_SOCKET=" + dir.filePath("notify").toStdString(),
                 "WATCHDOG_USEC=100000"});
    ASSERT_TRUE(WaitLine("<6>Codec verbunden", 10000)) << server->Stderr();
    ASSERT_TRUE(notify.WaitFor("READY=1", 5000));
    EXPECT_TRUE(notify.WaitFor("STATUS=Codec verbunden, kein Client", 5000));

    // An address IP.ADR does not permit is refused, with its line.
    RawPeer stranger;
    ASSERT_TRUE(stranger.ConnectTo(base + 1, QStringLiteral("127.0.0.3")));
    ASSERT_TRUE(stranger.ReadMessage(5000));
    EXPECT_TRUE(WaitLine("<4>Client abgewiesen: 127.0.0.3 (Sie haben keine Einwahlerlaubnis !)", 5000))
        << server->Stderr();

    RawPeer client;
    ASSERT_TRUE(Admit(client));
    ASSERT_TRUE(WaitLine("<6>Client zugelassen: Studio 2 (127.0.0.1)", 5000)) << server->Stderr();
    EXPECT_TRUE(notify.WaitFor("STATUS=Codec verbunden, Client: Studio 2", 5000));
    // The server relays the codec's reports to its client: the link state first.
    const auto state = client.ReadMessage(5000);
    ASSERT_TRUE(state);

    // Pings every half of WATCHDOG_USEC: a few in half a second.
    const int before = notify.Count("WATCHDOG=1");
    PumpQt([] { return false; }, 500);
    EXPECT_GE(notify.Count("WATCHDOG=1") - before, 3);

    const auto sent = std::chrono::steady_clock::now();
    server->Signal(SIGTERM);
    bool closeMessage = false;
    PumpQt([&] {
        while (auto m = client.ReadMessage(50))
            if (m->closeFlag == 1)
                closeMessage = true;
        return closeMessage;
    }, 5000);
    EXPECT_TRUE(closeMessage);
    EXPECT_EQ(server->Wait(5000), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(5));
    EXPECT_TRUE(notify.WaitFor("STOPPING=1", 1000));
    const std::string err = server->Stderr();
    // The client told to go has left: its line comes before the server's last one.
    const auto left = err.find("<6>Client getrennt: Studio 2 (127.0.0.1)");
    EXPECT_NE(left, std::string::npos) << err;
    EXPECT_LT(left, err.find("<6>Server beendet")) << err;
}

// Nobody can open the access list's dialog: a missing IP.ADR is said once, and nobody is admitted.
TEST_F(ServerProgramTest, MissingAccessListIsLoggedOnce)
{
    ASSERT_TRUE(QFile::remove(dir.filePath("IP.ADR")));
    StartServer();
    ASSERT_TRUE(WaitLine("fehlt", 5000)) << server->Stderr();
    RawPeer client;
    ASSERT_TRUE(client.ConnectTo(base + 1));
    const auto answer = client.ReadMessage(5000);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->text, str::NoDialInPermission);
    ASSERT_TRUE(WaitLine("Client abgewiesen", 5000)) << server->Stderr();
    EXPECT_EQ(Occurrences(server->Stderr(), "IP Adressen konnten"), 1) << server->Stderr();
}

// A codec port that is not there at start is awaited; the link comes, goes with the simulator
// and comes back when it starts again on the same path. A velinctl status through the server is
// a real client: admitted, shown the codec's state, gone again.
TEST_F(ServerProgramTest, AwaitsTheCodecAndFollowsItsLink)
{
    StartServer();
    ASSERT_TRUE(WaitLine("fehlt", 5000)) << server->Stderr();
    PumpQt([] { return false; }, 300);
    EXPECT_LT(server->Wait(0), 0) << "the server ended without its codec";
    EXPECT_EQ(server->Stderr().find("<6>"), std::string::npos) << "no prefixes without JOURNAL_STREAM";

    StartSim();
    ASSERT_TRUE(WaitLine("Codec verbunden", 10000)) << server->Stderr();

    const auto status = velin::test::RunProgram(
        {BuildPath("velinctl"), "--settings", settings, "--server", "127.0.0.1", "status"}, {}, 20000);
    EXPECT_EQ(status.code, 0) << status.out << status.err;
    EXPECT_EQ(status.out.rfind("VELIN OK", 0), 0u) << status.out;
    EXPECT_TRUE(WaitLine("Client zugelassen: Studio 2 (127.0.0.1)", 5000)) << server->Stderr();
    EXPECT_TRUE(WaitLine("Client getrennt: Studio 2 (127.0.0.1)", 5000)) << server->Stderr();

    StopSim();
    ASSERT_TRUE(WaitLine("Codec-Verbindung verloren", 10000)) << server->Stderr();
    StartSim();
    EXPECT_TRUE(WaitLine("Codec-Verbindung wieder da", 10000)) << server->Stderr();
}

// An incoming call that the far end clears: the call's begin and end, also with CallLog off.
TEST_F(ServerProgramTest, LogsTheCallsBeginAndEnd)
{
    StartSim();
    StartServer();
    ASSERT_TRUE(WaitLine("Codec verbunden", 10000)) << server->Stderr();
    ASSERT_TRUE(sim->WriteLine("incoming 0345"));
    ASSERT_TRUE(WaitLine("Anruf begonnen, kommend", 10000)) << server->Stderr();
    sim->WriteLine("hangup");
    ASSERT_TRUE(WaitLine("Anruf beendet, kommend", 10000)) << server->Stderr();
    EXPECT_NE(server->Stderr().find("0345"), std::string::npos) << server->Stderr();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("calls.csv")));
}

} // namespace
