// The link against the simulator on a pseudo-terminal: telegrams acknowledged per second with
// the simulator answering at once, and with line-rate emulation the time for 200 control
// telegrams against the time their bytes take on the line.
//
// The simulator runs in a child process, so the CPU time measured here (getrusage of this
// process) is the link's alone. Goals: ratio >= 0.98 at 9600 and 19200 baud, >= 0.95 at 38400,
// link CPU below 2 % of the wall time.

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/parse_number.h"
#include "link/codec_link.h"
#include "sim/codec_sim.h"

using namespace velin;

namespace {

double CpuMs(int who)
{
    rusage u {};
    getrusage(who, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// The simulator in a child process, driven through its command lines over two pipes.
// Replies end with a line holding a single '.'.
class SimProcess {
public:
    static SimProcess& Instance()
    {
        static SimProcess p;
        return p;
    }

    const std::string& slave() const { return slave_; }

    std::string Command(const std::string& line)
    {
        const std::string l = line + "\n";
        if (write(cmd_, l.data(), l.size()) != static_cast<ssize_t>(l.size()))
            return "error: simulator gone";
        std::string reply;
        for (;;) {
            std::string r = ReadLine();
            if (r == "." || r.empty())
                return reply;
            reply += (reply.empty() ? "" : "\n") + r;
        }
    }

    ~SimProcess()
    {
        close(cmd_);
        waitpid(pid_, nullptr, 0);
    }

private:
    SimProcess()
    {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0)
            std::abort();
        pid_ = fork();
        if (pid_ == 0) {
            close(toChild[1]);
            close(fromChild[0]);
            RunChild(toChild[0], fromChild[1]);
            _exit(0);
        }
        close(toChild[0]);
        close(fromChild[1]);
        cmd_ = toChild[1];
        reply_ = fromChild[0];
        slave_ = ReadLine();
    }

    static void RunChild(int in, int out)
    {
        sim::CodecSimulator sim;
        std::string error;
        if (!sim.Start(&error))
            _exit(1);
        auto say = [out](const std::string& s) {
            const std::string l = s + "\n";
            [[maybe_unused]] ssize_t n = write(out, l.data(), l.size());
        };
        say(sim.SlavePath());
        std::string line;
        char c;
        while (read(in, &c, 1) == 1) {
            if (c != '\n') {
                line += c;
                continue;
            }
            // "cpu": this process's CPU time in ms, to show what the simulator itself costs.
            say(line == "cpu" ? std::to_string(CpuMs(RUSAGE_SELF)) : sim.Command(line));
            say(".");
            line.clear();
        }
        sim.Stop();
    }

    std::string ReadLine()
    {
        std::string s;
        char c;
        while (read(reply_, &c, 1) == 1 && c != '\n')
            s += c;
        return s;
    }

    pid_t pid_ = -1;
    int cmd_ = -1;
    int reply_ = -1;
    std::string slave_;
};

// A link on the simulator's slave that can wait for its queue-marker echo.
class BenchLink {
public:
    BenchLink(int baud, char parity)
    {
        link_.SetNotifyId(32800);
        link_.SetOwner([this](int) {
            std::lock_guard lock(m_);
            posted_ = true;
            cv_.notify_all();
        });
        ok_ = link_.Open(SimProcess::Instance().slave()) == 1;
        if (ok_)
            link_.Configure(baud, parity);
    }
    bool ok() const { return ok_; }
    CCodecLink& link() { return link_; }

    // Queues a marker and waits for its echo: everything queued before it is done.
    bool Drain(int timeoutMs)
    {
        link_.SendQueueMarker();
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            std::unique_ptr<TelegrammTyp> t;
            while (link_.FetchReceived(t))
                if (t->type() == tt::Echo)
                    return true;
            std::unique_lock lock(m_);
            if (!cv_.wait_until(lock, until, [&] { return posted_; }))
                return false;
            posted_ = false;
        }
    }

private:
    CCodecLink link_;
    std::mutex m_;
    std::condition_variable cv_;
    bool posted_ = false;
    bool ok_ = false;
};

const std::uint8_t kData4[] = {4, 0, 0, 0};

double SimCpuMs(SimProcess& sim) { return ParseDouble(sim.Command("cpu"), 0, 1e12).value_or(0); }

void BM_AckedTelegramsPerSecond(benchmark::State& state)
{
    SimProcess& sim = SimProcess::Instance();
    sim.Command("linerate off");
    BenchLink bl(38400, 'N');
    if (!bl.ok()) {
        state.SkipWithError("cannot open the simulator's port");
        return;
    }
    bl.link().SendControlTelegram(kData4);
    bl.Drain(5000); // the link is up before the clock starts

    constexpr int kBatch = 100;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            bl.link().SendControlTelegram(kData4);
        if (!bl.Drain(30000)) {
            state.SkipWithError("no echo");
            return;
        }
    }
    state.counters["telegrams/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBatch, benchmark::Counter::kIsRate);
}

// 200 control telegrams of four data bytes at a paced line rate.
void BM_LineRate(benchmark::State& state)
{
    const int baud = static_cast<int>(state.range(0));
    const char parity = static_cast<char>(state.range(1));
    SimProcess& sim = SimProcess::Instance();
    sim.Command("linerate " + std::to_string(baud) + " " + parity);
    BenchLink bl(baud, parity);
    if (!bl.ok()) {
        state.SkipWithError("cannot open the simulator's port");
        return;
    }
    bl.link().SendControlTelegram(kData4);
    bl.Drain(5000);

    constexpr int kCount = 200;
    const int bits = parity == 'N' ? 10 : 11;
    // Telegram L = 10 takes 13 bytes on the line, its acknowledgement (L = 7) 10 bytes.
    const double boundMs = kCount * (13.0 + 10.0) * bits * 1000.0 / baud;
    double wallMs = 0, cpuMs = 0, simCpuMs = 0;
    for (auto _ : state) {
        const double simCpu0 = SimCpuMs(sim);
        const double cpu0 = CpuMs(RUSAGE_SELF);
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kCount; ++i)
            bl.link().SendControlTelegram(kData4);
        if (!bl.Drain(static_cast<int>(boundMs * 3) + 5000)) {
            state.SkipWithError("no echo");
            return;
        }
        wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        cpuMs = CpuMs(RUSAGE_SELF) - cpu0;
        simCpuMs = SimCpuMs(sim) - simCpu0;
        state.SetIterationTime(wallMs / 1000.0);
    }
    sim.Command("linerate off");
    state.counters["line_bound_ms"] = boundMs;
    state.counters["wall_ms"] = wallMs;
    state.counters["ratio"] = boundMs / wallMs;        // goal >= 0.95
    state.counters["link_cpu_pct"] = 100.0 * cpuMs / wallMs; // goal < 2
    state.counters["sim_cpu_pct"] = 100.0 * simCpuMs / wallMs;
    state.SetLabel(std::to_string(baud) + " 8" + parity + "1");
}

} // namespace

BENCHMARK(BM_AckedTelegramsPerSecond)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineRate)->ArgNames({"baud", "parity"})->Args({9600, 'O'})->Args({19200, 'N'})->Args({38400, 'N'})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The simulator's process is forked before this one starts any thread.
    SimProcess::Instance();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
