// The program at rest: rozadediz on the offscreen platform polling velin-sim for a minute.
// Prints its CPU time as a share of one core and its peak resident memory.
// Goals: under 0.5 % of one core, under 80 MB resident.
//
// The figures count only when the program was connected to the simulator all the while, so the
// run fails (exit 1, with the reason) unless the simulator's trace shows that the program's link
// came up before the measurement (it then resets the signal outputs, [26, 16, 0, 0]), that the
// simulator acknowledged and answered polls throughout, and that the link neither came up again
// nor had to repeat telegrams the program did not see acknowledged.
//
//   build/bench/bench_poll_cpu [seconds]      (default 60; VELIN_BENCH_SECONDS works too)

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/parse_number.h"
#include "app/timing.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kMaxSeconds = 24 * 3600;
// Start-up of both programs, and the program's first fast poll cycle once its link is up.
constexpr auto kSimStartLimit = std::chrono::seconds(5);
constexpr auto kLinkUpLimit = std::chrono::seconds(20);
constexpr auto kSettle = std::chrono::seconds(5);

// The simulator's trace lines (velin-sim --trace) that tell how the link is doing.
constexpr std::string_view kSlaveLine = "velin-sim: slave ";
constexpr std::string_view kFromProgram = "velin-sim: < ";
constexpr std::string_view kLinkUp = "velin-sim: < l 10 1A 10 00 00";
constexpr std::string_view kAccepted = "velin-sim: > x 7 01";
constexpr std::string_view kStatusReport = "velin-sim: > l ";
constexpr std::string_view kExtensionReport = "velin-sim: > A5 ";

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Starts argv[0] with env added; stdout goes to *out when given (else /dev/null), stdin reads
// from a pipe kept open in *in when given (else /dev/null).
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int* out = nullptr,
            int* in = nullptr)
{
    int outPipe[2] = {-1, -1};
    int inPipe[2] = {-1, -1};
    if ((out && pipe2(outPipe, O_CLOEXEC) != 0) || (in && pipe2(inPipe, O_CLOEXEC) != 0))
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        for (const auto& e : env)
            putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        if (in) {
            dup2(inPipe[0], STDIN_FILENO);
            close(inPipe[1]);
        } else if (!freopen("/dev/null", "r", stdin)) {
            _exit(127);
        }
        if (out) {
            dup2(outPipe[1], STDOUT_FILENO);
            close(outPipe[0]);
        } else if (!freopen("/dev/null", "w", stdout)) {
            _exit(127);
        }
        execv(args[0], args.data());
        _exit(127);
    }
    if (out) {
        close(outPipe[1]);
        *out = outPipe[0];
    }
    if (in) {
        close(inPipe[0]);
        *in = inPipe[1];
    }
    return pid;
}

// User plus system time of a process, in seconds; nullopt when /proc does not tell.
std::optional<double> CpuSeconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    const auto close = line.rfind(')');
    if (close == std::string::npos || close + 2 > line.size())
        return std::nullopt;
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    std::optional<std::int64_t> utime, stime;
    for (int i = 3; rest >> field && i <= 15; ++i) {
        if (i == 14)
            utime = velin::ParseInt(field, 0, INT64_MAX);
        if (i == 15)
            stime = velin::ParseInt(field, 0, INT64_MAX);
    }
    if (!utime || !stime)
        return std::nullopt;
    return static_cast<double>(*utime + *stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::optional<std::int64_t> PeakRssKb(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (StartsWith(line, "VmHWM:"))
            return velin::ParseLeadingInt(std::string_view(line).substr(6), 0, INT64_MAX);
    return std::nullopt;
}

// What the simulator prints, line by line, with the time each line came.
class SimOutput {
public:
    struct Line {
        Clock::time_point at;
        std::string text;
    };

    explicit SimOutput(int fd) : fd_(fd), reader_([this] { Read(); }) {}
    ~SimOutput()
    {
        reader_.join(); // ends when the simulator has gone and the pipe is at its end
        close(fd_);
    }

    // Waits until a line starting with prefix has come, for at most limit; the line or nullopt.
    std::optional<Line> WaitFor(std::string_view prefix, Clock::duration limit)
    {
        std::unique_lock lock(m_);
        std::optional<Line> found;
        cv_.wait_for(lock, limit, [&] {
            for (const Line& l : lines_)
                if (StartsWith(l.text, prefix)) {
                    found = l;
                    return true;
                }
            return ended_;
        });
        return found;
    }
    std::vector<Line> Between(Clock::time_point from, Clock::time_point to) const
    {
        std::lock_guard lock(m_);
        std::vector<Line> out;
        for (const Line& l : lines_)
            if (l.at >= from && l.at <= to)
                out.push_back(l);
        return out;
    }

private:
    void Read()
    {
        std::string pending;
        char buf[4096];
        for (ssize_t n; (n = read(fd_, buf, sizeof buf)) > 0;) {
            pending.append(buf, static_cast<std::size_t>(n));
            const auto now = Clock::now();
            std::lock_guard lock(m_);
            for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1))
                lines_.push_back({now, pending.substr(0, nl)});
            cv_.notify_all();
        }
        std::lock_guard lock(m_);
        ended_ = true;
        cv_.notify_all();
    }

    int fd_;
    mutable std::mutex m_;
    std::condition_variable cv_;
    std::vector<Line> lines_;
    bool ended_ = false;
    std::thread reader_;
};

