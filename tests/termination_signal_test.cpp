// A logout (SIGTERM), Ctrl-C (SIGINT) or a closed terminal (SIGHUP) closes the program as its
// close box would: the position is stored, the port is unlocked, the exit status is 0.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <csignal>
#include <thread>

#include "support/sim_fixture.h"

namespace {

using velin::test::ChildProcess;

// The TIOCEXCL flag of the port, read through a descriptor of our own (root may open it);
// -1 when it cannot be read.
int ExclusiveFlag(const std::string& port)
{
    const int fd = ::open(port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    int excl = -1;
    if (::ioctl(fd, TIOCGEXCL, &excl) != 0)
        excl = -1;
    ::close(fd);
    return excl;
}

bool WaitForExclusive(const std::string& port, int want, int timeoutMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < until) {
        if (ExclusiveFlag(port) == want)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::string Slurp(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

class ProgramFixture : public velin::test::SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "reading the port's exclusive flag beside the program needs root";
        QDir().mkpath(dir.filePath("settings"));
        settings = dir.filePath("settings/studio.ini");
        QFile f(settings);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("[Ports]\nCodec1Port=" + slave + "\n").c_str());
    }
    // Starts the program on the settings file and waits until it has locked the port.
    void Start()
    {
        program = std::make_unique<ChildProcess>(
            std::vector<std::string>{velin::test::BuildPath("rozadediz"), settings.toStdString()},
            velin::test::ProcessOptions{{"QT_QPA_PLATFORM=offscreen", "ROZADEDIZ_HOME=" + dir.path().toStdString(),
                                         "XDG_CONFIG_HOME=" + dir.filePath("config").toStdString()}});
        ASSERT_TRUE(program->started());
        ASSERT_TRUE(WaitForExclusive(slave, 1, 15000)) << "the program never locked the port";
    }
    // Sends sig; expects exit status 0 and the port free.
    void SignalAndExpectOrderlyEnd(int sig)
    {
        program->Signal(sig);
        EXPECT_EQ(program->Wait(15000), 0) << program->Stderr();
        EXPECT_EQ(ExclusiveFlag(slave), 0);
        const int fd = ::open(slave.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        ::close(fd);
    }

    QTemporaryDir dir;
    QString settings;
    std::unique_ptr<ChildProcess> program;
};

class TerminationSignalTest : public ProgramFixture, public ::testing::WithParamInterface<int> {};

TEST_P(TerminationSignalTest, ClosesInOrderAndUnlocksThePort)
{
    Start();
    SignalAndExpectOrderlyEnd(GetParam());
    EXPECT_NE(Slurp(settings).find("MainX="), std::string::npos) << Slurp(settings);
}

// Nobody answers a message box at a logout: one open at the signal, and one the close itself
// opens for a failed write, do not keep the program (and the port's lock) alive.
TEST_F(ProgramFixture, MessageBoxesDoNotHoldUpTheClose)
{
    {
        SCOPED_TRACE("start-up notice open");
        ::chmod(settings.toLocal8Bit().constData(), 0444);  // the notice that settings are not saved
        Start();
        SignalAndExpectOrderlyEnd(SIGTERM);
        ::chmod(settings.toLocal8Bit().constData(), 0644);
    }
    {
        SCOPED_TRACE("failed write at the close");
        Start();
        // The settings folder turns into a plain file: storing the position fails with a message.
        QDir(dir.filePath("settings")).removeRecursively();
        QFile(dir.filePath("settings")).open(QIODevice::WriteOnly);
        SignalAndExpectOrderlyEnd(SIGTERM);
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

} // namespace
