// The IFE download against the simulator's boot loader on a pseudo-terminal.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/clock.h"
#include "app/timing.h"
#include "download/ife_boot.h"
#include "link/codec_link.h"
#include "res/strings.h"
#include "sim/boot_loader.h"
#include "support/sim_fixture.h"

using namespace velin;

namespace {

// Records what the download reports. It runs on the test's thread, so onMessage may drive the
// simulator (switch the codec on) at the moment a text is listed.
class RecordingReporter : public DownloadReporter {
public:
    void Message(const std::string& text) override
    {
        messages.push_back(text);
        if (onMessage)
            onMessage(text);
    }
    void Progress(int bar, int percent) override
    {
        progress.push_back({bar, percent});
        if (abortOnProgressOf == bar)
            running = false;
    }
    void CrcErrors(int count) override { crc.push_back(count); }
    bool Running() const override { return running; }
    bool Ask(const std::string&) override { return false; }
    void Alert(const std::string& text) override { alerts.push_back(text); }

    bool Listed(const std::string& text) const { return std::ranges::count(messages, text) > 0; }
    std::vector<int> Bar(int bar) const
    {
        std::vector<int> v;
        for (auto [b, p] : progress)
            if (b == bar)
                v.push_back(p);
        return v;
    }

    std::vector<std::string> messages, alerts;
    std::vector<std::pair<int, int>> progress;
    std::vector<int> crc;
    std::function<void(const std::string&)> onMessage;
    int abortOnProgressOf = -1; // "Abbruch Download" at the first progress of this bar
    bool running = true;
};

std::vector<std::uint8_t> Image(std::size_t n, unsigned seed)
{
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<std::uint8_t>((i * 7 + seed * 31 + (i >> 8)) & 0xFF);
    return v;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

std::string Filled(std::string pattern, const std::string& value)
{
    return pattern.replace(pattern.find('%'), 2, value);
}

class DownloadIfe : public test::SimFixture {
protected:
    double TimeScale() const override { return 0.1; } // boot watch 2 s, answer wait 100 ms

    void SetUp() override
    {
        SimFixture::SetUp();
        boot = &sim.InstallBootLoader();
        ASSERT_TRUE(dir.isValid());
        base = dir.path().toStdString() + "/ife_m";
        link.SetOwner([](int) {});
        ASSERT_EQ(link.Open(slave), 1);
        ASSERT_EQ(link.Configure(9600, 'O'), 1);
    }

    void TearDown() override
    {
        link.Close();
        SimFixture::TearDown();
    }

    void WriteImages(const std::string& suffix)
    {
        WriteFile(base + suffix + "pb", program);
        WriteFile(base + suffix + "yb", data);
    }

    bool Run(const DownloadDevice& device = {.pcConnected = true})
    {
        return BootAndFlash(link, base, device, reporter);
    }

    int Received(std::uint8_t type) const
    {
        const auto r = sim.Received();
        return static_cast<int>(std::ranges::count_if(r, [&](const auto& t) { return t.telegram.type() == type; }));
    }

    // The port is back at the link's rate and parity, as the pty shows them, and the receive
    // thread reads again.
    void ExpectLinkRestored()
    {
        const LineSettings onLine = sim.SlaveLineSettings();
        EXPECT_EQ(onLine.baud, 9600);
        EXPECT_EQ(onLine.parity, 'O');
        EXPECT_EQ(link.GetLineSettings().baud, 9600);
        EXPECT_EQ(link.GetLineSettings().parity, 'O');
        sim.SendText('r', "weiter");
        std::unique_ptr<TelegrammTyp> t;
        const std::int64_t until = TickCount() + 2000;
        bool got = false;
        while (!got && TickCount() < until) {
            while (link.FetchReceived(t))
                got = got || TelegramText(*t) == "weiter";
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(got);
    }

    sim::BootLoader* boot = nullptr;
    QTemporaryDir dir;
    std::string base;
    CCodecLink link;
    RecordingReporter reporter;
    std::vector<std::uint8_t> program = Image(250, 1); // three pieces: 99, 99, 52
    std::vector<std::uint8_t> data = Image(100, 2);    // two pieces: 99, 1
};

TEST_F(DownloadIfe, RestartLoadsBothImagesAndProgramsTheFlash)
{
    WriteImages(".");
    ASSERT_TRUE(Run());

    EXPECT_EQ(boot->Memory(0), program);
    EXPECT_EQ(boot->Memory(1), data);
    EXPECT_EQ(reporter.messages,
              (std::vector<std::string>{str::IfeResetToBoot, Filled(str::IfeBooting, base + "."), str::IfeLoadingDsp,
                                        "0 CRC-Errors aufgetreten", "0 CRC-Errors aufgetreten",
                                        str::IfeFlashProgramming, str::IfeFlashCrcOk, str::IfeFlashComplete}));
    EXPECT_EQ(reporter.Bar(0), (std::vector<int>{39, 79, 100}));
    EXPECT_EQ(reporter.Bar(1), (std::vector<int>{99, 100}));
    EXPECT_EQ(reporter.Bar(2).back(), 100);
    EXPECT_TRUE(reporter.alerts.empty());

    // The restart command went out first, at the link's settings and with an acknowledgement.
    const auto r = sim.Received();
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(TelegramText(r.front().telegram), "WARM");
    EXPECT_EQ(r.front().telegram.length(), 11);
    // The data file's pieces: 99 bytes at word 0, then 1 byte at word 33.
    std::vector<std::vector<std::uint8_t>> dataHeads;
    for (const auto& t : r)
        if (t.telegram.type() == '$' && t.telegram.bytes[6] == 1)
            dataHeads.emplace_back(t.telegram.bytes.begin() + 4, t.telegram.bytes.begin() + 12);
    EXPECT_EQ(dataHeads, (std::vector<std::vector<std::uint8_t>>{{0x6F, 0x24, 1, 0, 0, 0, 0, 0},
                                                                 {0x0D, 0x24, 1, 0, 33, 0, 0, 0}}));
    EXPECT_EQ(Received(','), 1);
    EXPECT_EQ(Received('('), 0); // a programmed flash leaves no boot loader to leave
    ExpectLinkRestored();
}

TEST_F(DownloadIfe, AnswersToThePieces)
{
    struct Case {
        const char* answers; // the simulator's answers to the DSP telegrams in turn, then 'y'
        bool ok;
        std::vector<int> crc;
        std::vector<std::string> listed;
    };
    const std::string tryAgain = str::IfeTryAgain;
    const Case cases[] = {
        {"x", true, {1}, {"1 CRC-Errors aufgetreten", "0 CRC-Errors aufgetreten"}},
        // Three pieces with one checksum error each, then the data file's count starts again.
        {"x y x y x y x", true, {1, 2, 3, 1}, {"3 CRC-Errors aufgetreten", "1 CRC-Errors aufgetreten"}},
        {"x x x", false, {1, 2, 3}, {str::IfeCannotTransfer, tryAgain}},
        {"- - -", false, {}, {str::IfeNoAnswer}},
        // A checksum error starts the count of time-outs again.
        {"- - x - - y", true, {1}, {"1 CRC-Errors aufgetreten"}},
        // An unknown byte is listed; the piece is sent again after the answer wait.
        {"41", true, {}, {Filled(str::IfeUnknownAnswer, "41")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers);
        reporter = {};
        sim.ClearReceived();
        WriteImages(".");
        ASSERT_EQ(sim.Command(std::string("boot answers ") + c.answers).rfind("boot ", 0), 0u);
        EXPECT_EQ(Run(), c.ok);
        EXPECT_EQ(reporter.crc, c.crc);
        for (const auto& text : c.listed)
            EXPECT_TRUE(reporter.Listed(text)) << text;
        if (c.ok) {
            EXPECT_EQ(boot->Memory(0), program);
            EXPECT_EQ(Received('('), 0);
        } else {
            EXPECT_EQ(Received(','), 0);
            EXPECT_EQ(Received('('), 2); // the leave-boot sequence
            EXPECT_EQ(boot->phase(), sim::BootLoader::Phase::Running);
        }
        ExpectLinkRestored();
    }
}

TEST_F(DownloadIfe, FlashProgrammerBytes)
{
    struct Case {
        const char* bytes;
        bool ok;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        // Twelve steps make 100 %; a thirteenth stays at 100.
        {"60 60 60 60 60 60 60 60 60 60 60 60 60 77", true, {str::IfeFlashComplete}},
        // An error is listed and the programmer is waited for until it ends.
        {"70 60 73 60 77", true, {str::IfeEprom1VppError, str::IfeFlashComplete}},
        {"71 72 74 75 77", true, {str::IfeEprom2ByteError, str::IfeEprom2EraseError, str::IfeEprom1ByteError,
                                  str::IfeEprom1EraseError}},
        {"60 76 77", true, {Filled(str::IfeUnknownFlashByte, "76")}},
        {"60 78", false, {str::IfeFlashCrcError, str::IfeTryAgain}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        reporter = {};
        sim.ClearReceived();
        WriteImages(".");
        sim.Command(std::string("boot flash ") + c.bytes);
        EXPECT_EQ(Run(), c.ok);
        for (const auto& text : c.listed)
            EXPECT_TRUE(reporter.Listed(text)) << text;
        EXPECT_EQ(Received('('), 0); // the programmer ended by itself either way
        ExpectLinkRestored();
    }
    // The first case's bar: 8, 16, 25, ... 100, and the thirteenth step clipped.
    reporter = {};
    sim.Command("boot flash 60 60 60 60 60 60 60 60 60 60 60 60 60 77");
    WriteImages(".");
    ASSERT_TRUE(Run());
    EXPECT_EQ(reporter.Bar(2), (std::vector<int>{8, 16, 25, 33, 41, 50, 58, 66, 75, 83, 91, 100, 100}));
}

TEST_F(DownloadIfe, NoBootCharacterEndsWithTheEndSteps)
{
    WriteImages(".");
    sim.Command("boot char none");
    const std::int64_t start = TickCount();
    EXPECT_FALSE(Run());
    EXPECT_GE(TickCount() - start, Times().bootWatch);
    EXPECT_EQ(reporter.messages, (std::vector<std::string>{str::IfeResetToBoot, str::IfeNoBootCharacter}));
    EXPECT_EQ(Received('$'), 0);
    EXPECT_EQ(Received('('), 2);
    EXPECT_EQ(boot->phase(), sim::BootLoader::Phase::Running); // left at 19200 baud
    ExpectLinkRestored();
}

TEST_F(DownloadIfe, SwitchedOnCodecChoosesTheFilesByItsBootCharacter)
{
    program = Image(40, 3);
    data = Image(3, 4);
    WriteImages(".g");
    sim.Command("boot off");
    sim.Command("boot char B");
    reporter.onMessage = [&](const std::string& text) {
        if (text == str::IfeSwitchOn)
            sim.Command("boot on");
    };
    ASSERT_TRUE(Run(DownloadDevice{.pcConnected = false}));
    EXPECT_EQ(reporter.messages.front(), str::IfeSwitchOn);
    EXPECT_TRUE(reporter.Listed(Filled(str::IfeBooting, base + ".g")));
    EXPECT_EQ(Received('p'), 0); // no restart command to a codec that did not answer
    EXPECT_EQ(boot->Memory(0), program);
    EXPECT_EQ(boot->Memory(1), data);
    ExpectLinkRestored();
}

TEST_F(DownloadIfe, MissingFiles)
{
    // A codec that answered: the files of its flags' suffix are checked before the port is touched.
    WriteImages(".");
    EXPECT_FALSE(Run(DownloadDevice{.pcConnected = true, .flag10 = true}));
    EXPECT_EQ(reporter.alerts, (std::vector<std::string>{Filled(str::DownloadFileNotFound, base + ".gpb")}));
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_TRUE(sim.Received().empty());

    // Otherwise the boot character names them, and the boot loader is left again.
    reporter = {};
    sim.Command("boot char S");
    reporter.onMessage = [&](const std::string& text) {
        if (text == str::IfeSwitchOn)
            sim.Command("boot on");
    };
    EXPECT_FALSE(Run(DownloadDevice{.pcConnected = false}));
    EXPECT_EQ(reporter.alerts, (std::vector<std::string>{Filled(str::DownloadFileNotFound, base + ".spb")}));
    EXPECT_EQ(Received('$'), 0);
    EXPECT_EQ(Received('('), 2);
    ExpectLinkRestored();
}

TEST_F(DownloadIfe, AbortLeavesTheBootLoader)
{
    WriteImages(".");
    reporter.abortOnProgressOf = 1; // during the data file
    EXPECT_FALSE(Run());
    EXPECT_TRUE(reporter.Listed(str::IfeBootAborted));
    EXPECT_EQ(Received(','), 0);
    EXPECT_EQ(Received('('), 2);
    ExpectLinkRestored();

    reporter = {};
    sim.ClearReceived();
    reporter.abortOnProgressOf = 2; // at the first flash step
    EXPECT_FALSE(Run());
    EXPECT_FALSE(reporter.Listed(str::IfeBootAborted));
    EXPECT_FALSE(reporter.Listed(str::IfeFlashComplete));
    EXPECT_EQ(Received('('), 2);
    EXPECT_EQ(boot->phase(), sim::BootLoader::Phase::Running);
    ExpectLinkRestored();
}

} // namespace

TEST(IfeSuffix, FromDeviceFlagsAndBootCharacter)
{
    struct Case {
        DownloadDevice device;
        const char* suffix;
    };
    const Case cases[] = {
        {{}, "."},
        {{.flag10 = true, .flag28 = true, .flag01 = true}, ".g"},
        {{.flag28 = true, .flag01 = true}, ".s"},
        {{.flag01 = true}, ".g"},
        {{.flag02 = true}, "."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IfeSuffix(c.device), c.suffix);
    EXPECT_EQ(IfeSuffixOfBootCharacter('A'), ".");
    EXPECT_EQ(IfeSuffixOfBootCharacter('B'), ".g");
    EXPECT_EQ(IfeSuffixOfBootCharacter('S'), ".s");
    EXPECT_EQ(IfeSuffixOfBootCharacter('a'), "");
}
