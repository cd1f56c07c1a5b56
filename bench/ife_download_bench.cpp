// The IFE download's DSP load against the simulator's boot loader with line-rate emulation at
// 19200 baud: the time the program file takes against the protocol bound (each piece's
// telegram bytes with start byte and checksum, plus its one answer byte, 10 bits each), and
// the share of one CPU the worker thread uses meanwhile.
//
//   bench_ife_download [KiB]   (default 256)
//
// Goals: ratio >= 0.90, worker CPU below 2 %. Exit status 1 when the download failed.

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bench/clocks.h"
#include "app/parse_number.h"
#include "download/dsp_image.h"
#include "download/ife_boot.h"
#include "link/codec_link.h"
#include "res/strings.h"
#include "sim/codec_sim.h"

using namespace velin;
using velin::bench::ThreadCpuSeconds;
using velin::bench::WallSeconds;

namespace {

constexpr int kBaud = 19200;

// Called on the worker thread: marks the start and end of the program file's load.
class TimingReporter : public DownloadReporter {
public:
    explicit TimingReporter(sim::CodecSimulator& sim) : sim_(sim) {}
    void Message(const std::string& text) override
    {
        std::printf("  %s\n", text.c_str());
        if (text == str::IfeSwitchOn)
            sim_.Command("boot on");
        if (text == str::IfeLoadingDsp) {
            wall0 = WallSeconds();
            cpu0 = ThreadCpuSeconds();
        } else if (wall1 == 0 && text.find("CRC-Errors") != std::string::npos) {
            wall1 = WallSeconds();
            cpu1 = ThreadCpuSeconds();
        }
    }
    void Progress(int, int) override {}
    void CrcErrors(int) override {}
    bool Running() const override { return true; }
    bool Ask(const std::string&) override { return false; }
    void Alert(const std::string& text) override { std::printf("  [%s]\n", text.c_str()); }

    double wall0 = 0, wall1 = 0, cpu0 = 0, cpu1 = 0;

private:
    sim::CodecSimulator& sim_;
};

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

} // namespace

int main(int argc, char** argv)
{
    const auto kib = argc > 1 ? ParseInt(argv[1], 1, 16384) : std::optional<std::int64_t>(256);
    if (!kib) {
        std::fprintf(stderr, "usage: bench_ife_download [KiB]   (1 ... 16384, default 256)\n");
        return 2;
    }
    const std::size_t size = static_cast<std::size_t>(*kib) * 1024;

    char dirTemplate[] = "/tmp/velin-ife-bench-XXXXXX";
    if (!mkdtemp(dirTemplate))
        return 2;
    const std::string base = std::string(dirTemplate) + "/ife_m";
    std::vector<std::uint8_t> program(size);
    std::minstd_rand rng(7);
    for (auto& b : program)
        b = static_cast<std::uint8_t>(rng());
    WriteFile(base + ".pb", program);
    WriteFile(base + ".yb", std::vector<std::uint8_t>(kDspPieceSize, 0x5A));

    sim::CodecSimulator sim;
    sim.InstallBootLoader();
    sim.Command("boot off");
    sim.SetLineRate(0, 'N'); // the rate the program sets on its port
    sim::Faults f = sim.faults();
    f.lineRate = true;
    sim.SetFaults(f);
    std::string error;
    if (!sim.Start(&error)) {
        std::fprintf(stderr, "simulator: %s\n", error.c_str());
        return 2;
    }
    CCodecLink link;
    link.SetOwner([](int) {});
    if (link.Open(sim.SlavePath()) != 1 || link.Configure(9600, 'O') != 1) {
        std::fprintf(stderr, "cannot open %s\n", sim.SlavePath().c_str());
        return 2;
    }

    std::printf("IFE download of a %zu KiB program image at %d baud\n", size / 1024, kBaud);
    TimingReporter reporter(sim);
    bool ok = false;
    std::thread worker([&] { ok = BootAndFlash(link, base, DownloadDevice{.pcConnected = false}, reporter); });
    worker.join();
    link.Close();
    sim.Stop();
    std::remove((base + ".pb").c_str());
    std::remove((base + ".yb").c_str());
    rmdir(dirTemplate);
    if (!ok || reporter.wall1 <= reporter.wall0) {
        std::printf("download failed\n");
        return 1;
    }

    std::uint64_t lineBytes = 0;
    for (std::size_t done = 0; done < size; done += kDspPieceSize) {
        const std::size_t n = std::min(kDspPieceSize, size - done);
        lineBytes += 1 + 12 + n + 2 + 1; // start byte, telegram, checksum, answer
    }
    const double bound = lineBytes * 10.0 / kBaud;
    const double took = reporter.wall1 - reporter.wall0;
    const double cpu = (reporter.cpu1 - reporter.cpu0) / took * 100;
    std::printf("program file: %.2f s, protocol bound %.2f s, ratio %.3f (goal >= 0.90)\n", took, bound, bound / took);
    std::printf("worker CPU: %.3f %% (goal < 2 %%)\n", cpu);
    return 0;
}
