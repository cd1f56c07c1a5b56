// The real program as a sharing server on the simulator, and a hostile client on loopback: one
// message must not stop the server's serial line.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <memory>
#include <string>

#include "net/access_list.h"
#include "support/net_support.h"
#include "support/sim_fixture.h"

namespace {

using namespace velin;
using velin::testing::PumpQt;
using velin::testing::RawPeer;

// Registered during static initialisation, so it is in place before the tests run. gtest takes
// ownership of the environment, hence the bare new.
[[maybe_unused]] ::testing::Environment* const qtEnv =
    ::testing::AddGlobalTestEnvironment(new velin::testing::QtCoreEnvironment);

// Runs the program as a child process whose codec is the simulator at the other end of the serial
// line. SetUp writes the access list and the settings first, since the program is to find both
// when Start launches it.
class ServerProgramTest : public velin::test::SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        sim.InstallDeviceModel();
        ASSERT_TRUE(dir.isValid());
        base = velin::testing::FreeBasePort(1);
        ASSERT_GT(base, 0);
        CAccessList list;
        // The client comes from loopback, so this entry admits it; the greeting Admit waits for
        // contains the name given here.
        list.Insert(CIPAdresse::Make(127, 0, 0, 1, "PC2", 1));
        ASSERT_TRUE(list.Save(dir.filePath("IP.ADR").toStdString()).ok());
        QDir().mkpath(dir.filePath("settings"));
        settings = dir.filePath("settings/studio.ini").toStdString();
        QFile f(QString::fromStdString(settings));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("[Ports]\nCodec1Port=" + slave + "\nNetwork=1\nServer=1\n[Network]\nBasePort=" +
                 std::to_string(base) + "\n").c_str());
    }
    void TearDown() override
    {
        // The program is asked to end before the base class takes its part down, and exit code 0
        // within 15 s is part of every test here that started it.
        if (program && program->started()) {
            program->Signal(SIGTERM);
            EXPECT_EQ(program->Wait(15000), 0) << program->Stderr();
        }
        SimFixture::TearDown();
    }
    void Start()
    {
        // Home and configuration directory both point into the temporary directory, so no settings
        // of the user running the tests come in. The offscreen platform lets the program run
        // without a display.
        program = std::make_unique<velin::test::ChildProcess>(
            std::vector<std::string>{velin::test::BuildPath("rozadediz"), settings},
            velin::test::ProcessOptions{{"QT_QPA_PLATFORM=offscreen", "ROZADEDIZ_HOME=" + dir.path().toStdString(),
                                         "XDG_CONFIG_HOME=" + dir.filePath("config").toStdString()}});
        ASSERT_TRUE(program->started());
    }
    // Connects once the program listens and reads the greeting.
    bool Admit(RawPeer& peer)
    {
        // The program needs time until it listens, so this tries up to 150 times with 100 ms of
        // event loop between, about 15 s. Only a failed connection is repeated; a wrong or absent
        // greeting ends it with false.
        for (int attempt = 0; attempt < 150; ++attempt) {
            if (peer.ConnectTo(base + 1)) {
                const auto hello = peer.ReadMessage(5000);
                return hello && hello->text == "Verbunden mit PC2";
            }
            peer.socket.abort();
            PumpQt([] { return false; }, 100);
        }
        return false;
    }
    static TelegrammTyp Relayed(const std::string& command, std::uint32_t pause = 0)
    {
        TelegrammTyp t = MakeTextCommand(command, pause);
        t.kind = 1;
        return t;
    }
    static bool IsAnswer(const TelegrammTyp& m, const std::string& text)
    {
        if (m.type() != tt::Answer)
            return false;
        // The text starts behind six header bytes and ends at length(); what the array holds
        // beyond that is not part of the answer.
        const std::string body(m.bytes.begin() + 6, m.bytes.begin() + m.length());
        return body.find(text) != std::string::npos;
    }

    // Members are destroyed in reverse order, so program goes before the directory it works in is
    // removed.
    QTemporaryDir dir;
    std::string settings;
    int base = 0;
    std::unique_ptr<velin::test::ChildProcess> program;
};

// The hostile pause is cut to the program's own longest (3.5 s): the next telegram reaches the
// codec soon after, its answer comes back, and the program ends in order.
TEST_F(ServerProgramTest, HostilePauseDoesNotStopTheLine)
{
    Start();
    RawPeer c;
    ASSERT_TRUE(Admit(c)) << program->Stderr();
    // 0xFFFFFFFF ms is more than 49 days. Both telegrams are sent without waiting in between, so
    // the second one has to wait out whatever pause the first one is granted.
    for (const TelegrammTyp& t : {Relayed("first", 0xFFFFFFFFu), Relayed("second")})
        c.Write(EncodeMessage(t));
    bool answered = false;
    // Each check reads all messages that are already there, because link states and other reports
    // may come before the answer. answered keeps its value once it is true, and 12 s leave room
    // for the 3.5 s pause.
    PumpQt([&] {
        for (;;) {
            std::unique_ptr<TelegrammTyp> m = c.ReadMessage(0);
            if (!m)
                return answered;
            answered = answered || IsAnswer(*m, "second");
        }
    }, 12000);
    EXPECT_TRUE(answered) << "the second telegram never got through";
    EXPECT_EQ(c.socket.state(), QAbstractSocket::ConnectedState);
}

} // namespace
