// Closing the program while a firmware download runs: the real program on a virtual X display,
// driven through its menu like an operator, loading the IFE board into the simulator's boot
// loader when SIGTERM (a logout) arrives. The worker is stopped first, the
// boot loader is left and the program ends with status 0 instead of freeing the link under it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/clock.h"
#include "sim/boot_loader.h"
#include "support/sim_fixture.h"

namespace {

using velin::test::ChildProcess;
using velin::test::ProcessOptions;

bool OnPath(const std::string& program)
{
    return velin::test::RunProgram({"/bin/sh", "-c", "command -v " + program}, {}, 5000).code == 0;
}

bool WaitUntil(const std::function<bool()>& done, int ms)
{
    const std::int64_t until = velin::TickCount() + ms;
    while (!done()) {
        if (velin::TickCount() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

class DownloadClose : public velin::test::SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        if (!OnPath("Xvfb") || !OnPath("xdotool"))
            GTEST_SKIP() << "needs Xvfb and xdotool (scripts/bootstrap installs them)";
        boot = &sim.InstallBootLoader();
        // At the line's own pace the DSP load takes a minute: long enough to close in its middle.
        sim.SetLineRate(0, 'N');
        SetFaults([](velin::sim::Faults& f) { f.lineRate = true; });

        ASSERT_TRUE(dir.isValid());
        WriteImages();
        settings = dir.filePath("studio.ini");
        QFile f(settings);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("[Ports]\nCodec1Port=" + slave + "\n").c_str());
        f.close();

        xvfb = std::make_unique<ChildProcess>(
            std::vector<std::string>{"/bin/sh", "-c", "exec Xvfb -displayfd 1 -nolisten tcp -screen 0 1024x768x24"});
        const std::string number = xvfb->ReadLine(10000);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        display = "DISPLAY=:" + number;
    }

    // The boot loader's images under every name and suffix the dialog may propose; hard links
    // keep it one file.
    void WriteImages()
    {
        std::string program(100 * 1024, '\0');
        for (std::size_t i = 0; i < program.size(); ++i)
            program[i] = static_cast<char>(i * 7 + (i >> 8));
        const QString pb = dir.filePath("image.pb"), yb = dir.filePath("image.yb");
        QFile p(pb), y(yb);
        ASSERT_TRUE(p.open(QIODevice::WriteOnly) && y.open(QIODevice::WriteOnly));
        p.write(program.data(), static_cast<qint64>(program.size()));
        y.write(program.data(), 99);
        p.close();
        y.close();
        for (const char* name : {"ife_m", "ife_dc", "ife_i2"})
            for (const char* suffix : {".", ".g", ".s"}) {
                const std::string stem = dir.filePath(name).toStdString() + suffix;
                ASSERT_EQ(::link(pb.toLocal8Bit().constData(), (stem + "pb").c_str()), 0);
                ASSERT_EQ(::link(yb.toLocal8Bit().constData(), (stem + "yb").c_str()), 0);
            }
    }

    void StartProgram()
    {
        program = std::make_unique<ChildProcess>(
            std::vector<std::string>{velin::test::BuildPath("rozadediz"), settings.toStdString()},
            ProcessOptions{{"QT_QPA_PLATFORM=xcb", display, "ROZADEDIZ_HOME=" + dir.path().toStdString(),
                            "XDG_CONFIG_HOME=" + dir.filePath("config").toStdString(),
                            "XDG_RUNTIME_DIR=" + dir.path().toStdString(),
                            // No session bus: libdbus would otherwise fork a bus launcher.
                            "DBUS_SESSION_BUS_ADDRESS=unix:path=" + dir.filePath("no-bus").toStdString()}});
        ASSERT_TRUE(program->started());
        // It polls the codec once its link is up.
        ASSERT_TRUE(WaitUntil([&] { return !sim.Received().empty(); }, 15000)) << program->Stderr();
    }

    // xdotool on the virtual display; true when it succeeded.
    bool Xdotool(const std::string& args)
    {
        return velin::test::RunProgram({"/bin/sh", "-c", "exec xdotool " + args}, ProcessOptions{{display}}, 15000)
                   .code == 0;
    }

    // "System" > "Software Download" (the menu's last entry), then "Start Download" (the
    // dialog's default button) with the proposed IFE file name.
    void StartIfeDownload()
    {
        // Each window is given a moment after it shows before it takes keys.
        ASSERT_TRUE(Xdotool("search --sync --onlyvisible --name 'VELIN Rozadediz' windowfocus --sync sleep 0.5 "
                            "key --delay 150 alt+s Up Return"));
        bool restarted = false;
        for (int attempt = 0; attempt < 3 && !restarted; ++attempt) {
            ASSERT_TRUE(Xdotool("search --sync --onlyvisible --name 'Software Download' windowfocus --sync sleep 0.5 "
                                "key Return"));
            restarted = WaitUntil([&] { return boot->phase() != velin::sim::BootLoader::Phase::Running; }, 5000);
        }
        ASSERT_TRUE(restarted) << "the download did not start";
        ASSERT_TRUE(WaitUntil([&] { return boot->phase() == velin::sim::BootLoader::Phase::Loading; }, 20000))
            << "the boot loader was never loaded: " << sim.Command("boot");
    }

    int LeaveBootTelegrams() const
    {
        const auto r = sim.Received();
        return static_cast<int>(std::ranges::count_if(r, [](const auto& t) { return t.telegram.type() == '('; }));
    }

    void ExpectOrderlyEnd()
    {
        const int status = program->Wait(20000);
        const std::string err = program->Stderr();
        EXPECT_EQ(status, 0) << err;
        EXPECT_EQ(err.find("AddressSanitizer"), std::string::npos) << err;
        EXPECT_EQ(err.find("terminate"), std::string::npos) << err;
        EXPECT_EQ(LeaveBootTelegrams(), 2);
        EXPECT_EQ(boot->phase(), velin::sim::BootLoader::Phase::Running);
    }

    velin::sim::BootLoader* boot = nullptr;
    QTemporaryDir dir;
    QString settings;
    std::string display;
    std::unique_ptr<ChildProcess> xvfb;
    std::unique_ptr<ChildProcess> program;
};

TEST_F(DownloadClose, SignalDuringTheIfeLoadLeavesTheBootLoaderAndExitsCleanly)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(StartIfeDownload());
    program->Signal(SIGTERM);
    // A logout sends SIGHUP right after; it changes nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    program->Signal(SIGHUP);
    ExpectOrderlyEnd();
}

} // namespace
