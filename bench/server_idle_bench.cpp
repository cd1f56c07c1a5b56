// rozadediz-server at rest: it polls a simulator with its metrics endpoint on, nobody else talks
// to it. Prints its CPU share of one core over the idle time (goal < 0.3 %), its resident memory
// now and at its peak (goal < 20 MB), the median of a series of scrapes over loopback, a new
// connection each (goal < 5 ms), and how long it takes to end on SIGTERM after them.
//
//   build/bench/bench_server_idle [SECONDS] [SCRAPES]     (default 20 and 200)

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/parse_number.h"
#include "net/access_list.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Starts a simulator and the server as child processes in a temporary directory and measures the
// server from outside, through /proc, HTTP scrapes and signals. main picks the ports and starts
// the simulator; measure then writes the access list and the settings, starts the server and polls
// its metrics until the codec link is up. CPU time and memory are read before the series of
// scrapes, so the scrapes do not count as idle load, and the timed SIGTERM comes last. measure
// leaves by return on success and failure alike, so main can end the children and then remove the
// directory.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& cwd)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // putenv keeps the pointer instead of copying the text. The strings live in the child's
        // own copy of env, which stays intact until execv.
        for (const auto& e : env)
            putenv(const_cast<char*>(e.c_str()));
        if (chdir(cwd.c_str()) != 0)
            _exit(127);
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        if (!freopen("/dev/null", "r", stdin) || !freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr))
            _exit(127);
        execv(args[0], args.data());
        // Reached when execv fails. _exit skips the exit handlers and the stdio buffers inherited
        // from the parent. The parent still gets a valid pid, so a missing program shows up later,
        // as a timeout.
        _exit(127);
    }
    return pid;
}

sockaddr_in Loopback(int port)
{
    // Address and port go in network byte order. Port 0 is allowed and lets bind choose a free
    // port.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// A port nobody listens on at the moment (the kernel's choice).
int FreePort()
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a = Loopback(0);
    // getsockname reads the port that bind chose; until both calls have succeeded the result stays
    // 0.
    socklen_t size = sizeof a;
    int port = 0;
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) == 0)
        port = ntohs(a.sin_port);
    if (fd >= 0)
        close(fd);
    return port;
}

// GET /metrics on a new connection; the whole answer, empty when none came.
std::string Scrape(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return {};
    // The limit holds for each read, not for the whole answer: after two silent seconds read fails
    // and the loop below ends with what has come so far.
    timeval limit{2, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in a = Loopback(port);
    std::string answer;
    // Connection: close asks the server to hang up after the answer, and that end of stream is
    // what ends the read loop. The write leaves out the literal's terminating null, hence sizeof
    // minus 1.
    static const char request[] = "GET /metrics HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        write(fd, request, sizeof request - 1) == static_cast<ssize_t>(sizeof request - 1)) {
        char buf[16384];
        for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
            answer.append(buf, static_cast<std::size_t>(n));
    }
    close(fd);
    return answer;
}

// The newline in front ties the match to the start of a line, so a mention of the name inside a
// comment line does not count. A failed scrape gives an empty answer and therefore false.
bool LinkUp(int port) { return Scrape(port).find("\nvelin_link_up 1") != std::string::npos; }

// utime + stime of a process in seconds, from /proc/<pid>/stat (fields 14 and 15).
double CpuSeconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = all.rfind(')'); // the command name may hold blanks
    if (close == std::string::npos)
        return 0;
    // Skipping the parenthesis and the blank after it makes the first word field 3, which is why
    // the count below starts at 3. With 100 ticks per second, utime 150 and stime 50 give 2.0 s.
    std::istringstream fields(all.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14)
            ticks += static_cast<double>(velin::ParseInt(field, 0, INT64_MAX).value_or(0));
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A "VmRSS:"-style line of /proc/<pid>/status in MB.
double StatusMb(pid_t pid, const std::string& key)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) != 0)
            continue;
        // The extraction skips the blanks after the key and stops before the unit: "5120 kB" gives
        // 5120, which is 5.0 MB.
        std::istringstream rest(line.substr(key.size()));
        std::string kb;
        rest >> kb;
        return static_cast<double>(velin::ParseInt(kb, 0, INT64_MAX).value_or(0)) / 1024.0;
    }
    return 0;
}

