// The program at rest: rozadediz on the offscreen platform polling velin-sim for a minute.
// Prints its CPU time as a share of one core and its peak resident memory.
// Goals: under 0.5 % of one core, under 80 MB resident.
//
//   build/bench/bench_poll_cpu [seconds]      (default 60; VELIN_BENCH_SECONDS works too)

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env)
{
    const pid_t pid = fork();
    if (pid == 0) {
        for (const auto& e : env)
            putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        freopen("/dev/null", "r", stdin);
        freopen("/dev/null", "w", stdout);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// User plus system time of a process, in seconds.
double CpuSeconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; rest >> field; ++i) {
        if (i == 14)
            utime = std::stoull(field);
        if (i == 15) {
            stime = std::stoull(field);
            break;
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long PeakRssKb(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int seconds = 60;
    if (const char* env = std::getenv("VELIN_BENCH_SECONDS"))
        seconds = std::atoi(env);
    if (argc > 1)
        seconds = std::atoi(argv[1]);
    const fs::path build = fs::canonical("/proc/self/exe").parent_path().parent_path();
    const fs::path home = fs::temp_directory_path() / ("rozadediz-bench-" + std::to_string(getpid()));
    fs::create_directories(home);
    const std::string link = (home / "codec").string();

    const pid_t sim = Spawn({(build / "velin-sim").string(), "--link", link}, {});
    for (int i = 0; i < 100 && !fs::exists(link); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ofstream(home / "rozadediz.ini") << "[Ports]\nCodec1Port=" << link << "\n";

    const std::string homeEnv = "ROZADEDIZ_HOME=" + home.string();
    const std::string xdg = "XDG_CONFIG_HOME=" + home.string();
    const pid_t app = Spawn({(build / "rozadediz").string(), (home / "rozadediz.ini").string()},
                            {"QT_QPA_PLATFORM=offscreen", homeEnv, xdg});

    // Let start-up and the first fast poll cycle pass before measuring the steady state.
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const double cpu0 = CpuSeconds(app);
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double cpu1 = CpuSeconds(app);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const long rssKb = PeakRssKb(app);
    const bool running = waitpid(app, nullptr, WNOHANG) == 0;

    std::printf("rozadediz polling velin-sim for %.0f s: CPU %.3f %% of one core (goal < 0.5 %%), "
                "peak resident %.1f MB (goal < 80 MB)%s\n",
                wall, 100.0 * (cpu1 - cpu0) / wall, rssKb / 1024.0, running ? "" : "  [program exited early]");

    kill(app, SIGTERM);
    kill(sim, SIGTERM);
    waitpid(app, nullptr, 0);
    waitpid(sim, nullptr, 0);
    fs::remove_all(home);
    return running ? 0 : 1;
}
