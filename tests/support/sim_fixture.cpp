/*
 * Runs the simulator around a test, talks to a serial port in raw mode, and drives other programs
 * as child processes over pipes. Pump is the one place that reads a child's output; the reading
 * and waiting methods call it in short slices and work from the two buffers it fills. A status
 * below zero means the child has not been reaped, and once it has been, no signal goes to its pid.
 * The usual order is the one in RunProgram: start, wait, take stdout, then take stderr.
 */
#include "support/sim_fixture.h"

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include "app/timing.h"

namespace velin::test {

void SimFixture::SetUp()
{
    ResetTimes();
    if (TimeScale() != 1.0)
        ScaleTimes(TimeScale());
    std::string error;
    // A failed start leaves SetUp here with slave unset. GoogleTest then skips the test body but
    // still runs TearDown, so Stop follows a failed start too.
    ASSERT_TRUE(sim.Start(&error)) << error;
    slave = sim.SlavePath();
}

void SimFixture::TearDown()
{
    sim.Stop();
    ResetTimes();
}

void SimFixture::SetFaults(const std::function<void(sim::Faults&)>& change)
{
    // The change is made on a copy and installed in one call, so the simulator is not handed a
    // half-changed set.
    sim::Faults f = sim.faults();
    change(f);
    sim.SetFaults(f);
}

int OpenRawPort(const std::string& path, int baud)
{
    // O_NOCTTY keeps the port from becoming the controlling terminal, and O_CLOEXEC keeps it out
    // of programs started by ChildProcess. With O_NONBLOCK a read returns at once, since ReadPort
    // does its waiting in poll.
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    termios tio {};
    tcgetattr(fd, &tio);
    cfmakeraw(&tio);
    // cfmakeraw sets neither flag: CLOCAL ignores the modem lines and CREAD switches the receiver
    // on.
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    const speed_t speed = baud == 1200 ? B1200 : baud == 2400 ? B2400 : baud == 19200 ? B19200
                        : baud == 38400 ? B38400 : B9600;
    cfsetspeed(&tio, speed);
    tcsetattr(fd, TCSANOW, &tio);
    return fd;
}

std::vector<std::uint8_t> ReadPort(int fd, std::size_t count, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    // One deadline covers the whole call, so bytes trickling in do not extend it. If 10 are wanted
    // and 4 come within 200 ms, those 4 are returned.
    const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::vector<std::uint8_t> got;
    std::uint8_t buf[512];
    while (got.size() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0)
            break;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0)
            break;
        // Asks for no more than is still missing, so later bytes stay queued for the next call:
        // with 7 of 10 read, at most 3 are taken.
        const ssize_t n = read(fd, buf, std::min(sizeof buf, count - got.size()));
        if (n > 0)
            got.insert(got.end(), buf, buf + n);
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            break;
    }
    return got;
}

bool WritePort(int fd, const std::vector<std::uint8_t>& bytes)
{
    // A partial write counts as failure, although some bytes have then gone out.
    return write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

double ProcessCpuMs()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

} // namespace velin::test

// ---------------------------------------------------------------------------------------------

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <grp.h>
#include <sys/wait.h>

