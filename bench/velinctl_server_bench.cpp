// velinctl through a sharing server against velinctl on the port: the wall time of
// `status --server` as a ratio to the direct `status` (goal <= 1.2), the CPU share of each status
// run, and the CPU share of `monitor --server` while it waits (goal < 1 %).
//
// Two simulators: one behind rozadediz as the server (offscreen, its own program directory with
// an access list that admits 127.0.0.1), one for the direct query.
//
//   build/bench/bench_velinctl_server [runs] [monitor-seconds]     (default 5 and 10)

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/parse_number.h"
#include "net/access_list.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Times velinctl as a child process, once through a sharing server and once directly on a
// simulator's port, and compares wall and CPU time. main starts two simulators, so the two ways
// never share a codec; measure waits for their links, writes the access list and settings, starts
// the server and repeats a status query until one succeeds. RunChild then yields the exit code and
// times of each velinctl run, which measure sums and prints. Each return from measure leads to the
// same clean-up in main, which ends the long-running children before it removes their directory.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& cwd)
{
    const pid_t pid = fork();
    if (pid == 0) {
        for (const auto& e : env)
            putenv(const_cast<char*>(e.c_str()));
        // Done after the fork, so the benchmark's own working directory stays as it is.
        if (chdir(cwd.c_str()) != 0)
            _exit(127);
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        if (!freopen("/dev/null", "r", stdin) || !freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr))
            _exit(127);
        execv(args[0], args.data());
        // Reached when execv fails; RunChild then reports code 127, like a shell does for a
        // command it cannot find.
        _exit(127);
    }
    return pid;
}

// The result of one child. code stays -1 unless the child exits by itself, so death by a signal is
// never mistaken for success.
struct Run {
    int code = -1;
    double wall = 0, cpu = 0; // seconds
};

// For example, 1 s and 250000 microseconds give 1.25.
double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

// Runs to its end, or is sent SIGTERM after stopAfter (when given).
Run RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& cwd,
             std::optional<std::chrono::milliseconds> stopAfter = std::nullopt)
{
    Run r;
    const auto t0 = Clock::now();
    const pid_t pid = Spawn(argv, env, cwd);
    if (stopAfter) {
        // The sleep lasts its full time even when the child ends sooner, so wall is never shorter
        // than stopAfter. Signalling an ended child does no harm here: its pid stays reserved
        // until wait4 below reaps it.
        std::this_thread::sleep_for(*stopAfter);
        kill(pid, SIGTERM);
    }
    int status = 0;
    // wait4 reports the usage of this one child. The running total for all children would mix in
    // the earlier runs.
    rusage use {};
    if (wait4(pid, &status, 0, &use) == pid && WIFEXITED(status))
        r.code = WEXITSTATUS(status);
    // Wall time covers fork, program start and exit as well as the query itself, for both ways
    // alike.
    r.wall = std::chrono::duration<double>(Clock::now() - t0).count();
    r.cpu = Seconds(use.ru_utime) + Seconds(use.ru_stime);
    return r;
}