// Why the lines of the measurement do not show a program connected throughout; empty when they do.
std::string NotConnectedReason(const std::vector<SimOutput::Line>& lines, double seconds)
{
    int linkUps = 0, accepted = 0, reports = 0, repeats = 0;
    const SimOutput::Line* previous = nullptr;
    // The link repeats a telegram after one acknowledgement wait without the acknowledgement;
    // the poll cycle sends the same request twice at most one slow period apart, which is shorter.
    const auto repeatFrom = std::chrono::milliseconds(velin::Times().ackWait * 95 / 100);
    const auto repeatTo = std::chrono::milliseconds(velin::Times().ackWait * 2);
    for (const SimOutput::Line& l : lines) {
        if (StartsWith(l.text, kFromProgram)) {
            if (l.text == kLinkUp)
                ++linkUps;
            if (previous && previous->text == l.text && l.at - previous->at >= repeatFrom &&
                l.at - previous->at <= repeatTo)
                ++repeats;
            previous = &l;
        } else if (l.text == kAccepted) {
            ++accepted;
        } else if (StartsWith(l.text, kStatusReport) || StartsWith(l.text, kExtensionReport)) {
            ++reports;
        }
    }
    // Connected, the program sends one request per slow poll period; half of that is plenty.
    const int enough = static_cast<int>(seconds * 1000 / velin::Times().pollSlow / 2);
    if (accepted < enough)
        return "the simulator accepted " + std::to_string(accepted) + " telegrams (connected, at least " +
               std::to_string(enough) + ")";
    if (reports == 0)
        return "the simulator answered no poll request";
    if (linkUps > 0)
        return "the program's link came up again during the measurement, so it had been down";
    // One repeat may be two requests that a slow timer moved apart; more are the link's retries.
    if (repeats > 1)
        return std::to_string(repeats) + " telegrams came again after an acknowledgement wait: the program "
               "did not see the simulator's acknowledgements";
    return {};
}

int Fail(const std::string& why)
{
    std::fprintf(stderr, "bench_poll_cpu: %s\n", why.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const char* secondsText = argc > 1 ? argv[1] : std::getenv("VELIN_BENCH_SECONDS");
    int seconds = 60;
    if (secondsText) {
        const auto n = velin::ParseInt(secondsText, 1, kMaxSeconds);
        if (!n) {
            std::fprintf(stderr, "bench_poll_cpu: the measurement takes 1 ... %d seconds, not \"%s\"\n", kMaxSeconds,
                         secondsText);
            return 2;
        }
        seconds = static_cast<int>(*n);
    }
    const fs::path build = fs::canonical("/proc/self/exe").parent_path().parent_path();
    const fs::path home = fs::temp_directory_path() / ("rozadediz-bench-" + std::to_string(getpid()));
    fs::create_directories(home);
    const std::string link = (home / "codec").string();

    int simOut = -1, simIn = -1;
    const pid_t sim = Spawn({(build / "velin-sim").string(), "--link", link, "--trace"}, {}, &simOut, &simIn);
    if (sim < 0)
        return Fail("cannot start velin-sim");
    pid_t app = -1;
    int code = 0;
    {
        SimOutput simLines(simOut);
        auto run = [&]() -> int {
            if (!simLines.WaitFor(kSlaveLine, kSimStartLimit) || !fs::exists(fs::symlink_status(link)))
                return Fail("velin-sim did not start (no slave line, no link at " + link + ")");
            std::ofstream(home / "rozadediz.ini") << "[Ports]\nCodec1Port=" << link << "\n";

            const std::string homeEnv = "ROZADEDIZ_HOME=" + home.string();
            const std::string xdg = "XDG_CONFIG_HOME=" + home.string();
            app = Spawn({(build / "rozadediz").string(), (home / "rozadediz.ini").string()},
                        {"QT_QPA_PLATFORM=offscreen", homeEnv, xdg});
            if (app < 0)
                return Fail("cannot start rozadediz");

            if (!simLines.WaitFor(kLinkUp, kLinkUpLimit))
                return Fail("rozadediz did not connect to velin-sim within 20 s: no acknowledged telegram brought "
                            "its link up");
            std::this_thread::sleep_for(kSettle);
            const auto cpu0 = CpuSeconds(app);
            const auto t0 = Clock::now();
            std::this_thread::sleep_for(std::chrono::seconds(seconds));
            const auto cpu1 = CpuSeconds(app);
            const auto t1 = Clock::now();
            const auto rssKb = PeakRssKb(app);
            if (waitpid(app, nullptr, WNOHANG) != 0 || !cpu0 || !cpu1 || !rssKb)
                return Fail("rozadediz ended during the measurement");
            const double wall = std::chrono::duration<double>(t1 - t0).count();

            std::printf("rozadediz polling velin-sim for %.0f s: CPU %.3f %% of one core (goal < 0.5 %%), "
                        "peak resident %.1f MB (goal < 80 MB)\n",
                        wall, 100.0 * (*cpu1 - *cpu0) / wall, static_cast<double>(*rssKb) / 1024.0);
            std::fflush(stdout);
            if (const std::string why = NotConnectedReason(simLines.Between(t0, t1), wall); !why.empty())
                return Fail("the figures do not count, the program was not connected all the while: " + why);
            return 0;
        };
        code = run();

        if (app > 0) {
            kill(app, SIGTERM);
            waitpid(app, nullptr, 0);
        }
        close(simIn);
        kill(sim, SIGTERM);
        waitpid(sim, nullptr, 0);
    }
    fs::remove_all(home);
    return code;
}