int Fail(const std::string& why)
{
    std::fprintf(stderr, "bench_server_idle: %s\n", why.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // The decltype gives the default the same optional type as the parsed value, which the
    // conditional operator needs. An empty optional therefore means an argument that was given but
    // not accepted.
    const auto seconds = argc > 1 ? velin::ParseInt(argv[1], 1, 3600) : decltype(velin::ParseInt("", 0, 0))(20);
    const auto scrapes = argc > 2 ? velin::ParseInt(argv[2], 1, 100000) : decltype(velin::ParseInt("", 0, 0))(200);
    if (!seconds || !scrapes)
        return Fail("usage: bench_server_idle [seconds 1...3600] [scrapes 1...100000]");
    // The program lies in build/bench, so two steps up from its own path is the build directory
    // that holds the programs to start.
    const fs::path build = fs::canonical("/proc/self/exe").parent_path().parent_path();
    const fs::path home = fs::temp_directory_path() / ("server-idle-bench-" + std::to_string(getpid()));
    fs::create_directories(home);
    const fs::path codec = home / "codec";
    const int metricsPort = FreePort();
    // The port found free is the one just above the base: if the kernel offers 45001, BasePort
    // becomes 45000.
    const int basePort = FreePort() - 1;

    const pid_t sim = Spawn({(build / "velin-sim").string(), "--link", codec.string()}, {}, home);
    pid_t server = -1;
    auto measure = [&]() -> int {
        velin::CAccessList list;
        list.Insert(velin::CIPAdresse::Make(127, 0, 0, 1, "bench", 1));
        if (!list.Save((home / velin::kAccessListFile).string()))
            return Fail("cannot write the access list");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the server starts and reads it.
        std::ofstream(home / "studio.ini") << "[Ports]\nCodec1Port=" << codec.string() << "\n[Network]\nBasePort="
                                           << basePort << "\n";
        server = Spawn({(build / "rozadediz-server").string(), "--settings", (home / "studio.ini").string(),
                        "--metrics", std::to_string(metricsPort)},
                       {"ROZADEDIZ_HOME=" + home.string(), "XDG_CONFIG_HOME=" + home.string()}, home);
        // The limit is checked after a failed attempt, so a slow scrape can carry the wait a
        // little past 30 s.
        const auto until = Clock::now() + std::chrono::seconds(30);
        while (!LinkUp(metricsPort)) {
            if (Clock::now() > until)
                return Fail("the server was not connected to its codec within 30 s");
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // The connection set-up's burst is over once the poll runs at its slow period.
        std::this_thread::sleep_for(std::chrono::seconds(2));

        // The resolution is one clock tick. At 100 ticks per second and 20 s of idling, one tick
        // is 0.05 % of a core, so a shorter run gives a coarser figure.
        const double cpu0 = CpuSeconds(server);
        const auto t0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(*seconds));
        const double cpu = CpuSeconds(server) - cpu0;
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        const double rss = StatusMb(server, "VmRSS:"), peak = StatusMb(server, "VmHWM:");
        // Comes after the CPU and memory readings so that its own scrape is not part of them.
        if (!LinkUp(metricsPort))
            return Fail("the server lost its codec while idle");

        std::vector<double> times;
        for (auto i = *scrapes; i > 0; --i) {
            const auto s = Clock::now();
            if (Scrape(metricsPort).rfind("HTTP/1.1 200", 0) != 0)
                return Fail("a scrape was not answered with 200");
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - s).count());
        }
        // Puts just the middle element in its place, without sorting the rest. For 200 scrapes
        // that is index 100, the upper of the two middle values. At least one scrape is guaranteed
        // by the argument's range.
        std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2), times.end());
        const double median = times[times.size() / 2];

        const auto s = Clock::now();
        kill(server, SIGTERM);
        int status = 0;
        waitpid(server, &status, 0);
        const double stopMs = std::chrono::duration<double, std::milli>(Clock::now() - s).count();
        // The process has been reaped and its pid may be given to another one, so the clean-up
        // must not signal it again.
        server = -1;

        std::printf("idle for %.1f s: CPU %.3f %% of one core (goal < 0.3 %%)\n", wall, 100.0 * cpu / wall);
        std::printf("resident memory: %.1f MB, peak %.1f MB (goal < 20 MB)\n", rss, peak);
        std::printf("scrape median of %lld: %.2f ms (goal < 5 ms)\n", static_cast<long long>(*scrapes), median);
        std::printf("SIGTERM after the scrapes: ended in %.0f ms, exit %d\n", stopMs,
                    WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        return 0;
    };
    const int code = measure();
    // The test for p > 0 matters: kill with -1 would signal every process the user may signal.
    // Both children are waited for before their directory is removed.
    for (pid_t p : {server, sim}) {
        if (p > 0) {
            kill(p, SIGTERM);
            waitpid(p, nullptr, 0);
        }
    }
    fs::remove_all(home);
    return code;
}