bool WaitForPath(const fs::path& p, std::chrono::seconds limit)
{
    const auto until = Clock::now() + limit;
    while (Clock::now() < until) {
        // symlink_status looks at the link itself and does not follow it, so the path counts as
        // soon as the link has been made.
        if (fs::exists(fs::symlink_status(p)))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

int Fail(const std::string& why)
{
    std::fprintf(stderr, "bench_velinctl_server: %s\n", why.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const auto runs = argc > 1 ? velin::ParseInt(argv[1], 1, 1000) : decltype(velin::ParseInt("", 0, 0))(5);
    const auto monitorSeconds = argc > 2 ? velin::ParseInt(argv[2], 1, 3600) : decltype(velin::ParseInt("", 0, 0))(10);
    if (!runs || !monitorSeconds)
        return Fail("usage: bench_velinctl_server [runs 1...1000] [monitor-seconds 1...3600]");
    const fs::path build = fs::canonical("/proc/self/exe").parent_path().parent_path();
    const fs::path home = fs::temp_directory_path() / ("velinctl-server-bench-" + std::to_string(getpid()));
    fs::create_directories(home);
    // Gives a base from 20000 to 39999 that differs between most runs at the same time: pid 54321
    // leaves 14321, so the base is 34321.
    const int basePort = 20000 + getpid() % 20000;
    const fs::path serverCodec = home / "server-codec", directCodec = home / "direct-codec";
    // Goes to the server alone; the velinctl runs get no extra environment and find their settings
    // through --settings.
    const std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "ROZADEDIZ_HOME=" + home.string(),
                                          "XDG_CONFIG_HOME=" + home.string()};

    const pid_t sim1 = Spawn({(build / "velin-sim").string(), "--link", serverCodec.string()}, {}, home);
    const pid_t sim2 = Spawn({(build / "velin-sim").string(), "--link", directCodec.string()}, {}, home);
    pid_t server = -1;
    int code = 0;
    auto measure = [&]() -> int {
        if (!WaitForPath(serverCodec, std::chrono::seconds(5)) || !WaitForPath(directCodec, std::chrono::seconds(5)))
            return Fail("velin-sim did not start");
        velin::CAccessList list;
        list.Insert(velin::CIPAdresse::Make(127, 0, 0, 1, "bench", 1));
        if (!list.Save((home / velin::kAccessListFile).string()))
            return Fail("cannot write the access list");
        // The stream is a temporary and closes at the end of the statement, so the settings are on
        // hand before the server is started.
        std::ofstream(home / "rozadediz.ini") << "[Ports]\nCodec1Port=" << serverCodec.string()
                                              << "\nNetwork=1\nServer=1\n[Network]\nBasePort=" << basePort << "\n";
        server = Spawn({(build / "rozadediz").string(), (home / "rozadediz.ini").string()}, env, home);
        const std::string settings = (home / "velinctl.ini").string();
        // velinctl must be given the same base port as the server, or the two would not meet.
        std::ofstream(settings) << "[Network]\nBasePort=" << basePort << "\n";
        const std::vector<std::string> viaServer = {(build / "velinctl").string(), "--settings", settings, "--server",
                                                    "127.0.0.1", "status"};
        const std::vector<std::string> direct = {(build / "velinctl").string(), "--settings", settings, "--port",
                                                 directCodec.string(), "status"};
        // Until the server answers for its codec.
        const auto until = Clock::now() + std::chrono::seconds(30);
        // Each attempt is a complete status run, and a code other than 0, including -1, means not
        // ready yet. The deadline is looked at between attempts and does not cut a running one
        // short.
        while (RunChild(viaServer, {}, home).code != 0)
            if (Clock::now() > until)
                return Fail("the server did not come up within 30 s");

        double serverWall = 0, serverCpu = 0, directWall = 0, directCpu = 0;
        // The two ways take turns, so a change in the machine's load during the series touches
        // both sums. One failed query ends the benchmark, because its time would not be
        // comparable.
        for (auto i = *runs; i > 0; --i) {
            const Run s = RunChild(viaServer, {}, home);
            const Run d = RunChild(direct, {}, home);
            if (s.code != 0 || d.code != 0)
                return Fail("a status query was not OK (server " + std::to_string(s.code) + ", direct " +
                            std::to_string(d.code) + ")");
            serverWall += s.wall;
            serverCpu += s.cpu;
            directWall += d.wall;
            directCpu += d.cpu;
        }
        // monitor is ended by SIGTERM after the given time. The exit code printed for it is -1 if
        // the signal killed it and its own code if it handled the signal and exited.
        const Run m = RunChild({(build / "velinctl").string(), "--settings", settings, "--server", "127.0.0.1", "monitor"},
                               {}, home, std::chrono::milliseconds(*monitorSeconds * 1000));
        const double n = static_cast<double>(*runs);
        // The ratio of the sums equals the ratio of the averages. Five runs adding up to 6.0 s and
        // 5.0 s print as 1.20 s, 1.00 s and ratio 1.20.
        std::printf("status --server %.2f s, direct %.2f s: ratio %.2f (goal <= 1.2)\n", serverWall / n,
                    directWall / n, serverWall / directWall);
        // Each share relates to the runs' own wall time: 0.03 s of CPU in 6.0 s is 0.50 %.
        std::printf("status CPU: --server %.2f %%, direct %.2f %% of its run (goal < 1 %%)\n",
                    100.0 * serverCpu / serverWall, 100.0 * directCpu / directWall);
        std::printf("monitor --server for %.1f s: CPU %.2f %% of one core (goal < 1 %%), exit %d\n", m.wall,
                    100.0 * m.cpu / m.wall, m.code);
        return 0;
    };
    code = measure();
    // The server goes before the simulators it may still be polling. A pid of -1 means not started
    // and must be skipped, since kill would take it as every process within reach.
    for (pid_t p : {server, sim1, sim2}) {
        if (p > 0) {
            kill(p, SIGTERM);
            waitpid(p, nullptr, 0);
        }
    }
    fs::remove_all(home);
    return code;
}