namespace velin::test {

std::string BuildPath(const std::string& name)
{
    if (const char* dir = std::getenv("VELIN_BUILD_DIR"); dir && *dir)
        return std::string(dir) + "/" + name;
    // Test executables live in <build>/tests/.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Two steps up strip the file name and its directory: /b/tests/x gives /b. If the link cannot
    // be read, the path is relative to the current directory.
    return (ec ? std::filesystem::path(".") : exe.parent_path().parent_path()) / name;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const ProcessOptions& options)
{
    int in[2] = {-1, -1}, out[2], err[2];
    // The dup2 copies on 0, 1 and 2 do not inherit O_CLOEXEC, so the child keeps just those.
    // Otherwise it would hold the write end of its own stdin and never see it end.
    if ((options.pipeStdin && pipe2(in, O_CLOEXEC) != 0) || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
        return;
    // "NAME" without '=' takes the variable out of the environment.
    const auto key = [](const std::string& entry) {
        // The '=' is part of the key, so "HOME" and "HOME=/x" both give "HOME=", while
        // "HOMEDIR=/x" does not match.
        const auto eq = entry.find('=');
        return eq == std::string::npos ? entry + '=' : entry.substr(0, eq + 1);
    };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        bool replaced = false;
        for (const auto& add : options.env)
            replaced = replaced || key(v) == key(add);
        if (!replaced)
            env.push_back(v);
    }
    for (const auto& add : options.env)
        if (add.find('=') != std::string::npos)
            env.push_back(add);
    // These pointers refer to the strings in argv and env, so neither may change before execve.
    std::vector<char*> args, envp;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    pid_ = fork();
    if (pid_ == 0) {
        dup2(options.pipeStdin ? in[0] : open("/dev/null", O_RDONLY), 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        // A blocked-signal mask survives exec; clearing it lets Signal reach the child even when
        // the test process blocks that signal.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        if (options.dropPrivileges && geteuid() == 0) {
            // The user id goes last, because after setuid the process may no longer change its
            // groups.
            if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
                _exit(127);
        }
        // There is no PATH search, so args[0] must be a path. A failure shows as exit status 127
        // with the reason on stderr; started() is still true.
        execve(args[0], args.data(), envp.data());
        const std::string why = std::string("cannot run ") + args[0] + ": " + std::strerror(errno) + "\n";
        [[maybe_unused]] ssize_t n = write(2, why.data(), why.size());
        _exit(127);
    }
    if (options.pipeStdin) {
        close(in[0]);
        in_ = in[1];
    }
    // While the parent held the write ends, the pipes would not report their end after the child
    // exits.
    close(out[1]);
    close(err[1]);
    out_ = out[0];
    err_ = err[0];
}

ChildProcess::~ChildProcess()
{
    if (pid_ > 0 && status_ < 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    for (int fd : {in_, out_, err_})
        if (fd >= 0)
            close(fd);
}

void ChildProcess::Pump(int timeoutMs)
{
    // A pipe at its end is left out (poll skips negative descriptors), so this never spins.
    pollfd p[2] = {{outEof_ ? -1 : out_, POLLIN, 0}, {errEof_ ? -1 : err_, POLLIN, 0}};
    if (poll(p, 2, timeoutMs) <= 0)
        return;
    char buf[4096];
    auto take = [&](const pollfd& pf, std::string& into, bool& eof) {
        // POLLHUP counts as readable: what is left in the pipe comes first, and the read after
        // that returns 0 and marks the end.
        if (pf.fd < 0 || !(pf.revents & (POLLIN | POLLHUP | POLLERR)))
            return;
        const ssize_t n = read(pf.fd, buf, sizeof buf);
        if (n > 0)
            into.append(buf, static_cast<std::size_t>(n));
        else
            eof = true;
    };
    take(p[0], outBuf_, outEof_);
    take(p[1], errBuf_, errEof_);
}

std::string ChildProcess::ReadLine(int timeoutMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (const auto nl = outBuf_.find('\n'); nl != std::string::npos) {
            std::string line = outBuf_.substr(0, nl);
            outBuf_.erase(0, nl + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return {};
        const std::size_t before = outBuf_.size() + errBuf_.size();
        // The 50 ms cap lets the loop look for the child's exit even when no output comes.
        Pump(static_cast<int>(std::min<long long>(left, 50)));
        if (outBuf_.size() + errBuf_.size() == before && status_ < 0) {
            int st = 0;
            if (waitpid(pid_, &st, WNOHANG) == pid_) // ended with nothing more to say
                status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        }
        if (status_ >= 0 && outBuf_.find('\n') == std::string::npos) {
            // Output may have arrived between the last Pump and the exit, so look once more. Text
            // without a newline stays buffered for RestOfStdout.
            Pump(0);
            if (outBuf_.find('\n') == std::string::npos)
                return {};
        }
    }
}

bool ChildProcess::WriteLine(const std::string& line)
{
    const std::string s = line + "\n";
    return in_ >= 0 && write(in_, s.data(), s.size()) == static_cast<ssize_t>(s.size());
}

void ChildProcess::CloseStdin()
{
    if (in_ >= 0)
        close(in_);
    in_ = -1;
}

void ChildProcess::Signal(int sig)
{
    if (pid_ > 0 && status_ < 0)
        kill(pid_, sig);
}

int ChildProcess::Wait(int timeoutMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (status_ < 0) {
        int st = 0;
        const pid_t r = waitpid(pid_, &st, WNOHANG);
        if (r == pid_) {
            // Exit code 3 gives 3; death by SIGKILL (9) gives 137. The value is kept, so a later
            // Wait returns it at once.
            status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
            break;
        }
        if (r < 0 || std::chrono::steady_clock::now() >= until)
            return -1;
        Pump(20); // keeps the pipes from filling up while it runs
    }
    return status_;
}

std::string ChildProcess::RestOfStdout()
{
    for (int i = 0; i < 100; ++i) {
        const std::size_t before = outBuf_.size();
        Pump(i == 0 ? 50 : 10);
        if (outBuf_.size() == before)
            break;
    }
    return std::exchange(outBuf_, {});
}

std::string ChildProcess::Stderr()
{
    // Drops whatever stdout is left, so a caller who wants it must call RestOfStdout first.
    RestOfStdout();
    for (int i = 0; i < 100; ++i) {
        const std::size_t before = errBuf_.size();
        Pump(10);
        if (errBuf_.size() == before)
            break;
    }
    return errBuf_;
}

RunResult RunProgram(const std::vector<std::string>& argv, const ProcessOptions& options, int timeoutMs)
{
    ChildProcess p(argv, options);
    RunResult r;
    r.code = p.Wait(timeoutMs);
    r.out = p.RestOfStdout();
    r.err = p.Stderr();
    return r;
}

} // namespace velin::test
