// The Codec board and the S0 board downloads against the simulator with line-rate emulation at
// 19200 baud: the time the image pieces take against the protocol bound, and the share of one
// CPU the worker thread uses meanwhile. Each piece is one exchange: its telegram (L + 3 bytes
// on the line), the codec's acknowledgement and the board's answer (which the PC does not
// acknowledge), 10 bits a byte. The fixed pauses around the transfer are cut to 1 ms.
//
//   bench_board_download [KiB]   (image size, default 16)
//
// Goals: ratio >= 0.97 for both boards, worker CPU below 1 %. Exit status 1 when a download failed.

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bench/clocks.h"
#include "app/parse_number.h"
#include "app/timing.h"
#include "download/board_download.h"
#include "download/board_telegrams.h"
#include "res/strings.h"
#include "download/image_files.h"
#include "link/codec_link.h"
#include "sim/board_download.h"
#include "sim/codec_sim.h"

using namespace velin;
using velin::bench::ThreadCpuSeconds;
using velin::bench::WallSeconds;

namespace {

constexpr int kBaud = 19200;
constexpr double kBitsPerByte = 10; // no parity
constexpr std::size_t kAckBytes = 10; // L = 7 on the line

// Runs on the worker thread: the measured span starts at one message and ends at another
// message or at the reset question.
class SpanReporter : public DownloadReporter {
public:
    SpanReporter(std::string from, std::string to) : from_(std::move(from)), to_(std::move(to)) {}
    void Message(const std::string& text) override
    {
        if (text.rfind(from_, 0) == 0 && wall0 == 0)
            Mark(wall0, cpu0);
        else if (!to_.empty() && text.rfind(to_, 0) == 0 && wall1 == 0)
            Mark(wall1, cpu1);
    }
    void Progress(int, int) override {}
    void CrcErrors(int count) override { crcErrors = count; }
    bool Running() const override { return true; }
    bool Ask(const std::string&) override
    {
        if (wall1 == 0)
            Mark(wall1, cpu1);
        return false;
    }
    void Alert(const std::string& text) override { std::printf("  [%s]\n", text.c_str()); }

    double Took() const { return wall1 - wall0; }
    double CpuPercent() const { return (cpu1 - cpu0) / Took() * 100; }

    double wall0 = 0, wall1 = 0, cpu0 = 0, cpu1 = 0;
    int crcErrors = 0;

private:
    static void Mark(double& wall, double& cpu)
    {
        wall = WallSeconds();
        cpu = ThreadCpuSeconds();
    }
    std::string from_, to_;
};

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> Image(std::size_t size, unsigned seed)
{
    std::vector<std::uint8_t> v(size);
    std::minstd_rand rng(seed);
    for (auto& b : v)
        b = static_cast<std::uint8_t>(rng());
    return v;
}

// Directory files with no data (an end entry and the trailer) and a controller image of size bytes.
void WriteCodecSet(const std::string& base, std::size_t size)
{
    std::vector<std::uint8_t> directory(kDirectoryEntrySize, 0);
    directory.insert(directory.end(), {0, 0xEE});
    for (int k = 0; k < kDirectoryFileCount; ++k)
        WriteFile(CodecFileName(base, k), directory);
    WriteFile(CodecFileName(base, kControllerFile), Image(size, 3));
}

// The controller's start telegram, its pieces and its end telegram, each with the ack and the
// '+' answer (L = 7).
double CodecBoundSeconds(std::size_t size)
{
    const std::size_t perExchange = kAckBytes + 10;
    std::uint64_t bytes = ControllerStartTelegram(size).size() + 3 + perExchange;
    for (std::size_t done = 0; done < size; done += kCodecPiece) {
        const std::vector<std::uint8_t> piece(std::min(kCodecPiece, size - done));
        bytes += ControllerDataTelegram(piece).size() + 3 + perExchange;
    }
    bytes += ControllerEndTelegram(0).size() + 3 + perExchange;
    return bytes * kBitsPerByte / kBaud;
}

// The header asks for the 1TR6 image only.
void WriteS0Set(const std::string& base, std::size_t size)
{
    std::vector<std::uint8_t> header(kS0HeaderBytes, 0);
    header[0] = 1;
    WriteFile(S0HeaderFile(base), header);
    WriteFile(S0Image1tr6File(base), Image(size, 5));
}

// Each image piece with its ack and the board's window answer (L = 8).
double S0BoundSeconds(std::size_t size)
{
    std::uint64_t bytes = 0;
    for (std::size_t done = 0; done < size; done += kS0Piece) {
        const std::vector<std::uint8_t> piece(std::min(kS0Piece, size - done));
        bytes += S0ImageTelegram(0, kS0Image1tr6, 0, piece).size() + 3 + kAckBytes + 11;
    }
    return bytes * kBitsPerByte / kBaud;
}

struct Result {
    bool ok = false;
    double took = 0, bound = 0, cpu = 0;
    int crcErrors = 0;
};

Result Run(const std::string& port, const std::function<bool(CCodecLink&, SpanReporter&)>& download,
           SpanReporter& reporter, double bound)
{
    CCodecLink link;
    link.SetOwner([](int) {});
    if (link.Open(port) != 1 || link.Configure(kBaud, 'N') != 1) {
        std::fprintf(stderr, "cannot open %s\n", port.c_str());
        return {};
    }
    bool ok = false;
    std::thread worker([&] { ok = download(link, reporter); });
    worker.join();
    link.Close();
    Result r;
    r.ok = ok && reporter.wall0 > 0 && reporter.wall1 > reporter.wall0;
    if (r.ok) {
        r.took = reporter.Took();
        r.bound = bound;
        r.cpu = reporter.CpuPercent();
        r.crcErrors = reporter.crcErrors;
    }
    return r;
}

bool Print(const char* board, const Result& r)
{
    if (!r.ok) {
        std::printf("%s board: download failed\n", board);
        return false;
    }
    std::printf("%s board: %.2f s, protocol bound %.2f s, ratio %.3f (goal >= 0.97), worker CPU %.3f %% (goal < 1 %%)"
                ", CRC errors %d\n",
                board, r.took, r.bound, r.bound / r.took, r.cpu, r.crcErrors);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const auto kib = argc > 1 ? ParseInt(argv[1], 1, 4096) : std::optional<std::int64_t>(16);
    if (!kib) {
        std::fprintf(stderr, "usage: bench_board_download [KiB]   (1 ... 4096, default 16)\n");
        return 2;
    }
    const std::size_t size = static_cast<std::size_t>(*kib) * 1024;

    Timing t;
    t.boardSwitchPump = t.boardStartPump = t.boardEndPump = 1;
    t.boardResetPump = t.boardRebootPump = t.boardFailurePump = 1;
    t.s0DrainPump = 1;
    UseTimes(t);

    char dirTemplate[] = "/tmp/velin-board-bench-XXXXXX";
    if (!mkdtemp(dirTemplate))
        return 2;
    const std::string codecBase = std::string(dirTemplate) + "/la_v";
    const std::string s0Base = std::string(dirTemplate) + "/s0";
    WriteCodecSet(codecBase, size);
    WriteS0Set(s0Base, size);

    sim::CodecSimulator sim;
    sim::InstallBoardDownload(sim);
    sim.SetLineRate(0, 'N'); // the rate the program sets on its port
    sim::Faults f = sim.faults();
    f.lineRate = true;
    sim.SetFaults(f);
    std::string error;
    if (!sim.Start(&error)) {
        std::fprintf(stderr, "simulator: %s\n", error.c_str());
        return 2;
    }

    std::printf("board downloads of %zu KiB images at %d baud\n", size / 1024, kBaud);
    SpanReporter codecReporter(str::Fill(str::FileLine, CodecFileName(codecBase, kControllerFile)), "");
    const Result codec = Run(
        sim.SlavePath(),
        [&](CCodecLink& link, SpanReporter& r) { return DownloadCodecSet(link, link, codecBase, {}, GroupFilter::All, r); },
        codecReporter, CodecBoundSeconds(size));
    SpanReporter s0Reporter(str::Fill(str::S0Transfer, S0Image1tr6File(s0Base)), str::S0Programming);
    const Result s0 = Run(
        sim.SlavePath(), [&](CCodecLink& link, SpanReporter& r) { return DownloadS0(link, link, s0Base, r); }, s0Reporter,
        S0BoundSeconds(size));
    sim.Stop();

    for (int k = 0; k <= kControllerFile; ++k)
        std::remove(CodecFileName(codecBase, k).c_str());
    std::remove(S0HeaderFile(s0Base).c_str());
    std::remove(S0Image1tr6File(s0Base).c_str());
    rmdir(dirTemplate);

    const bool codecOk = Print("Codec", codec);
    const bool s0Ok = Print("S0", s0);
    return codecOk && s0Ok ? 0 : 1;
}
